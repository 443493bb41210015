#pragma once
#include "engine/core/Component.h"
#include "paint/Brush.h"

namespace paint {

/// Holds the scene's brush; the game disables it when painting is over.
class Painter : public engine::Cloneable<Painter> {
public:
    Brush brush;
};

}  // namespace paint
