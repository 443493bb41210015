#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/RecordSink.h"
#include "platform/analytics/ServiceThread.h"

namespace platform::analytics {

/// Draws random 64-bit numbers (ids and tokens of the stand-ins); replaced in tests.
using RandomSource = std::function<std::uint64_t()>;

/// What every analytics stand-in is built from: where its records go, its clock and how it starts.
struct StandInDef {
    std::shared_ptr<RecordSink> sink;
    UtcClock clock;  ///< empty: the system clock
    StartDef start;
};

/// A source seeded from the system's entropy, safe to call from any thread.
RandomSource SystemRandom();
/// `digits` lower-case hexadecimal digits drawn from `random`.
std::string RandomHex(const RandomSource& random, int digits);

}  // namespace platform::analytics
