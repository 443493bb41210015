#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/UIImage.h"

/// Moves a UI image so that its middle lies on a screen point (pixels), whatever its parent's
/// scale: how the ring and the mixing swatch follow the pointer.
void PlaceImageAt(engine::UIImage& image, engine::Vector2 screenPoint);
