#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

#include "vellum/vibration/VibrationEffect.h"
#include "vellum/vibration/VibratorService.h"

namespace platform::vibration {

/// A scripted device for tests: an API level, whether a vibrator exists, and every call the
/// vibrators make, recorded in order. Effects exist from API level 26, attributes from 33.
class FakeVibratorService : public Vellum::Vibration::IVibratorService {
public:
    /// One call a vibrator made.
    struct Call {
        enum class Kind {
            Duration,  ///< vibrate(milliseconds)
            Pattern,   ///< vibrate(pattern, repeat)
            Effect,    ///< vibrate(effect), or vibrate(effect, attributes) when `attributes` is set
            Cancel,
            Default,  ///< the platform's default vibration
        };
        Kind kind = Kind::Default;
        std::int64_t milliseconds = 0;
        std::vector<std::int64_t> pattern;
        int repeat = -1;
        Vellum::Vibration::VibrationEffect effect;
        std::optional<Vellum::Vibration::VibrationAttributes> attributes;

        bool operator==(const Call&) const = default;
        static Call Duration(std::int64_t milliseconds);
        static Call Pattern(std::vector<std::int64_t> pattern, int repeat);
        static Call Effect(Vellum::Vibration::VibrationEffect effect,
                           std::optional<Vellum::Vibration::VibrationAttributes> attributes = std::nullopt);
        static Call Cancelled();
        static Call DefaultVibration();
    };

    explicit FakeVibratorService(int apiLevel = 34, bool hasVibrator = true);

    bool HasVibrator() override { return hasVibrator_; }
    int ApiLevel() override { return apiLevel_; }
    bool HasVibrationEffects() override { return apiLevel_ >= 26; }
    std::optional<Vellum::Vibration::VibrationAttributes> CreateAttributesForUsage(int usage) override;
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void Vibrate(const Vellum::Vibration::VibrationEffect& effect) override;
    void Vibrate(const Vellum::Vibration::VibrationEffect& effect,
                 const Vellum::Vibration::VibrationAttributes& attributes) override;
    void Cancel() override;
    void DefaultVibrate() override;

    /// Every call so far, in order.
    std::vector<Call> calls();

private:
    void Record(Call call);

    const int apiLevel_;
    const bool hasVibrator_;
    std::mutex mutex_;
    std::vector<Call> calls_;
};

/// Readable test failures.
std::ostream& operator<<(std::ostream& out, const FakeVibratorService::Call& call);

}  // namespace platform::vibration
