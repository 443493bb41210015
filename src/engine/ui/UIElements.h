#pragma once
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;

/// A graphic as the walk over a canvas found it: its screen rect, the canvas groups' combined
/// state and the clip of the masks above it.
struct UIElement {
    Graphic* graphic = nullptr;
    Rect screenRect;     // pixels, y up
    float scale = 1.0f;  // screen pixels per canvas unit (canvas scale times local scales)
    float alpha = 1.0f;  // canvas groups' alpha product
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // pixels, y up; meaningful when clipped
};

/// The active, enabled graphics of a canvas in drawing order (parents before children, siblings
/// in order), skipping nested canvases that draw on their own. Appends to `out`.
void CollectElements(const Canvas& canvas, std::vector<UIElement>& out);

}  // namespace engine
