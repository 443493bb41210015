#pragma once
#include <vector>

struct SDL_Vertex;

namespace engine {

/// Splits every triangle with an edge longer than `maxEdge` pixels into four at its edge
/// midpoints (recursively), interpolating position, colour and texture coordinate linearly, which
/// is exactly how the rasteriser interpolates them. SDL's software rasteriser overflows its
/// fixed-point texture stepping on large triangles that sample large textures mirrored (a
/// full-screen background, the canvas turned half around) and crashes; small pieces stay clear of
/// that. `out*` are replaced.
void SplitLongTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, float maxEdge,
                        std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace engine
