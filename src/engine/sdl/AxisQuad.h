#pragma once
#include <optional>
#include <vector>

#include <SDL.h>

namespace engine {

/// A textured or plain rectangle that SDL can draw with one copy or fill instead of triangles: the
/// destination in output pixels (y down), the texels it takes (y down, top row first) and the
/// mirroring between them.
struct AxisQuad {
    SDL_FRect dst{};
    SDL_Rect src{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

/// The copy that draws exactly what `vertices`/`indices` would as triangles, when they are two
/// triangles tiling one screen-aligned rectangle with one colour, u following x only and v
/// following y only, and their texture coordinates (0..1, v down) landing on whole texels of a
/// `textureWidth` x `textureHeight` texture (0 x 0 for a plain fill); nullopt for anything else
/// (rotated, skewed, radial fills, wrapped or sub-texel coordinates), which stays geometry.
std::optional<AxisQuad> AsAxisQuad(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                   int textureWidth, int textureHeight);

}  // namespace engine
