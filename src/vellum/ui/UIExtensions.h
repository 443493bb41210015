#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Graphic;
class RectTransform;
class UIImage;
}  // namespace engine

namespace Vellum::UI {

/// Where a pivot or a pair of anchors sits horizontally.
enum class HorizontalEdge : std::int32_t {
    Custom = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    Stretch = 4
};
/// Where a pivot or a pair of anchors sits vertically.
enum class VerticalEdge : std::int32_t {
    Custom = 0,
    Top = 1,
    Middle = 2,
    Bottom = 3,
    Stretch = 4
};

/// The ten values that place one rect: what a named layout stores per rect.
struct RectTransformValues {
    engine::Vector3 LocalPosition;
    engine::Vector3 AnchoredPosition;
    engine::Vector2 AnchorMax;
    engine::Vector2 AnchorMin;
    engine::Vector2 OffesetMax;
    engine::Vector2 OffsetMin;
    engine::Vector2 Pivot;
    engine::Vector2 SizeDelta;
    engine::Quaternion LocalRotation;
    engine::Vector3 LocalScale{1.0f, 1.0f, 1.0f};
};

/// Rect helpers: sizes, size deltas, edges, offsets, snapshots and radial cuts.
class UIExtensions {
public:
    static constexpr int FillOriginRadial360Top = 2;

    /// The layout size (canvas units).
    static engine::Vector2 GetSize(const engine::RectTransform& rect);
    static float GetWidth(const engine::RectTransform& rect) { return GetSize(rect).x; }
    static float GetHeight(const engine::RectTransform& rect) { return GetSize(rect).y; }
    static engine::Vector2 GetSize(const engine::Graphic& graphic);
    static float GetWidth(const engine::Graphic& graphic) { return GetSize(graphic).x; }
    static float GetHeight(const engine::Graphic& graphic) { return GetSize(graphic).y; }

    static engine::Vector2 GetDeltaSize(const engine::RectTransform& rect);
    static float GetDeltaWidth(const engine::RectTransform& rect) { return GetDeltaSize(rect).x; }
    static float GetDeltaHeight(const engine::RectTransform& rect) { return GetDeltaSize(rect).y; }
    static void SetDeltaSize(engine::RectTransform& rect, engine::Vector2 size);
    static void SetDeltaWidth(engine::RectTransform& rect, float width);
    static void SetDeltaHeight(engine::RectTransform& rect, float height);

    /// The screen rect (pixels, y up) of the rect's four corners.
    static engine::Rect GetWorldRect(const engine::RectTransform& rect);

    static HorizontalEdge GetHorizontalPivot(const engine::RectTransform& rect);
    static VerticalEdge GetVerticalPivot(const engine::RectTransform& rect);
    static HorizontalEdge GetHorizontalAnchor(const engine::RectTransform& rect);
    static VerticalEdge GetVerticalAnchor(const engine::RectTransform& rect);

    /// The lower-left and upper-right corners relative to the anchors (canvas units).
    static engine::Vector2 GetOffsetMin(const engine::RectTransform& rect);
    static engine::Vector2 GetOffsetMax(const engine::RectTransform& rect);
    /// Move one corner, keeping the other where it is.
    static void SetOffsetMin(engine::RectTransform& rect, engine::Vector2 offset);
    static void SetOffsetMax(engine::RectTransform& rect, engine::Vector2 offset);

    static RectTransformValues GetRectTransformValues(const engine::RectTransform& rect);
    /// Writes the values in their declared order (positions, anchors, offsets, pivot, size, rotation, scale).
    static void SetRectTransformValues(engine::RectTransform& rect, const RectTransformValues& values);

    /// A radial 360 degree fill from the top, clockwise, by `amount` (clamped to 0 ... 1), unturned.
    static void CutOffRadial360Top(engine::UIImage& image, float amount);
    /// The same, turned by 180 degrees x amount about the view axis so the cut stays symmetric
    /// about the top.
    static void CutOffRadial360Centerized(engine::UIImage& image, float amount);
};

}  // namespace Vellum::UI
