#include "engine/sdl/SdlSession.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/sdl/GifDecoder.h"

namespace engine {

SdlSession::SdlSession(Mode mode) : flags_(mode == Mode::Windowed ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
    // Touches stay touches and the mouse stays the mouse: the event pump maps each itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A window hears Ctrl+C and SIGTERM as a quit event. Headless runs read no events, so SDL's
    // handlers (installed once a controller for rumble starts the event subsystem) would swallow
    // the signals and an autoplay could only be killed outright.
    if (mode == Mode::Headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(flags_) != 0) throw std::runtime_error(std::string("SDL did not start: ") + SDL_GetError());
    // Decoding needs no subsystem, only SDL_image: every run with SDL can play clips.
    SdlGifDecoder::Install();
}

SdlSession::~SdlSession() {
    SDL_QuitSubSystem(flags_);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace engine
