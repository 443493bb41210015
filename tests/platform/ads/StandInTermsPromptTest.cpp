// The stand-in mediation service's consent flow at its start, with the desktop's consent platform
// behind it: the terms prompt every new user accepts, the consent form that follows in GDPR
// regions, and a later start that asks nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "platform/ads/AdNetworkFixture.h"
#include "platform/ads/TermsPrompt.h"
#include "platform/consent/StandInConsentPlatform.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/store/StoreManager.h"

namespace {

using platform::ads::StandInMediationSdk;
using platform::ads::TermsPrompt;
using Vellum::Ads::Sdk::UserGeography;

constexpr const char* ConsentFormName = "ConsentForm";

class StandInTermsPrompt : public adtest::AdNetworkFixture {
protected:
    // The consent platform answers through the main thread's queue.
    StandInTermsPrompt() { Vellum::MainThreadActionContainer::Instance(); }

    void Region(const std::string& region) { services.locale().Set({"xx_" + region, "xx", region}); }

    // A start of the mediation service over the real consent platform, with the prompt on.
    void Start() {
        ads.reset();
        auto settings = Calm();
        settings.termsPromptEnabled = true;
        ads = std::make_unique<platform::ads::StandInAds>(settings, platform::ads::ConsentFlowOf(consent));
        ads->mediation().SetCallbacks(Recording());
        ads->mediation().InitializeSdk();
    }

    // A button of a visible canvas, by the canvas's and the button's names; null when none shows.
    static engine::Button* ButtonOf(const std::string& canvas, const std::string& button) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
            const auto* rect = b->gameObject()->GetComponent<engine::RectTransform>();
            if (!b->gameObject()->activeInHierarchy() || !rect || !rect->canvas()) continue;
            if (rect->canvas()->gameObject()->name() == canvas && b->gameObject()->name() == button) return b;
        }
        return nullptr;
    }
    static bool Showing(const std::string& canvas) { return ButtonOf(canvas, "Button") != nullptr; }

    // Frames of 1/10 s until `done` holds; the consent platform answers from its own thread, so
    // each frame also gives that thread a moment.
    bool StepUntil(const std::function<bool()>& done, int frames = 100) {
        for (int i = 0; i < frames && !done(); ++i) {
            Advance(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::shared_ptr<platform::consent::StandInConsentPlatform> consent =
        std::make_shared<platform::consent::StandInConsentPlatform>();
};

struct RegionCase {
    const char* region;
    bool consentForm;  // consent is required there: the platform's form follows the prompt
    UserGeography geography;
};
const RegionCase Regions[] = {{"US", false, UserGeography::Other},
                              {"JP", false, UserGeography::Other},
                              {"DE", true, UserGeography::Gdpr}};

TEST_F(StandInTermsPrompt, EveryNewUserAcceptsTheTermsBeforeTheStartAndGdprRegionsThenGetTheForm) {
    for (const RegionCase& c : Regions) {
        SCOPED_TRACE(c.region);
        engine::PlayerPrefs::DeleteAll();
        rec.Clear();
        Region(c.region);
        Start();
        ASSERT_TRUE(StepUntil([] { return Showing(TermsPrompt::Name); }));
        Advance(60.0);
        EXPECT_EQ(rec.Count("Initialized"), 0) << "the start waits for the player";
        EXPECT_FALSE(Showing(ConsentFormName)) << "one question at a time: the terms first";

        Press(ButtonOf(TermsPrompt::Name, "Button"));
        world.Step(2);
        EXPECT_FALSE(Showing(TermsPrompt::Name));
        if (c.consentForm) {
            ASSERT_TRUE(StepUntil([] { return Showing(ConsentFormName); }));
            Advance(5.0);
            EXPECT_EQ(rec.Count("Initialized"), 0) << "nor before the consent form is answered";
            Press(ButtonOf(ConsentFormName, "Button"));
        }
        ASSERT_TRUE(StepUntil([this] { return rec.Count("Initialized") == 1; }));
        EXPECT_FALSE(Showing(ConsentFormName));
        EXPECT_EQ(rec.Events().back(), "Initialized:" + std::string(c.region) + ":" +
                                           std::to_string(static_cast<int>(c.geography)));
    }
}

TEST_F(StandInTermsPrompt, ALaterStartAsksNothing) {
    for (const RegionCase& c : Regions) {
        SCOPED_TRACE(c.region);
        engine::PlayerPrefs::DeleteAll();
        rec.Clear();
        Region(c.region);
        Start();
        ASSERT_TRUE(StepUntil([] { return Showing(TermsPrompt::Name); }));
        Press(ButtonOf(TermsPrompt::Name, "Button"));
        if (c.consentForm) {
            ASSERT_TRUE(StepUntil([] { return Showing(ConsentFormName); }));
            Press(ButtonOf(ConsentFormName, "Button"));
        }
        ASSERT_TRUE(StepUntil([this] { return rec.Count("Initialized") == 1; }));

        // The next launch: a new service over the same preferences.
        rec.Clear();
        Start();
        ASSERT_TRUE(StepUntil([this] { return rec.Count("Initialized") == 1; }, 30));
        EXPECT_FALSE(Showing(TermsPrompt::Name));
        EXPECT_FALSE(Showing(ConsentFormName));
    }
}

TEST_F(StandInTermsPrompt, LinksOpenTheGamesOwnPagesAndShowTheirAddresses) {
    Region("US");
    Start();
    ASSERT_TRUE(StepUntil([] { return Showing(TermsPrompt::Name); }));
    const auto& store = Vellum::Store::StoreManager::Instance();
    for (const auto& [link, url] : {std::pair{"TermsLink", store.termsOfServiceUrl},
                                    std::pair{"PrivacyLink", store.privacyPolicyUrl}}) {
        SCOPED_TRACE(link);
        engine::Button* button = ButtonOf(TermsPrompt::Name, link);
        ASSERT_NE(button, nullptr);
        std::string shown;
        for (auto* text : button->gameObject()->GetComponentsInChildren<engine::UIText>()) shown += text->text() + "\n";
        EXPECT_NE(shown.find(url), std::string::npos) << shown;
        Press(button);
        world.Step();
        ASSERT_FALSE(services.urls().opened().empty());
        EXPECT_EQ(services.urls().opened().back(), url);
    }
    EXPECT_TRUE(Showing(TermsPrompt::Name)) << "reading a page answers nothing";
    EXPECT_EQ(rec.Count("Initialized"), 0);
    EXPECT_NE(engine::PlayerPrefs::GetInt(StandInMediationSdk::TermsAcceptedKey, 0), 1);
}

}  // namespace
