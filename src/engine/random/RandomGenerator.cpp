/*
 * Turns a 32-bit seed into four words of state and steps them to produce each output word.
 */
#include "engine/random/RandomGenerator.h"

namespace engine {
namespace {

// k must lie in 1 to 31, since shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances the caller's state, so the two calls in Seed give different words.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Xoshiro128Generator::Seed(std::uint32_t seed) {
    // splitmix64 never yields an all-zero state, the one state xoshiro cannot leave.
    std::uint64_t sm = seed;
    std::uint64_t a = SplitMix64(sm);
    std::uint64_t b = SplitMix64(sm);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Xoshiro128Generator::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Keeps the old s_[1], which is overwritten before t is mixed into s_[2].
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

}  // namespace engine
