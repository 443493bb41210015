#pragma once
#include <cstdint>
#include <memory>

#include "engine/random/RandomGenerator.h"

namespace engine {

/// The engine's random numbers, reached statically like the rest of the engine. Draws from one
/// replaceable RandomGenerator (tests inject a scripted one or seed with InitState). Thread-safe.
class Random {
public:
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included (the order of the bounds does not matter).
    static float Range(float min, float max);
    /// Uniform integer in [min, max): max excluded; min when the two are equal. With max < min the
    /// roles are mirrored: the result lies in (max, min].
    static int Range(int min, int max);
    /// Restarts the current generator's sequence from seed.
    static void InitState(std::uint32_t seed);
    /// Replaces the generator (ownership moves here); null restores a default generator seeded
    /// from the operating system.
    static void SetGenerator(std::unique_ptr<RandomGenerator> generator);
};

}  // namespace engine
