#include "engine/sdl/AxisQuad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Vertex positions from the projection carry float noise; a hundredth of a pixel or texel is far
// below what the rasteriser can show.
constexpr float kPixelSlack = 0.01f;

bool Same(float a, float b) { return std::fabs(a - b) <= kPixelSlack; }

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The whole texel index of `t` (0..1) across `size` texels, or -1 when it falls between texels.
int Texel(float t, int size) {
    const float at = t * static_cast<float>(size);
    const float whole = std::round(at);
    if (std::fabs(at - whole) > kPixelSlack || whole < 0.0f || whole > static_cast<float>(size)) return -1;
    return static_cast<int>(whole);
}

// Two triangles tile the rectangle of four distinct corners only when they share a diagonal.
bool TwoTrianglesOverQuad(const std::vector<int>& idx) {
    if (idx.size() != 6) return false;
    std::array<int, 4> uses{};
    for (int i : idx) {
        if (i < 0 || i > 3) return false;
        ++uses[static_cast<std::size_t>(i)];
    }
    for (std::size_t t = 0; t < 2; ++t)
        if (idx[t * 3] == idx[t * 3 + 1] || idx[t * 3 + 1] == idx[t * 3 + 2] || idx[t * 3] == idx[t * 3 + 2])
            return false;
    // The shared pair is used twice; the other two once each.
    int twice = 0, once = 0;
    for (int u : uses) twice += u == 2, once += u == 1;
    return twice == 2 && once == 2;
}

}  // namespace

std::optional<AxisQuad> AsAxisQuad(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, int texW, int texH) {
    if (v.size() != 4 || !TwoTrianglesOverQuad(idx)) return std::nullopt;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) return std::nullopt;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        if (!SameColor(p.color, v[0].color)) return std::nullopt;
    }
    if (Same(x0, x1) || Same(y0, y1)) return std::nullopt;
    // Each corner on one of the two columns and one of the two rows, and every corner once.
    bool seen[2][2] = {};
    const SDL_Vertex* corner[2][2] = {};
    for (const SDL_Vertex& p : v) {
        const bool right = Same(p.position.x, x1), bottom = Same(p.position.y, y1);
        if (!right && !Same(p.position.x, x0)) return std::nullopt;
        if (!bottom && !Same(p.position.y, y0)) return std::nullopt;
        if (seen[right][bottom]) return std::nullopt;
        seen[right][bottom] = true;
        corner[right][bottom] = &p;
    }
    AxisQuad q;
    q.dst = {x0, y0, x1 - x0, y1 - y0};
    q.color = v[0].color;
    if (texW <= 0 || texH <= 0) return q;
    // u may follow x only and v follow y only: anything else is a rotation or a shear.
    const SDL_FPoint tl = corner[0][0]->tex_coord, tr = corner[1][0]->tex_coord;
    const SDL_FPoint bl = corner[0][1]->tex_coord, br = corner[1][1]->tex_coord;
    if (!Same(tl.x, bl.x) || !Same(tr.x, br.x) || !Same(tl.y, tr.y) || !Same(bl.y, br.y)) return std::nullopt;
    const int uLeft = Texel(tl.x, texW), uRight = Texel(tr.x, texW);
    const int vTop = Texel(tl.y, texH), vBottom = Texel(bl.y, texH);
    if (uLeft < 0 || uRight < 0 || vTop < 0 || vBottom < 0 || uLeft == uRight || vTop == vBottom) return std::nullopt;
    q.src = {std::min(uLeft, uRight), std::min(vTop, vBottom), std::abs(uRight - uLeft), std::abs(vBottom - vTop)};
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    q.flip = static_cast<SDL_RendererFlip>(flip);
    return q;
}

}  // namespace engine
