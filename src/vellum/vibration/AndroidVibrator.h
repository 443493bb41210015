#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vellum/vibration/Vibrator.h"
#include "vellum/vibration/VibratorService.h"

namespace Vellum::Vibration {

/// The vibrator over the platform's plain vibrator service: fixed durations for the single
/// pulses, off/on patterns for the notifications.
class AndroidVibrator : public Vibrator {
public:
    static constexpr std::int64_t DurationForSelectionChange = 15;
    static constexpr std::int64_t DurationForImpactLight = 20;
    static constexpr std::int64_t DurationForImpactMedium = 30;
    static constexpr std::int64_t DurationForImpactHeavy = 40;
    static constexpr std::int64_t DurationForDefaultVibrate = 1000;

    /// Takes the platform's vibrator service; supported when the activity and its vibrator exist.
    void Init() override;
    /// Per type a duration or a pattern (no repeat); false when not supported.
    bool Vibrate(VibrationType type) override;
    using Vibrator::Vibrate;
    void Cancel() override;

protected:
    /// The single pulse of a type, or none for the pattern types.
    static std::optional<std::int64_t> DurationFor(VibrationType type);
    /// The off/on pattern of a notification type (starting with off); empty for the others.
    const std::vector<std::int64_t>& PatternFor(VibrationType type) const;

    /// The platform's service taken at Init, while it is installed; none once it has gone.
    std::shared_ptr<IVibratorService> Service() const { return service.lock(); }

private:
    // Not kept alive here: the manager lives for the process, the service only as long as the
    // app (or a test) installs it, and its end stops its own threads and devices.
    std::weak_ptr<IVibratorService> service;
    const std::vector<std::int64_t> patternForNotificationSuccess{0, 15, 60, 15};
    const std::vector<std::int64_t> patternForNotificationWarning{0, 15, 120, 15};
    const std::vector<std::int64_t> patternForNotificationFailure{0, 15, 50, 15, 50, 20};
};

}  // namespace Vellum::Vibration
