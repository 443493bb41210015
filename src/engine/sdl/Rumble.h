#pragma once
#include <cstdint>

namespace engine {

/// The rumble motors of an attached game controller, as a vibrator drives them.
class Rumble {
public:
    virtual ~Rumble() = default;
    /// Whether a controller that can rumble is attached now. Main thread.
    virtual bool Available() = 0;
    /// Runs the motors at `strength` (0 to 0xFFFF) for at most `milliseconds`; false when no
    /// controller took it. Any thread.
    virtual bool Start(std::uint16_t strength, std::uint32_t milliseconds) = 0;
    /// Stops the motors. Any thread.
    virtual void Stop() = 0;
};

}  // namespace engine
