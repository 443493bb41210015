/*
 * Checks how many fans a level gives and how the fans panel shows them. The number tests swap in
 * their own random generator to pin FanRanks::GetFanNumber to its ranges, and the ladder test maps
 * totals to a rank index and title. The panel tests call EarnFans and then step frames: the stored
 * total changes at once, while the displayed number and the rank catch up as the animation runs.
 * They earn on levels 1 and 3, which give a fixed 1 and 10 fans, so they need no generator.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "game/progress/FanManager.h"
#include "game/progress/FanRanks.h"
#include "game/text/LangLocalizer.h"

namespace {

// Always the same word: 0 gives Random.value 0, the largest word gives 1.
class FixedGenerator : public engine::RandomGenerator {
public:
    explicit FixedGenerator(std::uint32_t word) : word(word) {}
    // Ignores the seed, so reseeding cannot change the word a test has chosen.
    void Seed(std::uint32_t) override {}
    std::uint32_t Next() override { return word; }
    std::uint32_t word;
};

class FanNumbers : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so it is taken out here to keep later tests
    // from drawing on this test's words.
    void TearDown() override { engine::Random::SetGenerator(nullptr); }
};

// Both ends are inclusive; equal ends, as for levels 1 to 3, mean a fixed number. Levels 100 and
// 250 share a range because the numbers no longer grow by then.
struct FanRange {
    int level;
    int min;
    int max;
};
const std::vector<FanRange> kRanges = {
    {1, 1, 1}, {2, 4, 4}, {3, 10, 10}, {4, 10, 32}, {10, 95, 317}, {100, 30000, 100000}, {250, 30000, 100000},
};

TEST_F(FanNumbers, SeededDrawsStayInRange) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        // One generator serves the whole list for a seed, so each level draws from a later stretch
        // of the same sequence: 7 levels of 200 draws make 1400 per seed.
        engine::Random::SetGenerator(std::make_unique<engine::Xoshiro128Generator>(seed));
        for (const FanRange& r : kRanges)
            for (int i = 0; i < 200; ++i) {
                const int n = FanRanks::GetFanNumber(r.level);
                ASSERT_GE(n, r.min) << "level " << r.level << " seed " << seed;
                ASSERT_LE(n, r.max) << "level " << r.level << " seed " << seed;
            }
    }
}

TEST_F(FanNumbers, BothEndsOfTheRangeAreReached) {
    struct Case {
        std::uint32_t word;
        int level;
        int fans;
    };
    // The extreme words must land exactly on the ends. At level 4, word 0 gives 10 and the largest
    // word gives 32, which proves the upper end is included; seeded draws could stay in range
    // without ever touching it.
    for (Case c : std::vector<Case>{{0u, 4, 10},
                                    {0xFFFFFFFFu, 4, 32},
                                    {0u, 10, 95},
                                    {0xFFFFFFFFu, 10, 317},
                                    {0u, 100, 30000},
                                    {0u, 250, 30000},
                                    {0xFFFFFFFFu, 100, 100000},
                                    {0xFFFFFFFFu, 500, 100000}}) {
        engine::Random::SetGenerator(std::make_unique<FixedGenerator>(c.word));
        EXPECT_EQ(FanRanks::GetFanNumber(c.level), c.fans) << c.level << " " << c.word;
    }
}

TEST(FanRanksLadder, TitlesAtThresholds) {
    struct Case {
        int fans;
        int index;
        const char* title;
    };
    // The pairs 49/50 and 999/1000 show that a threshold itself already belongs to the higher
    // rank. Totals beyond the last threshold keep index 6, and a negative total falls back to
    // index 0.
    const std::vector<Case> cases = {
        {0, 0, "Apprentice Artist"},         {49, 0, "Apprentice Artist"},  {50, 1, "Street Artist"},
        {999, 1, "Street Artist"},           {1000, 2, "Exhibited Artist"}, {3000, 3, "Trending Artist"},
        {100000, 4, "Famous Artist"},        {250000, 5, "Iconic Artist"},  {1000000, 6, "Pigmentus reborn"},
        {2000000000, 6, "Pigmentus reborn"}, {-5, 0, "Apprentice Artist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FanManager::GetIndex(c.fans), c.index) << c.fans;
        EXPECT_EQ(FanManager::GetTitle(c.fans), c.title) << c.fans;
    }
}

class FanPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panelObject = engine::GameObject::Create("FansPanel");
        fans = FanManager::Instance();
        // The canvas group is what the fixture uses to tie the manager to the panel object, which
        // a test can then deactivate.
        fans->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();
    }
    // A member, so it exists before SetUp creates the panel and each test gets a fresh one. The
    // two pointers below own nothing.
    engine::testing::World world;
    engine::GameObject* panelObject = nullptr;
    FanManager* fans = nullptr;
};

TEST_F(FanPanel, SingleFanShowsNewNumberAfterTwoSeconds) {
    fans->UpdateFansText(0);
    fans->EarnFans(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentFans"), 1);  // stored before any animation
    world.Step(110);                                           // 1.83 s
    EXPECT_EQ(fans->fansNumberText(), "0 Fans");
    // 110 + 12 = 122 frames at 60 a second is 2.03 s, just past the two-second mark.
    world.Step(12);
    EXPECT_EQ(fans->fansNumberText(), "1 Fan");
    EXPECT_EQ(fans->heartPulses(), 1);
}

TEST_F(FanPanel, FansLineIsSingularOnlyForOneInEnglish) {
    struct Case {
        int language;
        int fans;
        const char* text;
    };
    // 11 makes sure the singular depends on the whole number and not on its last digit. Japanese
    // keeps "Fans" even for 1, and Chinese uses one word for both.
    const Case cases[] = {
        {LangLocalizer::English, 0, "0 Fans"},  {LangLocalizer::English, 1, "1 Fan"},
        {LangLocalizer::English, 2, "2 Fans"},  {LangLocalizer::English, 11, "11 Fans"},
        {LangLocalizer::Japanese, 1, "1 Fans"}, {LangLocalizer::Chinese, 1, "1 粉丝"},
        {LangLocalizer::Chinese, 2, "2 粉丝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.fans));
        LangLocalizer::SetRunLanguage(c.language);
        fans->UpdateFansText(c.fans);
        EXPECT_EQ(fans->fansNumberText(), c.text);
    }
}

TEST_F(FanPanel, CountsUpAndChangesRankOnThreshold) {
    FanManager::SetCurrentFans(45);
    fans->UpdateTitleText();
    EXPECT_EQ(fans->titleText(), "Apprentice Artist");
    // Read after UpdateTitleText, so a pulse caused by that call would not be counted as the rank
    // change.
    const int pulsesBefore = fans->rankPulses();
    fans->EarnFans(3);  // +10
    EXPECT_EQ(FanManager::CurrentFans(), 55);
    world.Step(150);  // 2.5 s: half-way through the count
    const int shown = std::stoi(fans->fansNumberText());
    EXPECT_GT(shown, 45);
    EXPECT_LT(shown, 55);
    // The stored total of 55 is already past the threshold of 50, but the title must wait for the
    // count on screen.
    EXPECT_EQ(fans->titleText(), "Apprentice Artist");
    // 150 + 60 = 210 frames, 3.5 s in all, by which time the count has finished.
    world.Step(60);
    EXPECT_EQ(fans->fansNumberText(), "55 Fans");
    EXPECT_EQ(fans->titleText(), "Street Artist");
    EXPECT_EQ(fans->rankIndex(), 1);
    EXPECT_EQ(fans->rankPulses(), pulsesBefore + 1);
}

TEST_F(FanPanel, EarningOnATamperedCountStopsAtTheLargestNumber) {
    // Adding 10 here would pass the int range by 8, and signed overflow is undefined, so the sum
    // has to be capped before it is stored.
    FanManager::SetCurrentFans(std::numeric_limits<int>::max() - 2);
    fans->EarnFans(3);  // +10
    EXPECT_EQ(FanManager::CurrentFans(), std::numeric_limits<int>::max());
    world.Step(210);
    EXPECT_EQ(fans->fansNumberText(), std::to_string(std::numeric_limits<int>::max()) + " Fans");
}

TEST_F(FanPanel, InactivePanelEarnsNothing) {
    panelObject->SetActive(false);
    fans->EarnFans(3);
    // Nothing may be stored either, not just nothing shown; the fresh world starts from 0.
    EXPECT_EQ(FanManager::CurrentFans(), 0);
}

// The badge shows the rank the total reaches; the heart pulses on the gain and the badge when the
// rank changes, each to half as big again and back.
TEST_F(FanPanel, BadgeFollowsTheRankAndPulsesWithTheHeart) {
    auto* canvas = engine::CreateCanvas("Canvas");
    auto image = [canvas](const char* name) {
        return engine::CreateUIObject(name, canvas->GetComponent<engine::RectTransform>())
            ->gameObject()
            ->AddComponent<engine::UIImage>();
    };
    fans->rankImage = image("Badge");
    fans->heartImage = image("Heart");
    // Seven sprites match rank indexes 0 to 6, and the names count from 1: 50 fans have index 1
    // and so show "rank_2".
    for (int rank = 1; rank <= 7; ++rank)
        fans->rankSprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4},
                                                           {0.5f, 0.5f}, 100.0f, "rank_" + std::to_string(rank)));
    struct Case {
        int fans;
        const char* badge;
    };
    for (const Case c : std::vector<Case>{{0, "rank_1"}, {49, "rank_1"}, {50, "rank_2"}, {999999, "rank_6"},
                                          {1000000, "rank_7"}})
        EXPECT_EQ(fans->GetRankSprite(c.fans)->name(), c.badge) << c.fans;

    FanManager::SetCurrentFans(45);
    fans->UpdateTitleText();
    EXPECT_EQ(fans->rankImage->sprite()->name(), "rank_1");
    fans->EarnFans(3);  // +10: over 50
    float heartMax = 1.0f, badgeMax = 1.0f;
    // 240 frames are 4 s, longer than the count needs, so both pulses can finish. The largest
    // scale is sampled once a frame.
    for (int frame = 0; frame < 240; ++frame) {
        world.Step();
        heartMax = std::max(heartMax, fans->heartImage->transform().localScale().x);
        badgeMax = std::max(badgeMax, fans->rankImage->transform().localScale().x);
    }
    EXPECT_EQ(fans->rankImage->sprite()->name(), "rank_2");
    // The peak can fall between two frames, so the sampled maximum may be slightly under
    // PulseScale; hence the tolerance.
    EXPECT_NEAR(heartMax, FanManager::PulseScale, 0.05f);
    EXPECT_NEAR(badgeMax, FanManager::PulseScale, 0.05f);
    // Compared exactly, since a pulse that ended a little off would leave the image resized for
    // good.
    EXPECT_EQ(fans->heartImage->transform().localScale().x, 1.0f) << "back to its size";
    EXPECT_EQ(fans->rankImage->transform().localScale().x, 1.0f);
}

}  // namespace
