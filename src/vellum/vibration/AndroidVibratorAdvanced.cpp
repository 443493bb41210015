/*
 * Plays the plain vibrator's durations and patterns as effects with an explicit amplitude. Init
 * builds on the base's Init and then narrows its answer, and Play picks the service call according
 * to the API level found there.
 */
#include "vellum/vibration/AndroidVibratorAdvanced.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vellum::Vibration {

void AndroidVibratorAdvanced::Init() {
    AndroidVibrator::Init();
    const bool hasVibrator = isSupported;
    const auto service = Service();
    if (!service) {
        isSupported = false;
        return;
    }
    sdk = service->ApiLevel();
    hasVibrationEffects = sdk >= MinSdkForAdvanced && service->HasVibrationEffects();
    if (sdk >= MinSdkForAttributes) attributes = service->CreateAttributesForUsage(VibrationAttributes::UsageMedia);
    // Effects without a vibrator to play them on would only fail later, at every vibration.
    isSupported = hasVibrator && hasVibrationEffects;
}

bool AndroidVibratorAdvanced::Vibrate(VibrationType type) {
    const auto service = Service();
    if (!isSupported || !service) return false;
    if (auto duration = DurationFor(type)) {
        Play(*service, VibrationEffect::CreateOneShot(*duration, Amplitude));
    } else if (const auto& pattern = PatternFor(type); !pattern.empty()) {
        std::vector<int> amplitudes(pattern.size());
        // Patterns start with off, so odd entries are the pulses: {0, 15, 60, 15} gets amplitudes
        // {0, 45, 0, 45}.
        for (std::size_t i = 0; i < amplitudes.size(); ++i) amplitudes[i] = i % 2 == 1 ? Amplitude : 0;
        Play(*service, VibrationEffect::CreateWaveform(pattern, std::move(amplitudes), -1));
    } else {
        return false;
    }
    return true;
}

void AndroidVibratorAdvanced::Play(IVibratorService& service, const VibrationEffect& effect) {
    // Attributes can exist from level 33 but go along only from 34; at 33, or when none could be
    // made, the effect is sent alone.
    if (sdk >= MinSdkForVibrateWithAttributes && attributes)
        service.Vibrate(effect, *attributes);
    else
        service.Vibrate(effect);
}

}  // namespace Vellum::Vibration
