/*
 * Checks helpers for lists: naming the band a value falls in, validating thresholds and weights,
 * picking at random, shuffling, and filtering out destroyed objects. Random picks are made
 * repeatable either by replacing the global generator with one that gives a chosen word or by
 * seeding it. Validation reports its reason through the log, so those tests capture the log and
 * look for the exact message.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"
#include "engine/testing/World.h"
#include "vellum/common/EnumerableExtensions.h"

namespace {

using E = Vellum::EnumerableExtensions;

/// Always draws the same word, so Random::value() is a chosen point of [0, 1].
class FixedGenerator : public engine::RandomGenerator {
public:
    explicit FixedGenerator(std::uint32_t word) : word_(word) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t Next() override { return word_; }

private:
    std::uint32_t word_;
};

// Installs the fixed generator for as long as this object lives. The generator is global, so the
// destructor takes it out again to keep it from reaching later tests. It has to be a named local,
// as a temporary would undo the change at once.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::uint32_t word) {
        engine::Random::SetGenerator(std::make_unique<FixedGenerator>(word));
    }
    ~ScriptedRandom() { engine::Random::SetGenerator(nullptr); }
};

// Each threshold is the inclusive upper end of its band, and for integers the next band starts one
// higher: with {10, 20}, 10 gives "0~10" and 11 gives "11~20". Values above the last threshold get
// an open band, negative values fall into the first, and without thresholds everything is "0~".
TEST(EnumerableExtensionsTest, GetGroupNameNamesTheBand) {
    struct Case {
        std::vector<int> groups;
        int value;
        const char* name;
    };
    const std::vector<Case> cases = {
        {{10, 20}, 20, "11~20"}, {{10, 20}, 21, "21~"},  {{10, 20}, 0, "0~10"}, {{10, 20}, 10, "0~10"},
        {{10, 20}, 11, "11~20"}, {{10, 20}, -5, "0~10"}, {{}, 5, "0~"},         {{1, 5, 10}, 3, "2~5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(E::GetGroupName(c.groups, c.value), c.name);
    }
    // Between fractions there is no next value to name, so a float band starts at the previous
    // threshold itself: 10.5, not 11.5.
    EXPECT_EQ(E::GetGroupName(std::vector<float>{10.5f, 20}, 15.0f), "10.5~20");
    EXPECT_EQ(E::GetGroupName(std::vector<float>{10.5f, 20}, 25.0f), "20~");
}

// An empty list is valid. The list {1, -5, 10} is also out of order, yet the message about
// negative values has to appear.
TEST(EnumerableExtensionsTest, IsValidGroupsNamesTheProblem) {
    struct Case {
        std::vector<int> groups;
        bool valid;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{1, 5, 10}, true, nullptr},
        {{}, true, nullptr},
        {{1, -5, 10}, false, "配列の中に負の値が存在します。"},
        {{1, 5, 5}, false, "配列の中に同じ値が複数存在します。"},
        {{5, 1, 10}, false, "配列が昇順にソートされていません。"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        engine::LogCapture log{engine::LogLevel::Debug};
        EXPECT_EQ(E::IsValidGroups(c.groups), c.valid);
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error));
        } else {
            EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
        }
    }
}

// The two extreme draws are where a plain running sum goes wrong. A draw of 0 would match a
// leading zero weight, and a draw of 1 lands on the total and could run on into a trailing zero.
// In the middle case half of the total 4 is 2, where the second weight ends, so the index is 1.
// With {-5, 2} the negative weight counts as nothing, and -1 means there was nothing to pick.
TEST(EnumerableExtensionsTest, GetRandomIndexNeverPicksAWeightlessEntry) {
    const std::uint32_t lowest = 0, highest = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        const char* name;
        std::vector<float> rates;
        std::uint32_t draw;
        int index;
    };
    const std::vector<Case> cases = {
        {"draw 0 skips leading zeros", {0, 0, 1, 1}, lowest, 2},
        {"draw 1 takes the last positive", {1, 1, 0}, highest, 1},
        {"middle", {1, 1, 1, 1}, highest / 2, 1},
        {"negatives are skipped", {-5, 2}, lowest, 1},
        {"nothing positive", {0, -1}, lowest, -1},
        {"empty", {}, lowest, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random(c.draw);
        EXPECT_EQ(E::GetRandomIndex(c.rates), c.index);
        // The weights are whole numbers, so the integer form has to pick the same index.
        std::vector<int> ints(c.rates.begin(), c.rates.end());
        EXPECT_EQ(E::GetRandomIndex(ints), c.index);
    }
    // Validation is stricter than picking: a negative weight is skipped by GetRandomIndex but
    // reported as an error here.
    engine::LogCapture log{engine::LogLevel::Debug};
    EXPECT_FALSE(E::IsValidRates(std::vector<float>{1, -1}));
    EXPECT_TRUE(log.Contains("配列の中に負の値が存在します。"));
    EXPECT_TRUE(E::IsValidRates(std::vector<int>{0, 3}));
}

// The fixed seed makes the shuffle the same on each run, so the check that the order changed
// cannot fail by chance. Sorting the result back shows that no element was lost or doubled.
TEST(EnumerableExtensionsTest, ShuffleAndSampleKeepTheElements) {
    engine::Random::InitState(7);
    std::vector<int> items(50);
    for (int i = 0; i < 50; ++i) items[i] = i;
    std::vector<int> shuffled = E::Shuffle(items);
    EXPECT_NE(shuffled, items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::count(items.begin(), items.end(), E::Sample(items)) == 1);
    // An empty list makes Sample throw, while SampleOrDefault returns a default-constructed
    // element.
    EXPECT_THROW(E::Sample(std::vector<int>{}), std::invalid_argument);
    EXPECT_EQ(E::SampleOrDefault(std::vector<std::string>{}), "");
}

// The list holds a live object, a destroyed one and a null reference; only the live one may
// remain. A frame is stepped after Destroy before the list is read.
TEST(EnumerableExtensionsTest, AliveObjectsDropDestroyedOnes) {
    engine::testing::World world;
    auto* kept = engine::GameObject::Create("kept");
    auto* gone = engine::GameObject::Create("gone");
    std::vector<engine::Ref<engine::GameObject>> refs{kept, gone, nullptr};
    engine::Destroy(gone);
    world.Step();
    EXPECT_EQ(E::AliveObjects(refs), std::vector<engine::GameObject*>{kept});
    EXPECT_EQ(E::Alives(refs).size(), 1u);
}

}  // namespace
