#include "engine/random/Random.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <random>

#include "engine/core/ProcessResets.h"

namespace engine {
namespace {

std::unique_ptr<RandomGenerator> OsSeededGenerator() {
    std::random_device device;
    return std::make_unique<Xoshiro128Generator>(device());
}

struct RandomState {
    std::mutex mutex;
    std::unique_ptr<RandomGenerator> generator = OsSeededGenerator();
};

RandomState& State() {
    static RandomState state;
    static const ProcessReset reset("Random", [] { Random::SetGenerator(nullptr); });
    return state;
}

// An unbiased draw from [0, bound) by multiply-and-reject (Lemire); bound > 0.
std::uint64_t Below(RandomGenerator& g, std::uint64_t bound) {
    // bound may be up to 2^32 (the full int range), so a single 32-bit word suffices.
    std::uint64_t product = static_cast<std::uint64_t>(g.Next()) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint64_t threshold = ((std::uint64_t{1} << 32) - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(g.Next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return product >> 32;
}

}  // namespace

float Random::value() {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    // Dividing by the largest word (not 2^32) is what makes 1 reachable.
    return static_cast<float>(static_cast<double>(s.generator->Next()) /
                              static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
}

float Random::Range(float min, float max) {
    const float t = value();
    // Rounding in min + (max - min) could land just past max or miss it; pin both ends.
    if (t >= 1.0f) return max;
    const float r = min + (max - min) * t;
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    return std::clamp(r, lo, hi);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    if (min < max) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(*s.generator, span)));
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>(Below(*s.generator, span)));
}

void Random::InitState(std::uint32_t seed) {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    s.generator->Seed(seed);
}

void Random::SetGenerator(std::unique_ptr<RandomGenerator> generator) {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    s.generator = generator ? std::move(generator) : OsSeededGenerator();
}

}  // namespace engine
