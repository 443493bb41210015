/*
 * One check reads only the environment and so works before SDL starts; the other needs SDL's video
 * driver running.
 */
#include "engine/sdl/Display.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <SDL.h>

namespace engine {

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool VideoDriverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null means no video driver is initialised.
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace engine
