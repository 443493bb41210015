/*
 * Turns a vibration type into either one duration or an off/on pattern and passes it to the
 * platform service. Init has to run first, since it takes the service; each later call locks that
 * weak reference again and plays nothing once the service has gone.
 */
#include "vellum/vibration/AndroidVibrator.h"

namespace Vellum::Vibration {

void AndroidVibrator::Init() {
    const auto current = VibratorService::Current();
    service = current;
    isSupported = current->HasVibrator();
}

std::optional<std::int64_t> AndroidVibrator::DurationFor(VibrationType type) {
    switch (type) {
        case VibrationType::SelectionChange: return DurationForSelectionChange;
        case VibrationType::ImpactLight: return DurationForImpactLight;
        case VibrationType::ImpactMedium: return DurationForImpactMedium;
        case VibrationType::ImpactHeavy: return DurationForImpactHeavy;
        case VibrationType::DefaultVibrate: return DurationForDefaultVibrate;
        // Notifications break out to the empty result, which sends Vibrate on to PatternFor; a
        // number outside the enum gets there too.
        case VibrationType::NotificationSuccess:
        case VibrationType::NotificationWarning:
        case VibrationType::NotificationFailure: break;
    }
    return std::nullopt;
}

const std::vector<std::int64_t>& AndroidVibrator::PatternFor(VibrationType type) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<std::int64_t> none;
    switch (type) {
        case VibrationType::NotificationSuccess: return patternForNotificationSuccess;
        case VibrationType::NotificationWarning: return patternForNotificationWarning;
        case VibrationType::NotificationFailure: return patternForNotificationFailure;
        default: return none;
    }
}

bool AndroidVibrator::Vibrate(VibrationType type) {
    const auto service = Service();
    if (!isSupported || !service) return false;
    if (auto duration = DurationFor(type)) {
        service->Vibrate(*duration);
    } else if (const auto& pattern = PatternFor(type); !pattern.empty()) {
        // For success, {0, 15, 60, 15} means no wait, 15 ms on, 60 off, 15 on: 90 ms in all,
        // played once.
        service->Vibrate(pattern, -1);
    } else {
        // A number outside the enum (read from outside): nothing the platform could play.
        return false;
    }
    return true;
}

void AndroidVibrator::Cancel() {
    if (!isSupported) return;
    if (const auto service = Service()) service->Cancel();
}

}  // namespace Vellum::Vibration
