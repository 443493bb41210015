#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

UIVertex At(const Rect& r, const Rect& uv, Vector2 p) {
    float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {p, {uv.x + fx * uv.width, uv.y + fy * uv.height}};
}

void Quad(const Rect& r, const Rect& uv, const Rect& part, std::vector<UIVertex>& v, std::vector<int>& idx) {
    int base = static_cast<int>(v.size());
    v.push_back(At(r, uv, {part.xMin(), part.yMin()}));
    v.push_back(At(r, uv, {part.xMax(), part.yMin()}));
    v.push_back(At(r, uv, {part.xMax(), part.yMax()}));
    v.push_back(At(r, uv, {part.xMin(), part.yMax()}));
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// Where a ray from `c` (inside or on the rect) along angle `a` (radians, counter-clockwise from +x)
// leaves the rect.
Vector2 Exit(const Rect& r, Vector2 c, float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// A fan around `c` from angle `start` sweeping `sweep` radians (negative = clockwise), with the
// rect's corners inserted so every triangle has its far edge on one side of the rect.
void Fan(const Rect& r, const Rect& uv, Vector2 c, float start, float sweep, std::vector<UIVertex>& v,
         std::vector<int>& idx) {
    if (std::fabs(sweep) < 1e-6f) return;
    std::vector<float> angles{start};
    Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
    std::vector<float> inside;
    for (Vector2 k : corners) {
        if (Vector2::Distance(k, c) < 1e-4f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // The corner's angle measured along the sweep from `start`.
        float along = sweep > 0 ? a - start : start - a;
        along = std::fmod(along, 2.0f * Mathf::PI);
        if (along < 0) along += 2.0f * Mathf::PI;
        if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) inside.push_back(along);
    }
    std::sort(inside.begin(), inside.end());
    for (float along : inside) angles.push_back(sweep > 0 ? start + along : start - along);
    angles.push_back(start + sweep);

    int centre = static_cast<int>(v.size());
    v.push_back(At(r, uv, c));
    for (float a : angles) v.push_back(At(r, uv, Exit(r, c, a)));
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        idx.push_back(centre);
        idx.push_back(centre + 1 + static_cast<int>(i));
        idx.push_back(centre + 2 + static_cast<int>(i));
    }
}

}  // namespace

void BuildImageMesh(const Rect& r, const Rect& uv, ImageType type, const FillSpec& fill, std::vector<UIVertex>& v,
                    std::vector<int>& idx) {
    float amount = Mathf::Clamp01(fill.amount);
    if (type == ImageType::Simple || amount >= 1.0f) {
        Quad(r, uv, r, v, idx);
        return;
    }
    if (amount <= 0.0f) return;
    const float pi = Mathf::PI;
    int o = static_cast<int>(fill.origin) & 3;
    switch (fill.method) {
        case FillMethod::Horizontal: {
            float w = r.width * amount;
            bool fromRight = fill.origin == FillOrigin::Right;
            Quad(r, uv, {fromRight ? r.xMax() - w : r.x, r.y, w, r.height}, v, idx);
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * amount;
            bool fromTop = fill.origin == FillOrigin::Top;
            Quad(r, uv, {r.x, fromTop ? r.yMax() - h : r.y, r.width, h}, v, idx);
            return;
        }
        case FillMethod::Radial90: {
            // Origins 0..3 = bottom-left, top-left, top-right, bottom-right corner; the clockwise
            // sweep starts along the edge running up (or round) from the corner.
            Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            float clockwiseStart[4] = {pi / 2, 0, -pi / 2, pi};
            float start = fill.clockwise ? clockwiseStart[o] : clockwiseStart[o] - pi / 2;
            float sweep = (fill.clockwise ? -1.0f : 1.0f) * amount * pi / 2;
            Fan(r, uv, c[o], start, sweep, v, idx);
            return;
        }
        case FillMethod::Radial180: {
            // Turns around the middle of the origin edge, sweeping the half rect beside it.
            Vector2 c[4] = {
                {r.center().x, r.yMin()}, {r.xMax(), r.center().y}, {r.center().x, r.yMax()}, {r.xMin(), r.center().y}};
            float clockwiseStart[4] = {pi, pi / 2, 0, -pi / 2};
            float start = fill.clockwise ? clockwiseStart[o] : clockwiseStart[o] - pi;
            float sweep = (fill.clockwise ? -1.0f : 1.0f) * amount * pi;
            Fan(r, uv, c[o], start, sweep, v, idx);
            return;
        }
        case FillMethod::Radial360: {
            // Starts from the middle of the origin edge and turns around the centre.
            float startAt[4] = {-pi / 2, 0, pi / 2, pi};
            float sweep = (fill.clockwise ? -1.0f : 1.0f) * amount * 2 * pi;
            Fan(r, uv, r.center(), startAt[o], sweep, v, idx);
            return;
        }
    }
}

}  // namespace engine
