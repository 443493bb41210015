/*
 * Builds effects as plain values; a one-shot is stored like a waveform with a single entry and no
 * repeat.
 */
#include "vellum/vibration/VibrationEffect.h"

#include <utility>

namespace Vellum::Vibration {

VibrationEffect VibrationEffect::CreateOneShot(std::int64_t milliseconds, int amplitude) {
    return VibrationEffect{{milliseconds}, {amplitude}, -1};
}

// Timings and amplitudes pair up by index, so both lists need the same length.
VibrationEffect VibrationEffect::CreateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes,
                                                int repeat) {
    return VibrationEffect{std::move(timings), std::move(amplitudes), repeat};
}

}  // namespace Vellum::Vibration
