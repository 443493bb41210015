#pragma once
#include "engine/ui/UIImage.h"

namespace Vellum::UI {

/// A graphic that draws nothing: it only catches the pointer over its rect.
class Panel : public engine::Cloneable<Panel, engine::UIImage> {
public:
    Panel() { SetColor({0.0f, 0.0f, 0.0f, 0.0f}); }
};

}  // namespace Vellum::UI
