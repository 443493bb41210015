#pragma once
#include <cstdint>

namespace engine {

/// A source of uniformly distributed 32-bit words, fully determined by its seed; Random draws from one.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    /// Restarts the sequence; the same seed always gives the same sequence.
    virtual void Seed(std::uint32_t seed) = 0;
    /// The next word, every value in [0, 2^32 - 1] equally likely.
    virtual std::uint32_t Next() = 0;
};

/// The engine's default generator: xoshiro128** (small state, fast, good statistics), seeded
/// through splitmix64 so neighbouring seeds give unrelated sequences.
class Xoshiro128Generator final : public RandomGenerator {
public:
    explicit Xoshiro128Generator(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed) override;
    std::uint32_t Next() override;

private:
    std::uint32_t s_[4] = {};
};

}  // namespace engine
