#pragma once
#include "vellum/vibration/VibrationType.h"

namespace Vellum::Vibration {

/// The generic vibrator: whatever the type, the platform's default vibration. Always supported,
/// the manager's last fallback; the device-specific vibrators derive from it.
class Vibrator {
public:
    virtual ~Vibrator() = default;

    /// Sets IsSupported; this one is always supported.
    virtual void Init();
    /// The platform's default vibration; true.
    virtual bool Vibrate(VibrationType type);
    /// The platform's default vibration.
    void Vibrate();
    /// Nothing to stop for the default vibration.
    virtual void Cancel() {}

    bool IsSupported() const { return isSupported; }

protected:
    bool isSupported = true;
};

}  // namespace Vellum::Vibration
