// The authored achievement list: each achievement unlocks once when its counter reaches the
// target, is announced once, and stays unlocked across restarts; shop items are bought with coins.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AssetsFixture.h"
#include "UserFixture.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/TempAssets.h"
#include "vellum/user/AchievementManager.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::User::AchievementManager;
using Vellum::User::BestIs;
using Vellum::User::UserDataManager;

// Members in this order: the example assets are in place before the fresh start.
class AchievementManagerTest : public ::testing::Test {
protected:
    // Calls Instance() each time instead of keeping a reference, so a test that goes through this
    // after fixture.Restart() reaches the manager of the new start.
    AchievementManager& Achievements() { return AchievementManager::Instance(); }
    UserDataManager& User() { return UserDataManager::Instance(); }
    std::vector<std::string> Unlocked() { return Achievements().Data().UnlockedAchievementKeys; }

    // Destruction runs the other way round: the fixture goes first, and only then does
    // ExampleSettings put the previous assets path back.
    vellum_test::ExampleSettings assets;
    vellum_test::UserFixture fixture;
};

// The keys are made from the authored values: a counter gives its name, GTE and the target, and a
// shop item gives its id, coin and price. The size is an ASSERT because the lines below index up
// to 3.
TEST_F(AchievementManagerTest, TheExampleAssetReadsAsAuthored) {
    ASSERT_TRUE(AchievementManager::Exists());
    const auto& list = Achievements().achievements;
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> keys;
    for (const auto& a : list) keys.push_back(a->GetKey(false));
    EXPECT_EQ(keys, (std::vector<std::string>{"TotalGames_GTE_3", "BestExtensionParam_Combo_GTE_5",
                                              "TotalLoginDays_GTE_2", "ShopItem_golden_brush_gem_3"}));
    EXPECT_EQ(list[0]->GetDescription(), "Play 3 times");
    EXPECT_EQ(list[1]->GetDescription(), "Complete 5 Combo in a game");
    EXPECT_EQ(list[2]->GetDescription(), "Come back tomorrow");
    EXPECT_EQ(list[3]->GetDescription(), "3");
}

TEST_F(AchievementManagerTest, BrokenAssetIsNotTakenForOne) {
    // One fault per text: an unknown type, an unknown kind, an unknown comparison, and an object
    // where the list belongs. Exists() has to answer false for each, not throw.
    const char* broken[] = {R"({"achievements": [{"type": "Nonsense"}]})", R"({"achievements": [{"kind": "Trophy"}]})",
                            R"({"achievements": [{"compare": "~"}]})", R"({"achievements": {}})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        vellum_test::TempAssets temp;
        temp.WriteSettings("AchievementManager", text);
        EXPECT_FALSE(AchievementManager::Exists());
    }
}

TEST_F(AchievementManagerTest, CounterAchievementsUnlockOnceAndSurviveARestart) {
    auto& analytics = *fixture.recorder;
    // The event hands over a list, so the sizes are summed. Two unlocks give 2 whether they come
    // in one announcement or in two.
    int raised = 0;
    Achievements().OnAchievementUnlocked.Add([&](const AchievementManager::AchievementList& list) {
        raised += static_cast<int>(list.size());
    });
    // Two games against a target of 3 leave the achievement locked, with ratio 2/3.
    User().IncrementGamePlayCount(true, 2);
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_FLOAT_EQ(Achievements().achievements[0]->GetRatio(), 2.0f / 3.0f);
    EXPECT_EQ(Achievements().achievements[0]->GetRatioText(), "2/3");
    // A failed game counts as well, since the key is about total games and not cleared ones: 2 + 1
    // = 3 meets GTE 3.
    User().IncrementGamePlayCount(false, 1);  // the third game
    User().RegisterParameter("Combo", 4, BestIs::Highest);
    // 9 is above the target of 5, but under another name. It must not unlock the Combo
    // achievement, whose own best is still 4.
    User().RegisterParameter("Other", 9, BestIs::Highest);  // another counter of the same height
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"TotalGames_GTE_3"});
    User().RegisterParameter("Combo", 6, BestIs::Highest);
    // The total goes to 8, far past 3, yet the list of keys and the count of announcements below
    // show no second unlock.
    User().IncrementGamePlayCount(true, 5);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"TotalGames_GTE_3", "BestExtensionParam_Combo_GTE_5"}));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(analytics.CountOf("unlock_achievement"), 2);
    // The ratio stops at 1: 8 games of 3 do not read as 2.67.
    EXPECT_FLOAT_EQ(Achievements().achievements[0]->GetRatio(), 1.0f);

    fixture.Restart();
    EXPECT_TRUE(Achievements().achievements[0]->IsUnlocked());
    EXPECT_TRUE(Achievements().achievements[1]->IsUnlocked());
    EXPECT_TRUE(Achievements().IsUnlocked(Achievements().achievements[1].get()));
    // Both counters are raised again above their targets, so only the stored unlock keeps them
    // from being announced anew. The recorder is fetched through the fixture because its counts
    // begin at zero after the restart.
    User().IncrementGamePlayCount(true, 1);
    User().RegisterParameter("Combo", 9, BestIs::Highest);
    EXPECT_EQ(fixture.recorder->CountOf("unlock_achievement"), 0);
}

