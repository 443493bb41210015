// The outside pages (their links, the ad manager's skip flag), the application icon and the
// start-up check that forces an update below the remote minimum version.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/UIImage.h"
#include "vellum/ads/AdManager.h"
#include "vellum/remote_config/RemoteConfigManager.h"
#include "vellum/store/AppIconImage.h"
#include "vellum/store/StoreFixture.h"
#include "vellum/store/StoreManager.h"

namespace {

using Vellum::Store::StoreManager;

// Checks outside links, version comparison, the forced update and the icon component against fake
// services. Page calls end in the recorded URL opener, where the exact link can be compared. The
// update check runs over several frames: it asks for remote values, waits for the fetch to be
// answered, compares versions and may raise a dialog whose button leads back to the store page.
// Shared state such as the ad flag, the log and the open dialogs is reset between table rows.
class StoreManagerTest : public store_test::StoreFixture, public ::testing::Test {};

TEST_F(StoreManagerTest, EveryPageOpensItsLinkAndSkipsTheNextAppOpenAd) {
    // Gives the ad manager a settings asset, even if an empty one. The test below writes none and
    // expects that no manager is made.
    WriteSettings("AdManager", "{}");
    // The ampersand and hash would break a link if left raw, so the package identifier has to be
    // encoded as %26 and %23. The fixture puts the real identifier back afterwards.
    engine::Application::SetIdentifier("com.pig&paint#2");
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string link;
    };
    // Text is encoded byte by byte as UTF-8, so é becomes the two bytes %C3%A9, and a space
    // becomes %20, not a plus sign.
    const std::vector<Case> cases = {
        {"terms", &StoreManager::OpenTermsOfService, "https://pigmentus.example.com/terms"},
        {"privacy", &StoreManager::OpenPrivacyPolicy, "https://pigmentus.example.com/privacy"},
        {"store", [] { StoreManager::Instance().OpenStorePage(); }, "market://details?id=com.pig%26paint%232"},
        {"review", [] { StoreManager::Instance().OpenReviewPage(); }, "market://details?id=com.pig%26paint%232"},
        {"mail", [] { StoreManager::OpenMailer("a=b é", "#1 & 2"); },
         "mailto:feedback+com.pig%26paint%232@pigmentus.example.com?subject=a%3Db%20%C3%A9&body=%231%20%26%202"},
    };
    auto& ads = Vellum::Ads::AdManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lowered for each row, so that a true value below comes from this page and not from the
        // one before.
        ads.SetSkipsAppOpenAdsOnce(false);
        // The list of opened links grows over the whole loop, so each row checks that it added
        // exactly one.
        const std::size_t before = services.urls().opened().size();
        c.open();
        ASSERT_EQ(services.urls().opened().size(), before + 1);
        EXPECT_EQ(services.urls().opened().back(), c.link);
        EXPECT_TRUE(ads.SkipsAppOpenAdsOnce());
    }
}

TEST_F(StoreManagerTest, WithoutAdsAPageOpensAndNoAdManagerIsMade) {
    StoreManager::OpenPrivacyPolicy();
    EXPECT_EQ(services.urls().opened().size(), 1u);
    // Asks whether a manager exists without calling Instance(), which the test above uses to
    // obtain one.
    EXPECT_FALSE(Vellum::Ads::AdManager::IsInstantiated());
}

