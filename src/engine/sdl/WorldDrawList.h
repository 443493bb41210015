#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Texture;

/// One world object ready to draw: its triangles in screen pixels (y up), texture coordinates,
/// the texture (may be null: colour only) and the tint.
struct WorldDrawItem {
    std::vector<Vector2> positions;  // pixels, y up
    std::vector<Vector2> uvs;        // 0..1, v up
    std::vector<int> indices;
    const Texture* texture = nullptr;
    std::shared_ptr<const Texture> keepAlive;  // holds the texture for the frame
    Color color = Color::white();
    float depth = 0.0f;  // world units in front of the camera
    int sortingOrder = 0;
};

/// The sprites and meshes the camera sees, projected to the screen, farthest first; at equal
/// depth lower sortingOrder first; otherwise scene order. Pure math, no drawing.
std::vector<WorldDrawItem> CollectWorldDrawItems(const Camera& camera);

}  // namespace engine
