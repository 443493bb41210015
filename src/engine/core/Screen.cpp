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

void Screen::SetSize(int width, int height) {
    if (Engine* e = Engine::Current()) e->SetScreenSize(width, height);
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (Engine* e = Engine::Current()) e->screenOrientation = static_cast<int>(orientation);
}

}  // namespace engine
