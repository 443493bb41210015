/*
 * Runs the real start-up call against fake platform services and reads most of its effects from
 * the log. The fixture resets process-wide state around each test, and the table tests store a
 * consent beforehand, so that the whole sequence finishes inside the one call. The tests compare
 * the order of the steps for different packed settings, repeat the call, and look at the number
 * format and the network diagnostics it leaves behind.
 */
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/bootstrap/RuntimeInitializer.h"
#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "vellum/common/TempAssets.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/UserDataManager.h"

namespace {

class RuntimeInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what earlier tests in the process left behind. It comes before the level and the
        // identifier are read, so the values put back later are those that hold after the reset.
        engine::ProcessResets::RunAll();
        previousLevel = engine::Log::Level();
        // The steps are read back from log lines, so those at debug level have to get through as
        // well.
        engine::Log::SetLevel(engine::LogLevel::Debug);
        previousId = engine::Application::identifier();
    }
    void TearDown() override {
        engine::Log::SetLevel(previousLevel);
        engine::Application::SetIdentifier(previousId);
        engine::ProcessResets::RunAll();
    }
    /// The stand-ins' lines, the end of consent, the ad manager's and the notifier's start-up lines
    /// and the analytics start, in the order they were written.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& line : log.Lines())
            if (line.text.find("(stand-in)") != std::string::npos || line.text == AnalyticsStart ||
                line.text == ConsentDone || line.text.rfind("UserDataManager.Login", 0) == 0 ||
                line.text.rfind("AdManager.InitAd", 0) == 0 ||
                line.text.rfind("AndroidLocalPushNotification.Init", 0) == 0 ||
                line.text.rfind("CrossPromotionAdManager.Init", 0) == 0)
                steps.push_back(line.text);
        return steps;
    }
    /// A launch after consent was given: the consent platform answers at once, so the whole
    /// sequence runs within the call.
    static void GiveConsentEarlier(platform::FakeServices& services) {
        Vellum::Consent::ConsentData data;
        data.ConsentToQuillmoth = Vellum::Ternary::True;
        data.SetConsentToConsentManagementPlatform(Vellum::Consent::ConsentManagementPlatformStatus::NotRequired);
        // Saved under the manager's own key, so the start-up finds it as if an earlier launch had
        // written it. Call this after the data folder of the case is set up and before
        // InitializeBeforeSceneLoad.
        Vellum::IOUtility::LocalPrefs::SaveEncryptedObject(Vellum::Consent::ConsentManager::ConsentKey, data);
        services.consentPlatform().SetAnswersAtOnce(true);
    }

    /// What the analytics manager's start writes through its log adapter.
    static constexpr const char* AnalyticsStart = "Initizalize AnalyticsServices.";
    /// What the user data's login writes on a first start.
    static constexpr const char* FirstLogin = "UserDataManager.Login: 1 login day(s), 1 in a row";
    static constexpr const char* ConsentDone = "ConsentManager.Activate: done";
    vellum_test::TempAssets assets;
    pigtest::FreshDataDir data;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::LogLevel previousLevel = engine::LogLevel::Info;
    std::string previousId;
};

TEST_F(RuntimeInitializerTest, RunsTheStepsInOrderForEachSetOfPackedSettings) {
    struct Case {
        const char* name;
        std::vector<std::string> packed;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"no optional managers",
         {},
         {ConsentDone, AnalyticsStart, FirstLogin}},
        {"every optional manager",
         {"AdManager", "ReengagementNotificationManager", "CrossPromotionAdManager"},
         {ConsentDone, "AdManager.InitAdMediation: Dummy", "AdManager.InitAdUnits: Dummy",
          AnalyticsStart,
          "AndroidLocalPushNotification.Init: registered the notification channel CHANEL_ID",
          "CrossPromotionAdManager.Init: 0 promoted apps",
          FirstLogin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own data folder, world and services and so counts as a fresh install:
        // the second case also logs login day 1 and reports a new login.
        pigtest::FreshDataDir fresh;
        engine::testing::World world;
        platform::FakeServices services;
        // Cleared once the world and the services are built, so that lines from their setup are
        // not taken for start-up steps.
        log.Clear();
        // A separate set of assets for each case, so that settings packed for one do not carry
        // over to the next.
        vellum_test::TempAssets local;
        // An empty object is enough to switch a manager on; it then runs on defaults, such as the
        // Dummy mediation and 0 promoted apps.
        for (const auto& type : c.packed) local.WriteSettings(type, "{}");
        GiveConsentEarlier(services);
        Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_TRUE(Vellum::User::UserDataManager::Instance().IsInitialized());
        EXPECT_TRUE(Vellum::RuntimeInitializer::IsNewLogin());  // a fresh install's first start
    }
}

TEST_F(RuntimeInitializerTest, RunsOncePerProcess) {
    engine::testing::World world;
    platform::FakeServices services;
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    // No consent is stored here, so the number of steps is compared rather than their content:
    // whatever the first call logged, the second must add nothing.
    const auto first = Steps().size();
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(Steps().size(), first);
}

TEST_F(RuntimeInitializerTest, NumbersUseTheInvariantFormAfterwards) {
    engine::testing::World world;
    platform::FakeServices services;
    // Takes up the locale of the environment, which may use a decimal comma, so that the start-up
    // has something to override.
    std::setlocale(LC_ALL, "");
    Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_STREQ(std::localeconv()->thousands_sep, "");
}

TEST_F(RuntimeInitializerTest, DemoPackageSwitchesOnNetworkDiagnostics) {
    const char* line =
        "PlatformUtility.ActivateNativeDebugger: NetworkSecurityPolicy.isCleartextTrafficPermitted: True";
    struct Case {
        const char* identifier;
        bool diagnostics;
    };
    // The demo name must match as a whole segment: an identifier that ends in demo or goes on with
    // demo.paint is accepted, while demonstration only shares its first letters and is not.
    const std::vector<Case> cases = {
        {"com.quillmoth.demo", true},
        {"com.quillmoth.demo.paint", true},
        {"com.quillmoth.demonstration", false},
        {"com.pigmentus.game", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        engine::testing::World world;
        platform::FakeServices services;
        log.Clear();
        engine::Application::SetIdentifier(c.identifier);
        GiveConsentEarlier(services);
        Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
        EXPECT_EQ(log.Contains(line), c.diagnostics);
    }
}

}  // namespace
