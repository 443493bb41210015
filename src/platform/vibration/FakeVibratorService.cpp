/*
 * Stands in for a vibrator by turning each request into a Call value and appending it to a list
 * under a mutex; nothing vibrates. The factory functions fill just the fields their kind uses, so
 * a test can build the expected Call the same way and compare whole values. The stream operator
 * then prints a call as readable text.
 */
#include "platform/vibration/FakeVibratorService.h"

#include <cstddef>
#include <utility>

namespace platform::vibration {

using Vellum::Vibration::VibrationAttributes;
using Vellum::Vibration::VibrationEffect;

FakeVibratorService::Call FakeVibratorService::Call::Duration(std::int64_t milliseconds) {
    Call call;
    // Only milliseconds is set besides the kind: the other fields keep their defaults, so the
    // member-by-member equality compares like with like.
    call.kind = Kind::Duration;
    call.milliseconds = milliseconds;
    return call;
}

FakeVibratorService::Call FakeVibratorService::Call::Pattern(std::vector<std::int64_t> pattern, int repeat) {
    Call call;
    call.kind = Kind::Pattern;
    call.pattern = std::move(pattern);
    call.repeat = repeat;
    return call;
}

FakeVibratorService::Call FakeVibratorService::Call::Effect(VibrationEffect effect,
                                                            std::optional<VibrationAttributes> attributes) {
    Call call;
    call.kind = Kind::Effect;
    call.effect = std::move(effect);
    // Empty attributes and given ones make unequal calls, so a test can tell the two effect
    // overloads apart.
    call.attributes = attributes;
    return call;
}

FakeVibratorService::Call FakeVibratorService::Call::Cancelled() {
    Call call;
    call.kind = Kind::Cancel;
    return call;
}

// A fresh Call already has the kind Default.
FakeVibratorService::Call FakeVibratorService::Call::DefaultVibration() { return Call{}; }

FakeVibratorService::FakeVibratorService(int apiLevel, bool hasVibrator)
    : apiLevel_(apiLevel), hasVibrator_(hasVibrator) {}

std::optional<VibrationAttributes> FakeVibratorService::CreateAttributesForUsage(int usage) {
    // At level 30, for instance, effects exist but this gives none.
    if (apiLevel_ < 33) return std::nullopt;
    return VibrationAttributes{usage};
}

void FakeVibratorService::Vibrate(std::int64_t milliseconds) { Record(Call::Duration(milliseconds)); }

void FakeVibratorService::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Record(Call::Pattern(pattern, repeat));
}

void FakeVibratorService::Vibrate(const VibrationEffect& effect) { Record(Call::Effect(effect)); }

void FakeVibratorService::Vibrate(const VibrationEffect& effect, const VibrationAttributes& attributes) {
    Record(Call::Effect(effect, attributes));
}

// Cancelling adds an entry and leaves the earlier ones in the list.
void FakeVibratorService::Cancel() { Record(Call::Cancelled()); }

void FakeVibratorService::DefaultVibrate() { Record(Call::DefaultVibration()); }

std::vector<FakeVibratorService::Call> FakeVibratorService::calls() {
    std::lock_guard lock(mutex_);
    // A copy made under the lock, so the caller can read it while other threads go on recording.
    return calls_;
}

void FakeVibratorService::Record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

namespace {

template <class T>
void List(std::ostream& out, const std::vector<T>& values) {
    out << '[';
    // The separator goes before each value but the first: 10 and 20 print as [10, 20] and an empty
    // list as [].
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
    out << ']';
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FakeVibratorService::Call& call) {
    using Kind = FakeVibratorService::Call::Kind;
    switch (call.kind) {
        case Kind::Duration: return out << "vibrate(" << call.milliseconds << " ms)";
        case Kind::Pattern:
            out << "vibrate(pattern ";
            List(out, call.pattern);
            return out << ", repeat " << call.repeat << ")";
        case Kind::Effect:
            out << "vibrate(effect timings ";
            List(out, call.effect.timings);
            out << " amplitudes ";
            List(out, call.effect.amplitudes);
            out << " repeat " << call.effect.repeat;
            if (call.attributes) out << ", attributes usage " << call.attributes->usage;
            return out << ")";
        case Kind::Cancel: return out << "cancel()";
        case Kind::Default: return out << "default vibration";
    }
    return out;
}

}  // namespace platform::vibration
