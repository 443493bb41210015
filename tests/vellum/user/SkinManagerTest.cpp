// The framework skins of the example asset: availability follows their achievements, one skin
// per part is selected, and the choice survives a restart.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "UserFixture.h"
#include "vellum/user/AchievementManager.h"
#include "vellum/user/SkinManager.h"
#include "vellum/user/UserDataManager.h"
#include "vellum/user/achievement_system/Achievement.h"

namespace {

using Vellum::User::Skin;
using Vellum::User::SkinManager;

class SkinManagerTest : public ::testing::Test {
protected:
    SkinManager& Skins() { return SkinManager::Instance(); }
    // Takes for granted that the part exists and the index is in range, as neither is checked. The
    // skin still belongs to its group, so the tests ask for it again after a restart.
    Skin* SkinOf(const std::string& part, std::size_t index) { return Skins().GetSkinGroup(part)->Skins[index].get(); }
    // Compares by name, which makes a failed expectation readable where raw pointers would not be.
    // The pointers must not be null.
    std::vector<std::string> Names(const std::vector<Skin*>& skins) {
        std::vector<std::string> names;
        for (const Skin* s : skins) names.push_back(s->FullName);
        return names;
    }

    // The assets path has to be set before the fixture starts, and is put back only after the
    // fixture is gone, as members are destroyed in reverse order.
    vellum_test::ExampleSettings assets;
    vellum_test::UserFixture fixture;
};

TEST_F(SkinManagerTest, SkinsAreNamedAfterTheirPartAndLockedAsAuthored) {
    struct Case {
        const char* part;
        std::size_t index;
        const char* fullName;
        bool available;
    };
    const Case cases[] = {
        {"brush", 0, "brush/brush_plain", true}, {"brush", 1, "brush/brush_gold", false},
        {"brush", 2, "brush/brush_combo", false}, {"frame", 0, "frame/frame_wood", true},
        {"frame", 1, "frame/frame_star", false},
        {"frame", 2, "frame/NULL", false},  // refers to no achievement: locked, not free
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullName);
        const Skin* skin = SkinOf(c.part, c.index);
        EXPECT_EQ(skin->FullName, c.fullName);
        EXPECT_EQ(skin->IsAvailable(), c.available);
        // On a fresh start no skin has been used, so new and available coincide. They part once a
        // skin is selected.
        EXPECT_EQ(skin->IsNew(), c.available);
    }
    // The part is what stands before the slash in the full name.
    EXPECT_EQ(Skin::GetPart("brush/brush_gold"), "brush");
    // Only brush_plain of the three brushes is available yet.
    EXPECT_EQ(Skins().GetSkinGroup("brush")->GetAvailableRatioText(), "1/3");
    EXPECT_EQ(SkinOf("brush", 2)->GetAchievementText(), "Complete 5 Combo in a game");
    EXPECT_EQ(Skins().GetSelectedSkin("frame"), SkinOf("frame", 0));  // the first default one
    // A part without a group gives null, whereas a known part without a selection falls back to
    // its default skin.
    EXPECT_EQ(Skins().GetSelectedSkin("hat"), nullptr);
    // The lookup runs the other way here, from an achievement to the skins locked behind it.
    const auto* gold = Vellum::User::AchievementManager::Instance().FindByKey("ShopItem_golden_brush_gem_3").get();
    EXPECT_EQ(Names(Skins().GetSkinsWithAchievement(gold)), std::vector<std::string>{"brush/brush_gold"});
}

TEST_F(SkinManagerTest, SelectingDeselectsTheGroupsOthersAndAnnouncesTheChangeOnce) {
    auto& user = Vellum::User::UserDataManager::Instance();
    int changes = 0;
    Skins().onChangeSkin.Add([&](Skin&) { ++changes; });
    EXPECT_FALSE(Skins().SelectSkin(SkinOf("brush", 2)));  // still locked
    EXPECT_FALSE(Skins().SelectSkin(nullptr));
    // A best Combo of 5 just meets the target of 5, which unlocks the achievement and with it the
    // third brush.
    user.RegisterParameter("Combo", 5, Vellum::User::BestIs::Highest);
    ASSERT_TRUE(SkinOf("brush", 2)->IsNew());
    EXPECT_TRUE(Skins().ContainsNew());

    EXPECT_TRUE(Skins().SelectSkin(SkinOf("brush", 0)));
    // The wood frame was already returned as the default, but that is no selection: choosing it
    // for the first time is announced like any other change.
    EXPECT_TRUE(Skins().SelectSkin(SkinOf("frame", 0)));
    EXPECT_TRUE(Skins().SelectSkin(SkinOf("brush", 2)));
    EXPECT_TRUE(Skins().SelectSkin(SkinOf("brush", 2)));  // already selected: no second announcement
    EXPECT_FALSE(SkinOf("brush", 0)->IsSelected);
    EXPECT_TRUE(SkinOf("frame", 0)->IsSelected);  // another part is left alone
    EXPECT_EQ(Skins().GetSelectedSkin("brush"), SkinOf("brush", 2));
    // Four calls succeed, but the last one picks the skin that is already selected, so three
    // changes are counted here and in the analytics.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(fixture.recorder->CountOf("skin_change"), 3);
    EXPECT_EQ(fixture.recorder->RecordedEvents().back().parameters["skin_id"], "brush/brush_combo");
    // Selecting a skin marks it as used, and a used skin is no longer new.
    EXPECT_FALSE(SkinOf("brush", 2)->IsNew());

    fixture.Restart();
    EXPECT_EQ(Skins().GetSelectedSkin("brush")->FullName, "brush/brush_combo");
    // Used and selected are kept apart: the plain brush lost its selection to the combo brush but
    // still counts as used after the restart.
    EXPECT_TRUE(SkinOf("brush", 0)->IsUsed);
    EXPECT_FALSE(SkinOf("brush", 0)->IsSelected);
    EXPECT_EQ(Skins().Data().Selected, (std::vector<std::string>{"brush/brush_combo", "frame/frame_wood"}));
}

TEST_F(SkinManagerTest, AWrappedAchievementOfTheSecondSystemUnlocksItsSkin) {
    Skin* star = SkinOf("frame", 1);
    // The condition holds from the beginning, but connecting the achievement does not try it. The
    // skin stays locked until Achieve() is called.
    auto inner = std::make_shared<Vellum::User::AchievementSystem::Achievement>("stars", "", "Find the stars",
                                                                                  [] { return true; });
    Skins().TryConnectAchievementAndSkin(*star, inner);
    EXPECT_EQ(star->GetAchievementText(), "Find the stars");
    EXPECT_FALSE(star->IsAvailable());
    inner->Achieve();
    EXPECT_TRUE(star->IsAvailable());
    // This skin is already tied to the shop item of the asset, and the attempt to connect it
    // throws.
    EXPECT_THROW(Skins().TryConnectAchievementAndSkin(*SkinOf("brush", 1), inner), std::invalid_argument);
}

TEST_F(SkinManagerTest, SelectorNeedsATemplate) {
    // No template is set in this test, so there is nothing to show and null comes back.
    EXPECT_EQ(Skins().ShowSelector(), nullptr);
    EXPECT_EQ(Skins().GetSelector(), nullptr);
    // Carries no expectation: the call only has to return although no selector exists.
    Skins().HideSelector();
}

}  // namespace
