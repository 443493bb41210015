/*
 * Reads and writes the screen state held by the current engine. Without an engine, getters
 * describe a 1080 by 1920 portrait screen and setters do nothing.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::width() {
    Engine* e = Engine::Current();
    return e ? e->screenWidth() : 1080;
}

int Screen::height() {
    Engine* e = Engine::Current();
    return e ? e->screenHeight() : 1920;
}

float Screen::dpi() { return 160.0f; }

ScreenOrientation Screen::orientation() {
    Engine* e = Engine::Current();
    return e ? static_cast<ScreenOrientation>(e->screenOrientation) : ScreenOrientation::Portrait;
}

Rect Screen::safeArea() {
    Engine* e = Engine::Current();
    // Both sides must be above zero for the stored area to count: {0, 50, 0, 900} has no width, so
    // the whole screen is returned.
    if (e && e->safeArea[2] > 0.0f && e->safeArea[3] > 0.0f)
        return {e->safeArea[0], e->safeArea[1], e->safeArea[2], e->safeArea[3]};
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(Rect area) {
    Engine* e = Engine::Current();
    if (!e) return;
    // Stored unchecked; safeArea() decides on each read whether the values are usable, which is
    // how an empty rect clears the area.
    e->safeArea[0] = area.x;
    e->safeArea[1] = area.y;
    e->safeArea[2] = area.width;
    e->safeArea[3] = area.height;
}

void Screen::SetSize(int width, int height) {
    if (Engine* e = Engine::Current()) e->SetScreenSize(width, height);
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (Engine* e = Engine::Current()) e->screenOrientation = static_cast<int>(orientation);
}

}  // namespace engine
