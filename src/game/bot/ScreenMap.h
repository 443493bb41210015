#pragma once
#include <optional>
#include <string_view>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
}
class Player;

/// Where things are on the screen, as a player's eye finds them: world points through the main
/// camera, the target picture's pixels on the canvas, and the middle of a named button.
namespace screenmap {

/// Screen pixels (y up) of a world point through the main camera.
engine::Vector2 ToScreen(engine::Vector3 world);
/// World units per screen pixel at the palette (the board's top face).
float UnitsPerPixel();
/// The main camera's ray through a screen point.
engine::Ray RayAt(engine::Vector2 screen);
/// Where that ray meets the palette board, if it does.
std::optional<engine::Vector3> BoardPoint(const engine::Ray& ray);
/// The screen point of the target picture's pixel (x, y) on the canvas.
engine::Vector2 PicturePixel(const Player& player, float x, float y);
/// The middle of the active button called `name` under a canvas group, if it is shown.
std::optional<engine::Vector2> ButtonCenter(const engine::CanvasGroup& group, std::string_view name);
/// Whether the group is fully shown and takes presses.
bool Shown(const engine::CanvasGroup* group);

}  // namespace screenmap
