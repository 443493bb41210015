#pragma once
#include <optional>

#include "vellum/vibration/AndroidVibrator.h"
#include "vellum/vibration/VibrationEffect.h"

namespace Vellum::Vibration {

/// The vibrator over the platform's vibration effects (API level 26 on): the plain vibrator's
/// durations and patterns as one-shots and waveforms at a gentle amplitude, played with media
/// attributes from API level 34.
class AndroidVibratorAdvanced : public AndroidVibrator {
public:
    static constexpr int Amplitude = 45;
    static constexpr int MinSdkForAdvanced = 26;
    static constexpr int MinSdkForAttributes = 33;
    /// From this level the platform takes attributes along with an effect.
    static constexpr int MinSdkForVibrateWithAttributes = 34;

    /// The plain vibrator's Init, then the API level and the effect class; supported when both the
    /// vibrator and the effects exist.
    void Init() override;
    /// One-shots and waveforms per type; false when not supported.
    bool Vibrate(VibrationType type) override;
    using Vibrator::Vibrate;

    /// The API level read at Init.
    int Sdk() const { return sdk; }

private:
    void Play(IVibratorService& service, const VibrationEffect& effect);

    int sdk = 0;
    bool hasVibrationEffects = false;
    std::optional<VibrationAttributes> attributes;
};

}  // namespace Vellum::Vibration
