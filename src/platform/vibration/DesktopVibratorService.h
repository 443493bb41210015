#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/sdl/Rumble.h"
#include "platform/vibration/PatternClock.h"
#include "vellum/vibration/VibrationEffect.h"
#include "vellum/vibration/VibratorService.h"

namespace platform::vibration {

/// The desktop's vibrator: the rumble of an attached game controller, at a gentle strength (45 of
/// 255, the effect vibrator's amplitude) unless an effect names its own. Patterns are timed on a
/// thread of the service's own, so a call returns at once; a new vibration replaces the one
/// playing. With no controller attached it reports no vibrator, as a device without one would.
class DesktopVibratorService : public Vellum::Vibration::IVibratorService {
public:
    /// The API level the desktop answers: a current device, effects and attributes included.
    static constexpr int DesktopApiLevel = 34;
    /// The strength of every vibration that names none, of 255.
    static constexpr int DefaultAmplitude = 45;
    /// The platform's default vibration (the generic vibrator's), in milliseconds.
    static constexpr std::int64_t DefaultVibrationMilliseconds = 400;

    struct Def {
        std::shared_ptr<engine::Rumble> rumble;  ///< empty: SDL's game-controller rumble
        std::shared_ptr<PatternClock> clock;     ///< empty: real time
    };
    DesktopVibratorService();
    explicit DesktopVibratorService(Def def);
    /// Stops the thread; what was playing stops with the motors off.
    ~DesktopVibratorService() override;
    DesktopVibratorService(const DesktopVibratorService&) = delete;
    DesktopVibratorService& operator=(const DesktopVibratorService&) = delete;

    bool HasVibrator() override;
    int ApiLevel() override { return DesktopApiLevel; }
    bool HasVibrationEffects() override { return true; }
    std::optional<Vellum::Vibration::VibrationAttributes> CreateAttributesForUsage(int usage) override;
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void Vibrate(const Vellum::Vibration::VibrationEffect& effect) override;
    void Vibrate(const Vellum::Vibration::VibrationEffect& effect,
                 const Vellum::Vibration::VibrationAttributes& attributes) override;
    void Cancel() override;
    void DefaultVibrate() override;

    /// A rumble amplitude of 0 to 255 (or the effects' default) as motor strength 0 to 0xFFFF.
    static std::uint16_t StrengthOf(int amplitude);

private:
    struct Step {
        std::uint16_t strength;  // 0: motors off
        std::int64_t milliseconds;
    };
    struct Job {
        std::vector<Step> steps;
        int repeat = -1;  // index of steps to go on from after the last, −1: once
    };
    void Play(Job job);
    void Run();
    void PlayOne(std::unique_lock<std::mutex>& lock, const Job& job, std::uint64_t generation);

    Def def_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::vibration
