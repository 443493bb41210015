/*
 * Rebuilds a triangle list so that long triangles become several short ones. Each index triple
 * goes through a recursive step that either appends the triangle to the output or cuts it into
 * four and recurses on those. Emitted triangles share no vertices: each brings three of its own.
 */
#include "engine/sdl/TriangleSplit.h"

#include <cmath>

#include <SDL.h>

namespace engine {

namespace {

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    // The + 1 rounds halves up: 0 and 255 give 128.
    auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + static_cast<int>(y) + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b),
               avg(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

float Length(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
}

void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxEdge, int depth,
          std::vector<SDL_Vertex>& ov, std::vector<int>& oi) {
    // Depth bounds the work for degenerate input (NaN or huge coordinates).
    bool small = Length(a, b) <= maxEdge && Length(b, c) <= maxEdge && Length(c, a) <= maxEdge;
    // A NaN length makes its comparison false, so only the depth limit ends that recursion, after
    // at most 4^8 = 65536 pieces per input triangle.
    if (small || depth >= 8) {
        int base = static_cast<int>(ov.size());
        ov.push_back(a);
        ov.push_back(b);
        ov.push_back(c);
        oi.insert(oi.end(), {base, base + 1, base + 2});
        return;
    }
    SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Emit(a, ab, ca, maxEdge, depth + 1, ov, oi);
    Emit(ab, b, bc, maxEdge, depth + 1, ov, oi);
    Emit(ca, bc, c, maxEdge, depth + 1, ov, oi);
    Emit(ab, bc, ca, maxEdge, depth + 1, ov, oi);
}

}  // namespace

void SplitLongTriangles(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, float maxEdge,
                        std::vector<SDL_Vertex>& ov, std::vector<int>& oi) {
    // Cleared before the inputs are read, so the outputs must not be the same vectors as v and
    // idx.
    ov.clear();
    oi.clear();
    const int n = static_cast<int>(v.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A triple with an index outside the vertices is skipped; the others still go through.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        Emit(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)], v[static_cast<std::size_t>(c)], maxEdge, 0,
             ov, oi);
    }
}

}  // namespace engine
