#include "platform/vibration/DesktopVibratorService.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/sdl/SdlRumble.h"

namespace platform::vibration {

using Vellum::Vibration::VibrationAttributes;
using Vellum::Vibration::VibrationEffect;

namespace {

// The motors take at most this many milliseconds per start; no step lasts longer.
constexpr std::int64_t LongestStep = std::numeric_limits<std::uint32_t>::max();

std::int64_t StepLength(std::int64_t milliseconds) { return std::clamp<std::int64_t>(milliseconds, 0, LongestStep); }

// A repeat index must name a step, and the steps it repeats must take time: a loop of nothing
// would spin the thread for ever.
bool RepeatIsPlayable(const std::vector<std::int64_t>& timings, int repeat) {
    if (repeat < 0) return true;
    if (static_cast<std::size_t>(repeat) >= timings.size()) return false;
    std::int64_t total = 0;
    for (std::size_t i = static_cast<std::size_t>(repeat); i < timings.size(); ++i) total += StepLength(timings[i]);
    return total > 0;
}

}  // namespace

DesktopVibratorService::DesktopVibratorService() : DesktopVibratorService(Def{}) {}

DesktopVibratorService::DesktopVibratorService(Def def) : def_(std::move(def)) {
    if (!def_.rumble) def_.rumble = std::make_shared<engine::SdlRumble>();
    if (!def_.clock) def_.clock = std::make_shared<RealPatternClock>();
    thread_ = std::thread([this] { Run(); });
}

DesktopVibratorService::~DesktopVibratorService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint16_t DesktopVibratorService::StrengthOf(int amplitude) {
    if (amplitude == VibrationEffect::DefaultAmplitude) amplitude = DefaultAmplitude;
    // 255 × 257 = 0xFFFF: the amplitude's share of the motors' range.
    return static_cast<std::uint16_t>(std::clamp(amplitude, 0, 255) * 257);
}

bool DesktopVibratorService::HasVibrator() { return def_.rumble->Available(); }

std::optional<VibrationAttributes> DesktopVibratorService::CreateAttributesForUsage(int usage) {
    return VibrationAttributes{usage};
}

void DesktopVibratorService::Vibrate(std::int64_t milliseconds) {
    Play(Job{{Step{StrengthOf(DefaultAmplitude), StepLength(milliseconds)}}, -1});
}

void DesktopVibratorService::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!RepeatIsPlayable(pattern, repeat)) {
        engine::Log::Warning("DesktopVibratorService: a pattern of " + std::to_string(pattern.size()) +
                             " timings cannot repeat from " + std::to_string(repeat) + "; not played");
        return;
    }
    Job job{{}, repeat};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        job.steps.push_back(Step{i % 2 == 1 ? StrengthOf(DefaultAmplitude) : std::uint16_t{0}, StepLength(pattern[i])});
    Play(std::move(job));
}

void DesktopVibratorService::Vibrate(const VibrationEffect& effect) {
    if (effect.timings.size() != effect.amplitudes.size() || !RepeatIsPlayable(effect.timings, effect.repeat)) {
        engine::Log::Warning("DesktopVibratorService: an effect of " + std::to_string(effect.timings.size()) +
                             " timings, " + std::to_string(effect.amplitudes.size()) + " amplitudes and repeat " +
                             std::to_string(effect.repeat) + " is not playable");
        return;
    }
    Job job{{}, effect.repeat};
    for (std::size_t i = 0; i < effect.timings.size(); ++i)
        job.steps.push_back(Step{StrengthOf(effect.amplitudes[i]), StepLength(effect.timings[i])});
    Play(std::move(job));
}

// A controller's rumble has no usages to tell apart.
void DesktopVibratorService::Vibrate(const VibrationEffect& effect, const VibrationAttributes&) { Vibrate(effect); }

// The playing vibration ends (its end stops the motors); when none plays they are stopped already.
void DesktopVibratorService::Cancel() {
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
        ++generation_;
    }
    wake_.notify_all();
}

void DesktopVibratorService::DefaultVibrate() {
    // Asked again each time: the generic vibrator is in use because no controller was there at
    // start, and one plugged in since may rumble.
    if (def_.rumble->Available()) Vibrate(DefaultVibrationMilliseconds);
}

void DesktopVibratorService::Play(Job job) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        ++generation_;
    }
    wake_.notify_all();
}

void DesktopVibratorService::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) break;
        const Job job = std::move(*pending_);
        pending_.reset();
        PlayOne(lock, job, generation_);
        // Whatever ended it (its last step, a newer vibration, a cancel, the service going), the
        // motors stop; a newer vibration starts them again.
        lock.unlock();
        def_.rumble->Stop();
        lock.lock();
    }
}

void DesktopVibratorService::PlayOne(std::unique_lock<std::mutex>& lock, const Job& job, std::uint64_t generation) {
    const auto interrupted = [this, generation] { return stopping_ || generation_ != generation; };
    std::chrono::milliseconds at = def_.clock->Now();
    std::size_t next = 0;
    while (!interrupted()) {
        if (next == job.steps.size()) {
            if (job.repeat < 0) return;
            next = static_cast<std::size_t>(job.repeat);
        }
        const Step step = job.steps[next++];
        if (step.milliseconds == 0) continue;
        // The motors are driven without the lock: a controller write may take a moment, and a
        // new vibration asked for meanwhile must not wait for it.
        lock.unlock();
        if (step.strength > 0)
            def_.rumble->Start(step.strength, static_cast<std::uint32_t>(step.milliseconds));
        else
            def_.rumble->Stop();
        lock.lock();
        at += std::chrono::milliseconds(step.milliseconds);
        def_.clock->WaitUntil(lock, wake_, at, interrupted);
    }
}

}  // namespace platform::vibration