TEST_F(AchievementManagerTest, LoginAchievementFollowsTheSecondDay) {
    User().Login();
    EXPECT_FALSE(Achievements().achievements[2]->IsUnlocked());
    // The clock moves before the restart so that the new start already sees the next date. A login
    // day is a calendar day, so 7 in the morning is enough and no 24 hours have to pass.
    fixture.SetLocal(Vellum::DateTime(2024, 3, 11, 7, 0, 0));
    fixture.Restart();
    User().Login();
    EXPECT_TRUE(Achievements().achievements[2]->IsUnlocked());
    EXPECT_EQ(fixture.recorder->RecordedEvents().back().parameters["achievement_id"], "TotalLoginDays_GTE_2");
    EXPECT_EQ(fixture.recorder->CountOf("unlock_achievement"), 1);
}

TEST_F(AchievementManagerTest, ShopItemsAreBoughtWithEnoughCoinsOnly) {
    auto& gem = User().GetVirtualCoin("gem");
    // Two gems are one short of the price of 3. The unknown id and the null id that follow are
    // refused in the same quiet way, and one balance check covers all three.
    User().EarnVirtualCoin(gem, 2);
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("golden_brush"));
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("no_such_item"));
    EXPECT_FALSE(Achievements().TryPurchaseAchievement(nullptr));
    EXPECT_EQ(gem.Current(), 2);
    EXPECT_EQ(Achievements().achievements[3]->GetRatioText(), "2/3");

    // 2 + 2 = 4 gems, and the purchase takes 3, which leaves 1.
    User().EarnVirtualCoin(gem, 2);
    EXPECT_TRUE(Achievements().TryPurchaseAchievement("golden_brush"));
    EXPECT_EQ(gem.Current(), 1);
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("golden_brush"));  // owned: the coins stay
    EXPECT_EQ(gem.Current(), 1);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"ShopItem_golden_brush_gem_3"});
    EXPECT_EQ(fixture.recorder->CountOf("unlock_achievement"), 1);
    EXPECT_EQ(fixture.recorder->CountOf("virtualcoin_consume"), 1);

    // The coin is looked up again by name after this, as the gem reference belongs to the run
    // before.
    fixture.Restart();
    EXPECT_TRUE(Achievements().achievements[3]->IsUnlocked());
    EXPECT_EQ(User().GetVirtualCoin("gem").Current(), 1);
}

TEST_F(AchievementManagerTest, ResetLocksEverythingAndUnknownStoredKeysAreIgnored) {
    // Writes the stored record directly, with one key of the asset and one that matches no
    // achievement. The restart must follow, because the unlocked keys are read back at a start.
    Vellum::IOUtility::LocalPrefs::SaveEncryptedObject(
        "AchievementDataKey",
        AchievementManager::AchievementData{{"TotalGames_GTE_3", "Removed_From_The_Asset"}});
    fixture.Restart();
    EXPECT_TRUE(Achievements().achievements[0]->IsUnlocked());
    EXPECT_FALSE(Achievements().achievements[1]->IsUnlocked());
    Achievements().ResetData();
    EXPECT_FALSE(Achievements().achievements[0]->IsUnlocked());
    // A reset also clears the stored record, so a later start could not bring the old unlocks
    // back.
    EXPECT_EQ(vellum_test::UserFixture::Stored("AchievementDataKey"), "");
}

}  // namespace
