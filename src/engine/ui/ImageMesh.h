#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// How a UI image covers its rect.
enum class ImageType {
    Simple,
    Filled
};
/// Which part of a filled image shows for a fill amount below 1.
enum class FillMethod {
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360
};
/// Where a fill starts. Horizontal: Left, Right; Vertical: Bottom, Top; Radial90: the corner it
/// turns around; Radial180: the edge it turns around; Radial360: the edge the sweep starts from.
enum class FillOrigin {
    Bottom = 0,
    Right = 1,
    Top = 2,
    Left = 3
};

/// What to fill: the method, its origin, the amount (0 to 1) and the sweep direction.
struct FillSpec {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = FillOrigin::Bottom;
    float amount = 1.0f;
    bool clockwise = true;
};

/// A corner of a UI triangle: a screen point (pixels, y up) and a texture coordinate.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
};

/// Triangles covering `rect` (screen pixels) with texture coordinates from `uv` (a rect of the
/// texture, 0 to 1), cut down to `fill` when the image is filled. Appends to vertices and indices.
void BuildImageMesh(const Rect& rect, const Rect& uv, ImageType type, const FillSpec& fill,
                    std::vector<UIVertex>& vertices, std::vector<int>& indices);

}  // namespace engine
