#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips everything below its object to its rect, for drawing and for the pointer (a scroll
/// view's viewport).
class RectMask : public Cloneable<RectMask> {};

}  // namespace engine
