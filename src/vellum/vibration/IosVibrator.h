#pragma once
#include "vellum/vibration/Vibrator.h"

namespace Vellum::Vibration {

/// The iPhone's haptic-feedback vibrator: this build has no such device, so it reports unsupported.
class IosVibrator : public Vibrator {
public:
    void Init() override;
    bool Vibrate(VibrationType type) override;
    using Vibrator::Vibrate;
};

/// The iPhone's richer haptic-feedback vibrator: unsupported in this build, like IosVibrator.
class IosVibratorAdvanced : public Vibrator {
public:
    void Init() override;
    bool Vibrate(VibrationType type) override;
    using Vibrator::Vibrate;
};

}  // namespace Vellum::Vibration
