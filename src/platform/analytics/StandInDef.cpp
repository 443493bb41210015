/*
 * Supplies random numbers from one shared, locked 64-bit generator and turns such draws into
 * hexadecimal text.
 */
#include "platform/analytics/StandInDef.h"

#include <mutex>
#include <random>

namespace platform::analytics {

RandomSource SystemRandom() {
    struct Shared {
        std::mutex mutex;
        std::mt19937_64 engine{std::random_device{}()};
    };
    auto shared = std::make_shared<Shared>();
    return [shared] {
        std::lock_guard lock(shared->mutex);
        return shared->engine();
    };
}

std::string RandomHex(const RandomSource& random, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::uint64_t bits = 0;
    for (int i = 0; i < digits; ++i) {
        // One draw yields sixteen digits, lowest four bits first, so 20 digits take two draws; a
        // draw of 0x1A2 starts "2a1".
        if (i % 16 == 0) bits = random();
        out += hex[bits & 0xF];
        bits >>= 4;
    }
    return out;
}

}  // namespace platform::analytics
