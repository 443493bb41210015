#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/UIImage.h"

/// Moves a UI image so that its middle lies on a screen point (pixels), whatever its parent's
/// scale: how the ring and the mixing swatch follow the pointer.
void PlaceImageAt(engine::UIImage& image, engine::Vector2 screenPoint);

/// Where a marker kept `offset` away from the pointer goes on a screen of `screenSize` pixels:
/// on an axis where it would come within `margin` of the edge, it goes to the other side.
engine::Vector2 BesidePointer(engine::Vector2 pointer, engine::Vector2 offset, float margin,
                              engine::Vector2 screenSize);
