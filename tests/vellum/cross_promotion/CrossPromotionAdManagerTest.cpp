/*
 * Checks which app the cross-promotion manager offers next and how it learns the advertising id.
 * Each test packs a list of apps or writes raw settings, then reaches the manager through
 * Instance(), which makes its first id request as it is created. Platform, settings and id query
 * therefore have to be in place before that first access, and loops call ResetForTesting to get a
 * new manager per row. Simulated time moves only through world.Step, so the polling counts are
 * exact.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/cross_promotion/CrossPromotionAdManager.h"
#include "vellum/cross_promotion/CrossPromotionFixture.h"

namespace {

using Vellum::CrossPromotion::CrossPromotionAdManager;
using vellum_test::CrossPromotionFixture;

class CrossPromotionAdManagerTest : public CrossPromotionFixture {
protected:
    // Each call advances the shared rotation, so the titles depend on how often it was asked
    // before. A null result becomes "none", which lets an empty list be compared like the others.
    std::vector<std::string> NextTitles(int count) {
        std::vector<std::string> titles;
        for (int i = 0; i < count; ++i) {
            const auto* next = CrossPromotionAdManager::Instance().GetNextAvailableCrossPromotionAdSetting();
            titles.push_back(next ? next->AppTitleText : "none");
        }
        return titles;
    }
};

TEST_F(CrossPromotionAdManagerTest, RotatesFromTheRandomStartAndNeverOffersThisApp) {
    struct Case {
        const char* name;
        std::vector<nlohmann::ordered_json> apps;
        int start;
        std::vector<std::string> expected;
    };
    // The start index is advanced before it is used: from 2 in a list of three comes (2 + 1) % 3 =
    // 0, hence A. The app's own entry is removed first, so start 0 over the remaining A and B
    // gives index 1, hence B.
    const std::vector<Case> cases = {
        {"three apps from index 2", {Tenjin("A"), Tenjin("B"), Tenjin("C")}, 2, {"A", "B", "C", "A"}},
        {"one app, always it", {Tenjin("A")}, 0, {"A", "A", "A"}},
        {"this app's own entry is left out", {Tenjin("Own", OwnId), Tenjin("A"), Tenjin("B")}, 0, {"B", "A", "B", "A"}},
        {"only this app", {Tenjin("Own", OwnId)}, 0, {"none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossPromotionAdManager::ResetForTesting();
        Pack(c.apps, c.start);
        EXPECT_EQ(NextTitles(static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(CrossPromotionAdManagerTest, NoListOrADamagedOneOffersNothing) {
    // Three ways to have no list: no path at all, a path to a missing asset, and a list whose
    // tracking type cannot be read. None of them may throw or keep the manager from existing.
    for (const char* settings : {"{}", R"({"presetCrossPromotionAdSettings": "promo/Missing"})",
                                 R"({"presetCrossPromotionAdSettings": "promo/Broken"})"}) {
        SCOPED_TRACE(settings);
        CrossPromotionAdManager::ResetForTesting();
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the manager loads it.
        std::ofstream(Root() / "promo" / "Broken.json") << R"({"settings": [{"TrackingType": "loud"}]})";
        assets.WriteSettings("CrossPromotionAdManager", settings);
        ASSERT_TRUE(CrossPromotionAdManager::Exists());
        EXPECT_EQ(NextTitles(1), std::vector<std::string>{"none"});
    }
}

TEST_F(CrossPromotionAdManagerTest, AsksForTheAdvertisingIdEverySecondUntilTheFirstAnswer) {
    int attempts = 0;
    bool mediationUp = false;
    std::vector<std::function<void(const std::string&)>> outstanding;
    // Returning false means the request could not be made; true means that an answer will come
    // through the callback.
    CrossPromotionAdManager::SetAdvertisingIdQuery([&](std::function<void(const std::string&)> onGotId) {
        ++attempts;
        if (!mediationUp) return false;
        outstanding.push_back(std::move(onGotId));
        return true;
    });
    Pack({Tenjin("A")});
    CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
    EXPECT_EQ(attempts, 1) << "the first attempt is made at once";
    EXPECT_EQ(manager.PlatformString(), "android");
    world.Step(18, 0.125);  // 2.25 s: attempts at 1 s and 2 s
    EXPECT_EQ(attempts, 3);
    mediationUp = true;
    // Two more seconds bring the total to 4.25 s, so attempts 4 and 5 fall at 3 s and 4 s and both
    // are accepted.
    world.Step(16, 0.125);
    EXPECT_EQ(attempts, 5);
    ASSERT_EQ(outstanding.size(), 2u) << "an attempt does not wait for an earlier one";
    EXPECT_EQ(manager.AdvertisingId(), "");

    outstanding[0]("first-id");
    EXPECT_EQ(manager.AdvertisingId(), "first-id");
    // Three seconds would have allowed three more attempts.
    world.Step(24, 0.125);
    EXPECT_EQ(attempts, 5) << "the first answer ends the polling";
    outstanding[1]("");
    EXPECT_EQ(manager.AdvertisingId(), "") << "a later answer overwrites the id, empty or not";
}

TEST_F(CrossPromotionAdManagerTest, AnAnswerInsideTheFirstAttemptEndsThePolling) {
    int attempts = 0;
    CrossPromotionAdManager::SetAdvertisingIdQuery([&](std::function<void(const std::string&)> onGotId) {
        ++attempts;
        // The answer arrives before the query has returned, while the manager is still being set
        // up. It must be recorded then, or the polling would start afterwards and run on.
        onGotId("at-once");
        return true;
    });
    Pack({Tenjin("A")});
    EXPECT_EQ(CrossPromotionAdManager::Instance().AdvertisingId(), "at-once");
    world.Step(24, 0.125);
    EXPECT_EQ(attempts, 1);
}

TEST_F(CrossPromotionAdManagerTest, ThePlatformWordFollowsThePlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* word;
    };
    for (const Case& c : std::vector<Case>{{engine::RuntimePlatform::Android, "android"},
                                           {engine::RuntimePlatform::IPhonePlayer, "ios"},
                                           {engine::RuntimePlatform::LinuxPlayer, ""}}) {
        // The reset comes before the platform change so that the next Instance() builds its word
        // from the new platform. A platform without a word of its own gives an empty string.
        CrossPromotionAdManager::ResetForTesting();
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(CrossPromotionAdManager::Instance().PlatformString(), c.word);
    }
}

}  // namespace
