#pragma once
#include <cstdint>
#include <vector>

namespace Vellum::Vibration {

/// One vibration the effect-based vibrator hands the platform: a single pulse or a waveform of
/// timings with an amplitude each. Built only through the two factories, as the platform's effects are.
struct VibrationEffect {
    /// The platform's "its own strength" amplitude.
    static constexpr int DefaultAmplitude = -1;

    /// Durations in milliseconds; a one-shot has one.
    std::vector<std::int64_t> timings;
    /// One per timing, 0 (off) to 255, or DefaultAmplitude.
    std::vector<int> amplitudes;
    /// Index the waveform repeats from, −1 for no repeat.
    int repeat = -1;

    /// A single pulse of `milliseconds` at `amplitude`.
    static VibrationEffect CreateOneShot(std::int64_t milliseconds, int amplitude);
    /// Timings with their amplitudes, repeated from `repeat` (−1: played once).
    static VibrationEffect CreateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat);

    bool operator==(const VibrationEffect&) const = default;
};

/// How the platform should treat a vibration (the effect-based vibrator's media usage).
struct VibrationAttributes {
    /// The platform's usage code for media playback.
    static constexpr int UsageMedia = 19;

    int usage = 0;

    bool operator==(const VibrationAttributes&) const = default;
};

}  // namespace Vellum::Vibration
