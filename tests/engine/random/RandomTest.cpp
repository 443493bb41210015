/*
 * Checks the static Random functions for repeatable sequences, exact bounds and even spread.
 * Seeded runs cover sequences and statistics, while a scripted generator feeds chosen words so
 * that the rarest results can be checked directly. The generator is shared static state, so a test
 * that needs particular draws installs a script or seeds it first.
 */
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace engine {
namespace {

// Plays back a fixed list of words (cycling), so a test can force the extremes of every draw.
class ScriptedGenerator final : public RandomGenerator {
public:
    // The list must not be empty, because Next takes the index modulo its size.
    explicit ScriptedGenerator(std::vector<std::uint32_t> words) : words_(std::move(words)) {}
    // The seed value is ignored: seeding only rewinds to the first word.
    void Seed(std::uint32_t) override { next_ = 0; }
    std::uint32_t Next() override { return words_[next_++ % words_.size()]; }

private:
    std::vector<std::uint32_t> words_;
    std::size_t next_ = 0;
};

// Restores a default generator after each test, so order between tests does not matter.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::SetGenerator(nullptr); }
    // Each call installs a new generator, so playback starts at the first word again.
    void Script(std::vector<std::uint32_t> words) {
        Random::SetGenerator(std::make_unique<ScriptedGenerator>(std::move(words)));
    }
};

constexpr std::uint32_t kMaxWord = std::numeric_limits<std::uint32_t>::max();

TEST_F(RandomTest, SameSeedSameSequenceAcrossGenerators) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::value());
    Random::InitState(1234);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::value(), first[i]) << "draw " << i;
    Random::InitState(1235);
    int same = 0;
    // Adds 1 for each equal draw. A few chance matches are allowed, since floats can coincide even
    // in unrelated sequences.
    for (int i = 0; i < 100; ++i) same += Random::value() == first[i];
    EXPECT_LT(same, 5) << "neighbouring seeds must give unrelated sequences";

    // Two separate generators with equal seeds must agree word for word, which would fail if they
    // shared state.
    Xoshiro128Generator a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST_F(RandomTest, ValueReachesBothEnds) {
    Script({0, kMaxWord, kMaxWord / 2});
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::value(), 1.0f);
    EXPECT_NEAR(Random::value(), 0.5f, 1e-6f);
}

TEST_F(RandomTest, FloatRangeIncludesBothBoundsInEitherOrder) {
    struct Case {
        float min, max;
    };
    // Near 1e6 floats are 0.0625 apart, so careless scaling could miss a bound. The comparisons
    // below are exact, and the last two cases cover reversed and equal bounds.
    const std::vector<Case> cases = {{0.1f, 0.7f}, {-3.0f, 3.0f}, {1e6f, 1e6f + 1.0f}, {5.0f, -5.0f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        Script({0, kMaxWord});
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(Random::Range(c.min, c.max), c.max) << c.min << ".." << c.max;
    }
    Random::InitState(99);
    for (int i = 0; i < 10000; ++i) {
        const float r = Random::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
    }
}

TEST_F(RandomTest, IntRangeExcludesMaxAndHitsEveryOtherValueEvenly) {
    struct Case {
        int min, max;
    };
    const std::vector<Case> cases = {{0, 5}, {-3, 2}, {10, 11}, {3, -2}};
    Random::InitState(42);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        constexpr int kDraws = 20000;
        for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(c.min, c.max)];
        // Reversed bounds still exclude the second argument: {3, -2} gives -1 to 3, and {-3, 2}
        // gives -3 to 1, five values each.
        const int lo = c.min < c.max ? c.min : c.max + 1;
        const int hi = c.min < c.max ? c.max - 1 : c.min;
        EXPECT_EQ(counts.begin()->first, lo) << c.min << ".." << c.max;
        EXPECT_EQ(counts.rbegin()->first, hi) << c.min << ".." << c.max;
        const int values = hi - lo + 1;
        EXPECT_EQ(static_cast<int>(counts.size()), values);
        for (const auto& [v, n] : counts) {
            // Allows 10 percent either way: with five values each is expected 4000 times, give or
            // take 400. The fixed seed keeps the result the same on every run.
            EXPECT_NEAR(n, kDraws / values, kDraws / values / 10) << "value " << v << " of " << c.min << ".." << c.max;
        }
    }
    // An empty range returns its first argument.
    EXPECT_EQ(Random::Range(7, 7), 7);
}

TEST_F(RandomTest, IntRangeExtremesNeitherOverflowNorLeaveTheRange) {
    const int lo = std::numeric_limits<int>::min();
    const int hi = std::numeric_limits<int>::max();
    // Word 0 falls in the rejected zone of the unbiased draw; 1 is the smallest accepted word.
    const std::vector<std::uint32_t> extremes = {1, kMaxWord};
    Script(extremes);
    // The span here is 2^32 - 1, too large for an int, so computing it in signed arithmetic would
    // overflow.
    EXPECT_EQ(Random::Range(lo, hi), lo);
    EXPECT_EQ(Random::Range(lo, hi), hi - 1);
    Script(extremes);
    EXPECT_EQ(Random::Range(0, 3), 0);
    EXPECT_EQ(Random::Range(0, 3), 2);
    // Mirrored: (max, min].
    Script(extremes);
    // Reversed bounds count down from the first argument, so the smallest accepted word gives hi
    // and the largest gives lo + 1.
    EXPECT_EQ(Random::Range(hi, lo), hi);
    EXPECT_EQ(Random::Range(hi, lo), lo + 1);
}

TEST_F(RandomTest, IntRangeRejectsTheBiasedZone) {
    // For a span of 3 the word 0 is biased and must be redrawn: the next word decides.
    Script({0, kMaxWord});
    // 2^32 leaves a remainder of 1 when divided by 3, so one word has to be rejected for an even
    // spread. If 0 were accepted, the result would be 0 instead of 2.
    EXPECT_EQ(Random::Range(0, 3), 2);
}

}  // namespace
}  // namespace engine
