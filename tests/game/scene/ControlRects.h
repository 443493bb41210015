#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace pigtest {

/// A control as the player sees it: its name and where it lies on the screen.
struct ShownControl {
    std::string name;
    engine::Rect screenRect;  // pixels, y up
};

/// Every object called `name` below the first active object called `group` that the player can
/// see (active, and every canvas group above it at least half opaque), with its RectTransform's
/// screen rectangle. Objects without a RectTransform are left out.
std::vector<ShownControl> ShownControls(std::string_view group, std::string_view name);

/// Where the active world sprite called `name` lies on the screen through the main camera
/// (pixels, y up); nullopt when there is none or it has no sprite.
std::optional<engine::Rect> WorldSpriteRect(std::string_view name);

/// Whether the rectangle lies on a screen of that size (pixels), give or take half a pixel.
bool InsideScreen(const engine::Rect& r, int screenWidth, int screenHeight);

/// Whether the rectangle covers the whole of a screen of that size (pixels), give or take half a pixel.
bool CoversScreen(const engine::Rect& r, int screenWidth, int screenHeight);

/// "x..x, y..y" in whole pixels, for failure messages.
std::string Describe(const engine::Rect& r);

}  // namespace pigtest
