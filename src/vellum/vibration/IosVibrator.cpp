/*
 * Reports the iPhone vibrators as unsupported: Init clears the flag the base starts as true, and
 * Vibrate returns false without playing anything.
 */
#include "vellum/vibration/IosVibrator.h"

namespace Vellum::Vibration {

void IosVibrator::Init() { isSupported = false; }
bool IosVibrator::Vibrate(VibrationType) { return false; }

void IosVibratorAdvanced::Init() { isSupported = false; }
bool IosVibratorAdvanced::Vibrate(VibrationType) { return false; }

}  // namespace Vellum::Vibration
