/*
 * Finds a game controller that can rumble and drives its motors through SDL. Available does the
 * searching and keeps the opened handle; Start and Stop act on that handle alone, so before a
 * successful search Start returns false and Stop does nothing. These three and the destructor hold
 * one mutex throughout, because they share the handle.
 */
#include "engine/sdl/SdlRumble.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

struct SdlRumble::Controller {
    SDL_GameController* handle = nullptr;
};

SdlRumble::SdlRumble() = default;

SdlRumble::~SdlRumble() {
    std::lock_guard lock(mutex_);
    if (controller_) {
        SDL_GameControllerRumble(controller_->handle, 0, 0, 0);
        SDL_GameControllerClose(controller_->handle);
        controller_.reset();
    }
    // Gives back only what Available started. SDL counts subsystem users, and the full shutdown
    // waits until no subsystem is left, so an open window's video keeps running.
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

bool SdlRumble::Available() {
    std::lock_guard lock(mutex_);
    if (failed_) return false;
    if (!started_) {
        // Started only when a vibrator first looks: a run that never vibrates leaves SDL alone.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            // Remembered for good: later calls return at once instead of retrying and logging
            // again.
            failed_ = true;
            Log::Info(std::string("SdlRumble: no game controller support: ") + SDL_GetError());
            return false;
        }
        started_ = true;
    }
    // Plugging and unplugging are noticed here even when no event pump runs (headless runs).
    SDL_GameControllerUpdate();
    // The controller in use is kept while attached, even if another is plugged in; only its loss
    // leads to a new search.
    if (controller_ && SDL_GameControllerGetAttached(controller_->handle) == SDL_TRUE) return true;
    if (controller_) {
        SDL_GameControllerClose(controller_->handle);
        controller_.reset();
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* handle = SDL_GameControllerOpen(i);
        if (!handle) continue;
        if (SDL_GameControllerHasRumble(handle) == SDL_TRUE) {
            controller_ = std::make_unique<Controller>(Controller{handle});
            Log::Info(std::string("SdlRumble: rumbling ") +
                      (SDL_GameControllerName(handle) ? SDL_GameControllerName(handle) : "a game controller"));
            return true;
        }
        SDL_GameControllerClose(handle);
    }
    return false;
}

bool SdlRumble::Start(std::uint16_t strength, std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    if (!controller_) return false;
    // Both motors get the same strength, and a new call replaces a rumble still running.
    return SDL_GameControllerRumble(controller_->handle, strength, strength, milliseconds) == 0;
}

void SdlRumble::Stop() {
    std::lock_guard lock(mutex_);
    if (controller_) SDL_GameControllerRumble(controller_->handle, 0, 0, 0);
}

}  // namespace engine
