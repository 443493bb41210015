/*
 * Plays the service's default vibration for any type, looking the service up again at each call.
 */
#include "vellum/vibration/Vibrator.h"

#include "vellum/vibration/VibratorService.h"

namespace Vellum::Vibration {

void Vibrator::Init() { isSupported = true; }

bool Vibrator::Vibrate(VibrationType) {
    Vibrate();
    return true;
}

void Vibrator::Vibrate() { VibratorService::Current()->DefaultVibrate(); }

}  // namespace Vellum::Vibration