TEST_F(StoreManagerTest, InstalledVersionIsComparedPartByPartWithAMissingPartLowest) {
    struct Case {
        const char* installed;
        const char* minimum;
        bool older;
    };
    // Parts compare as numbers, so 1.10 is above 1.9. A missing part ranks below 0: "1.2" is older
    // than "1.2.0", but not the other way round. Text that is not a version, on either side, never
    // makes the installed one older; "3" alone is such a text, or 1.2.9 would count as older than
    // it.
    const std::vector<Case> cases = {
        {"1.2.9", "1.3", true}, {"1.2.0", "1.2", false},       {"1.2", "1.2.0", true},   {"1.3", "1.3", false},
        {"1.10", "1.9", false}, {"2.0.0.1", "2.0.0.2", true},  {"1.2.9", "", false},     {"1.2.9", "1.3 beta", false},
        {"1.2.9", "3", false},  {"1.2.9", "1.2.3.4.5", false}, {"1.2.9", "-1.3", false}, {"dev", "1.3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoreManager::IsOlderThanMinimum(c.installed, c.minimum), c.older)
            << c.installed << " against " << c.minimum;
}

// Adds the start-up check to the store fixture. Check() plays one launch up to the point where the
// dialog would be up, and the tests then look at the dialog and the log.
class MinAppVersionTest : public StoreManagerTest {
protected:
    MinAppVersionTest() {
        // What the start-up sequence wires: the update dialog's button opens the store page.
        Vellum::UI::TopDialogsManager::Instance().SetPageOpener(
            [](Vellum::UI::OutsidePage) { StoreManager::Instance().OpenStorePage(); });
    }
    /// The check as at start-up, answered by a fetch with this minimum (none: the fetch fails).
    /// With scene, a scene loads before the next frame, as the first one does at start-up.
    void Check(const char* installed, const char* minimum, bool development = false, bool scene = false) {
        // Version and build kind are set before the check starts, as both influence its outcome.
        engine::Application::SetVersion(installed);
        engine::Application::SetDebugBuild(development);
        const int before = services.remoteConfig().FetchCount();
        StoreManager::Instance().CheckMinAppVersion();
        EXPECT_EQ(services.remoteConfig().FetchCount(), before) << "the fetch waits for the next frame";
        // The scene loads between the request and the frame that starts the fetch, so a pending
        // check has to survive a scene change.
        if (scene) {
            engine::SceneManager::RegisterScene("Main", [] {});
            world.engine().LoadSceneImmediately("Main");
        }
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(world.StepUntil([&] { return services.remoteConfig().PendingFetchCount() == 1; }, 5));
        // An empty minimum is still a successful fetch, with a value that asks for nothing. A null
        // one is a fetch that fails.
        if (minimum)
            services.remoteConfig().CompleteFetches({{StoreManager::ForcedMinAppVersionKey, minimum}});
        else
            services.remoteConfig().FailFetches(Vellum::RemoteConfig::TaskStatus::Faulted);
        // Gives the answer some frames to travel from the fetch to the dialog before the caller
        // looks.
        world.Step(10);
    }
    bool UpdateDialogUp() { return Up(dialogs().iconDialog); }
    engine::LogCapture log{engine::LogLevel::Info};
};

TEST_F(MinAppVersionTest, AnOlderReleaseGetsAnUpdateDialogThatOnlyOpensTheStore) {
    Check("1.2.9", "1.3", false, true);
    ASSERT_TRUE(UpdateDialogUp());
    EXPECT_TRUE(log.Contains("CheckMinAppVersion: current: 1.2.9, min: 1.3"));

    // The same tap closes the rating dialog, so this shows that the update dialog treats the
    // backdrop differently.
    TapBackdrop();
    EXPECT_TRUE(UpdateDialogUp()) << "it cannot be closed";
    TapOn(*dialogs().iconDialogButton->gameObject());
    EXPECT_EQ(services.urls().opened(), (std::vector<std::string>{"market://details?id=com.pigmentus.game"}));
    EXPECT_TRUE(UpdateDialogUp()) << "the store page leaves it up";
}

TEST_F(MinAppVersionTest, NoDialogWhenNotOlderInADevelopmentRunOrWithoutActiveValues) {
    struct Case {
        const char* name;
        const char* installed;
        const char* minimum;  // null: the fetch fails
        bool development;
        const char* line;  // expected in the log, or null
    };
    // The development row uses the same versions that bring up the dialog in a release, 1.2.9
    // against 1.3, and expects a log line in its place. The failed fetch has to end before any
    // comparison is logged.
    const std::vector<Case> cases = {
        {"same version, one part more", "1.2.0", "1.2", false, "CheckMinAppVersion: current: 1.2.0, min: 1.2"},
        {"no minimum", "1.2.9", "", false, "CheckMinAppVersion: current: 1.2.9, min: "},
        {"not a version", "1.2.9", "1.3 beta", false, "is not a version"},
        {"development run", "1.2.9", "1.3", true, "ビルドではアプリ更新のダイアログが表示されます"},
        {"fetch failed", "1.2.9", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every launch fetches anew.
        Vellum::RemoteConfig::RemoteConfigManager::ResetForTesting();
        dialogs().HideAll();
        // Without this, a line from an earlier row could satisfy this one, and the failed-fetch
        // row would find comparison lines that are not its own.
        log.Clear();
        Check(c.installed, c.minimum, c.development);
        EXPECT_FALSE(UpdateDialogUp());
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        } else {
            EXPECT_FALSE(log.Contains("CheckMinAppVersion"));
        }
    }
}

TEST_F(StoreManagerTest, AppIconImageShowsTheProjectsIconInItsOwnOrTheGivenImage) {
    const auto icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    // Set before the components exist, as they take the icon when they wake and no frame is
    // stepped here.
    StoreManager::Instance().appIconSprite = icon;
    engine::GameObject* own = engine::GameObject::Create("Own");
    auto* ownImage = own->AddComponent<engine::UIImage>();
    own->AddComponent<Vellum::Store::AppIconImage>();
    EXPECT_EQ(ownImage->sprite(), icon);

    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* targetImage = target->AddComponent<engine::UIImage>();
    // Holder has no image of its own, so the icon can only reach the one it is given.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);  // set up before it wakes
    holder->AddComponent<Vellum::Store::AppIconImage>()->image = targetImage;
    holder->SetActive(true);
    EXPECT_EQ(targetImage->sprite(), icon);
}

}  // namespace
