// The first launches through the real start-up sequence: consent comes first, and the ad
// mediation and analytics start only once it has finished; a second launch asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "vellum/ads/ScriptedAdSdks.h"
#include "vellum/bootstrap/RuntimeInitializer.h"
#include "vellum/common/TempAssets.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/consent/ConsentMediation.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/ui/TopDialogsManager.h"

namespace {

using Vellum::Ternary;
using CmpStatus = Vellum::Consent::ConsentManagementPlatformStatus;
using SdkStatus = Vellum::Consent::IConsentPlatform::Status;

// Searched for in the captured log, so it has to match the text the start-up writes letter for
// letter.
constexpr const char* AnalyticsStart = "Initizalize AnalyticsServices.";
// Only the beginning of the line; the name of the mediation follows, so the check holds whichever
// one starts.
constexpr const char* MediationStart = "AdManager.InitAdMediation: ";

// One launch of the game on a data folder that outlives it, with scripted outside services and
// the ad manager's settings packed.
class Launch {
public:
    // The folder belongs to the caller and the region only sets the locale, so two launches on one
    // folder act as the same installation started twice.
    explicit Launch(const std::string& folder, const std::string& region) : world({1080, 1920, false}) {
        engine::Application::SetPersistentDataPath(folder);
        // The store is opened on the given folder before Start, because the consent saved by an
        // earlier launch is read from there.
        engine::PlayerPrefs::Open(folder + "/prefs.json");
        // With the ad manager's settings packed, a mediation start can show up in the log; an
        // empty object is enough for that.
        assets.WriteSettings("AdManager", "{}");
        std::filesystem::create_directories(engine::Application::assetsPath() + "/text");
        std::filesystem::copy_file(std::string(PIG_SOURCE_DIR) + "/assets/text/VellumCommon_Localization.tsv",
                                   engine::Application::assetsPath() + "/text/VellumCommon_Localization.tsv",
                                   std::filesystem::copy_options::overwrite_existing);
        services.locale().Set({"en_" + region, "en", region});
        previousLevel = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Debug);
    }
    ~Launch() {
        // Writes the preferences out to the folder; a second launch depends on finding the consent
        // there.
        engine::PlayerPrefs::Save();
        engine::Log::SetLevel(previousLevel);
    }
    void Start() {
        Vellum::RuntimeInitializer::InitializeBeforeSceneLoad();
        // Two frames give the dialogs and callbacks that the start-up set going a chance to appear
        // before the test looks.
        world.Step(2);
    }
    bool Logged(const char* text) const { return log.Contains(text); }
    Vellum::UI::TopDialogs& dialogs() { return *Vellum::UI::TopDialogsManager::Instance().dialogs; }
    // A reference that is not set counts as not up, so a test can ask about a dialog before it
    // exists.
    static bool Up(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    // The shared background stands for whichever dialog is showing, so one check covers the
    // pre-dialog, the framework dialog and the waiting indicator.
    bool AnyDialogUp() { return Up(dialogs().background); }
    void Press(engine::Button& button) {
        // Presses by a tap on the screen at the button's centre instead of calling its handler:
        // with x 100 and width 200 the tap lands at x 200.
        const engine::Rect r = button.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        world.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        world.Step(2);
    }
    Vellum::Consent::ConsentData Stored() {
        // Reads what was saved, not what the manager holds in memory. With nothing stored it gives
        // a default ConsentData, so a missing consent shows up as default values.
        return Vellum::IOUtility::LocalPrefs::LoadEncryptedObject<Vellum::Consent::ConsentData>("consent").value_or(
            Vellum::Consent::ConsentData{});
    }

    // Members are built in this order and destroyed in reverse, so the assets outlive the world
    // and the services, and the destructor's body still finds all of them alive.
    vellum_test::TempAssets assets;
    engine::testing::World world;
    platform::FakeServices services;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::LogLevel previousLevel = engine::LogLevel::Info;
};

class FirstLaunch : public ::testing::Test {
protected:
    FirstLaunch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pig-launch-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's writable buffer,
        // and creates a folder of its own for each test. It returns null on failure, and folder
        // then stays empty.
        if (char* made = mkdtemp(pattern.data())) folder = made;
    }
    ~FirstLaunch() override {
        // With an error code remove_all reports a failed removal through ec instead of throwing
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The same folder started again: nothing is asked and everything starts at once.
    void ExpectSecondLaunchAsksNothing(const std::string& region) {
        // The first Launch must be gone by now, since its destructor saves the preferences read
        // here; the callers therefore keep it in an inner block.
        Launch again(folder, region);
        again.services.consentPlatform().SetStatus(SdkStatus::Obtained, SdkStatus::Obtained);
        again.services.consentPlatform().SetAnswersAtOnce(true);
        again.Start();
        EXPECT_FALSE(again.AnyDialogUp());
        EXPECT_TRUE(again.Logged(MediationStart));
        EXPECT_TRUE(again.Logged(AnalyticsStart));
    }
    std::string folder;
};

TEST_F(FirstLaunch, InTheGdprRegionThePreDialogAndTheFormComeBeforeAdsAndAnalytics) {
    {
        Launch first(folder, "DE");
        // The platform reports Required at first and Obtained once the form is done; the second is
        // what the stored consent shows at the end.
        first.services.consentPlatform().SetStatus(SdkStatus::Required, SdkStatus::Obtained);
        first.Start();
        // The consent update is still unanswered, so the start-up waits behind the indicator until
        // AnswerUpdate is called.
        EXPECT_TRUE(Launch::Up(first.dialogs().indicatior));
        first.services.consentPlatform().AnswerUpdate(std::nullopt, true);
        first.world.Step(2);
        ASSERT_TRUE(Launch::Up(first.dialogs().preCMP));
        EXPECT_FALSE(first.Logged(MediationStart));
        EXPECT_FALSE(first.Logged(AnalyticsStart));
        first.Press(*first.dialogs().preCMPButton);
        EXPECT_FALSE(first.Logged(AnalyticsStart));  // the form is still up
        // Closing the form is what ends the consent step: mediation and analytics, both absent
        // from the log until now, start within the next two frames.
        first.services.consentPlatform().DismissForm();
        first.world.Step(2);
        EXPECT_FALSE(first.AnyDialogUp());
        EXPECT_TRUE(first.Logged(MediationStart));
        EXPECT_TRUE(first.Logged(AnalyticsStart));
        const auto stored = first.Stored();
        EXPECT_EQ(stored.ConsentToQuillmoth, Ternary::True);
        EXPECT_EQ(stored.GetConsentToConsentManagementPlatform(), CmpStatus::Obtained);
        EXPECT_FALSE(stored.DateOfConsentToConsentManagementPlatformString.empty());
    }
    ExpectSecondLaunchAsksNothing("DE");
}

TEST_F(FirstLaunch, OutsideTheGdprRegionOnlyTheFrameworkDialogIsShown) {
    {
        Launch first(folder, "US");
        first.services.consentPlatform().SetStatus(SdkStatus::NotRequired, SdkStatus::NotRequired);
        // The platform answers inside the call that no consent is required there, so Start already
        // gets as far as the framework dialog.
        first.services.consentPlatform().SetAnswersAtOnce(true);
        first.Start();
        ASSERT_TRUE(Launch::Up(first.dialogs().iconDialog));
        EXPECT_FALSE(Launch::Up(first.dialogs().preCMP));
        first.world.Step(60);  // waiting does not start anything
        EXPECT_FALSE(first.Logged(AnalyticsStart));
        // The legal links open their pages through the store layer and the platform's opener.
        auto& label = *first.dialogs().iconDialogDescriptionLabel;
        ASSERT_EQ(label.spans().size(), 2u);
        // Takes the first box of the second link; at would throw for a link without a box instead
        // of letting the tap go astray.
        const engine::Rect box = label.spans()[1].BoundingBoxes.at(0);
        // The box is given in the label's own coordinates, so its centre is converted to screen
        // coordinates before the tap.
        first.world.Tap(label.rectTransform()->frame().ToScreen({box.x + box.width / 2, box.y + box.height / 2}));
        first.world.Step();
        EXPECT_EQ(first.services.urls().opened(), (std::vector<std::string>{"https://pigmentus.example.com/privacy"}));
        // Following a link is not an answer: the dialog stays up until its button is pressed.
        EXPECT_TRUE(Launch::Up(first.dialogs().iconDialog));
        first.Press(*first.dialogs().iconDialogButton);
        EXPECT_TRUE(first.Logged(MediationStart));
        EXPECT_TRUE(first.Logged(AnalyticsStart));
        EXPECT_EQ(first.Stored().ConsentToQuillmoth, Ternary::True);
        EXPECT_EQ(first.Stored().GetConsentToConsentManagementPlatform(), CmpStatus::NotRequired);
    }
    ExpectSecondLaunchAsksNothing("US");
}

TEST_F(FirstLaunch, AFailedMediationStartFallsBackToTheFrameworkDialog) {
    Launch first(folder, "FR");
    // Current() gives a reference, so the two functions assigned below take the place of the
    // mediation's part in the consent step. They have to be set before Start, which calls them.
    auto& seam = Vellum::Consent::ConsentMediation::Current();
    int starts = 0;
    seam.usesConsentFlow = [] { return true; };
    seam.initAdMediation = [&](std::function<void(bool, CmpStatus)> started) {
        ++starts;
        // Reports the failure from within the call, so the framework dialog is already up when
        // Start returns.
        started(false, CmpStatus::Undefined);
    };
    first.Start();
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(Launch::Up(first.dialogs().iconDialog));
    // The failed start leads straight to the framework dialog; the consent platform is not asked,
    // even for this region.
    EXPECT_EQ(first.services.consentPlatform().updates(), 0);
    EXPECT_FALSE(first.Logged(AnalyticsStart));
    first.Press(*first.dialogs().iconDialogButton);
    EXPECT_TRUE(first.Logged(AnalyticsStart));
    EXPECT_EQ(first.Stored().ConsentToQuillmoth, Ternary::True);
    // Pressing the button gives the framework's own consent, while the platform's status stays
    // Undefined, as the failed start reported it.
    EXPECT_EQ(first.Stored().GetConsentToConsentManagementPlatform(), CmpStatus::Undefined);
}

// With the mediation service's own ids packed, its start is the consent step: nothing of ours is
// asked, the status comes from its geography, and it is told the user consented and not to sell.
TEST_F(FirstLaunch, ThroughTheMediationServiceItsStartGivesConsentAndTellsItThePrivacyFlags) {
    Launch first(folder, "DE");
    // Replaces the empty settings packed by the constructor, which has to happen before Start for
    // these ids to count.
    first.assets.WriteSettings(
        "AdManager", R"({"adIds": [{"type": 10, "platform": "Android", "bannerId": "bn", "interstitialId": "iv",
                          "rewardedVideoId": "rv"}]})");
    vellum_test::ScriptedAdSdks sdks;
    sdks.mediation->SetConfiguration({true, "DE", vellum_test::Sdk::UserGeography::Gdpr});
    first.Start();
    EXPECT_TRUE(Launch::Up(first.dialogs().indicatior));
    // The service has been asked to start but has not answered, so the indicator stays up and
    // analytics must wait.
    EXPECT_EQ(sdks.mediation->CountOf("InitializeSdk"), 1);
    EXPECT_FALSE(first.Logged(AnalyticsStart));
    // The start is reported from a thread of its own. Joining it ensures that the report has been
    // made before the frames that follow, in which the main thread acts on it.
    std::thread([&] { sdks.mediation->Start(); }).join();
    first.world.Step(4);
    EXPECT_FALSE(first.AnyDialogUp());
    EXPECT_EQ(first.services.consentPlatform().updates(), 0);
    EXPECT_TRUE(first.Logged(AnalyticsStart));
    const auto stored = first.Stored();
    EXPECT_EQ(stored.ConsentToQuillmoth, Ternary::True);
    EXPECT_EQ(stored.GetConsentToConsentManagementPlatform(), CmpStatus::Obtained);
    EXPECT_EQ(sdks.mediation->CountOf("SetHasUserConsent true"), 1);
    EXPECT_EQ(sdks.mediation->CountOf("SetDoNotSell false"), 1);
}

}  // namespace
