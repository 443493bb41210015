#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/sdl/Rumble.h"

namespace engine {

/// SDL's game-controller rumble: starts SDL's controller support on the first look for a
/// controller and keeps it until destroyed; uses the first attached controller that can rumble.
class SdlRumble : public Rumble {
public:
    SdlRumble();
    /// Stops the motors and closes the controller and SDL's controller support. Main thread.
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool Available() override;
    bool Start(std::uint16_t strength, std::uint32_t milliseconds) override;
    void Stop() override;

private:
    struct Controller;
    std::mutex mutex_;
    bool started_ = false;
    bool failed_ = false;
    std::unique_ptr<Controller> controller_;
};

}  // namespace engine
