#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "vellum/common/PlatformService.h"
#include "vellum/vibration/VibrationEffect.h"

namespace Vellum::Vibration {

/// The platform's vibrator service as the vibrator classes use it: what the device has, and the
/// vibrate calls of its plain and its effect-based interface. Called on the main thread; the
/// service plays a vibration on its own time and returns at once.
class IVibratorService {
public:
    virtual ~IVibratorService() = default;
    /// Whether the current activity and its "vibrator" system service both exist.
    virtual bool HasVibrator() = 0;
    /// The platform's API level.
    virtual int ApiLevel() = 0;
    /// Whether the vibration-effect class could be taken (effects are available).
    virtual bool HasVibrationEffects() = 0;
    /// Attributes for `usage`, or none when the platform cannot make them.
    virtual std::optional<VibrationAttributes> CreateAttributesForUsage(int usage) = 0;

    /// Vibrates for `milliseconds`.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    /// Alternating off and on durations (starting with off), repeated from `repeat` (−1: once).
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void Vibrate(const VibrationEffect& effect) = 0;
    virtual void Vibrate(const VibrationEffect& effect, const VibrationAttributes& attributes) = 0;
    /// Stops what is vibrating.
    virtual void Cancel() = 0;

    /// The platform's default vibration, for the generic vibrator.
    virtual void DefaultVibrate() = 0;
};

/// No vibrator at all: nothing exists, nothing vibrates.
class NoVibratorService : public IVibratorService {
public:
    bool HasVibrator() override { return false; }
    int ApiLevel() override { return 0; }
    bool HasVibrationEffects() override { return false; }
    std::optional<VibrationAttributes> CreateAttributesForUsage(int) override { return std::nullopt; }
    void Vibrate(std::int64_t) override {}
    void Vibrate(const std::vector<std::int64_t>&, int) override {}
    void Vibrate(const VibrationEffect&) override {}
    void Vibrate(const VibrationEffect&, const VibrationAttributes&) override {}
    void Cancel() override {}
    void DefaultVibrate() override {}
};

/// Where the vibrator classes find the platform's vibrator service.
using VibratorService = PlatformService<IVibratorService, NoVibratorService>;

}  // namespace Vellum::Vibration
