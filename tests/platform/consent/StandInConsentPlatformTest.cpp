// The desktop's consent platform: region-driven status, its form answered like a player, the IAB
// strings it leaves, and its reset.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "platform/consent/StandInConsentPlatform.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/consent/UserPrivacy.h"

namespace {

using platform::consent::StandInConsentPlatform;
using Status = Vellum::Consent::IConsentPlatform::Status;

// The constructor body runs after the members are built, so the main thread's queue is first asked
// for when a world already exists.
class StandInConsent : public ::testing::Test {
protected:
    // The main thread's queue the form is made from (the consent manager makes it at activation).
    StandInConsent() { Vellum::MainThreadActionContainer::Instance(); }
    // Builds the id, language and region of the locale from one code: "US" gives "xx_US", "xx" and
    // "US". The language is the same in every test, so a different result comes from the region.
    void Region(const char* region) { services.locale().Set({std::string("xx_") + region, "xx", region}); }
    // Runs the update; returns whether its answer came from another thread.
    bool Update() {
        // The callback writes otherThread before answered, so once the wait below sees answered as
        // true, the other value is settled too. Both are locals captured by reference, and the
        // wait keeps them alive until the callback has used them. No frame is stepped meanwhile,
        // so the answer must come without one.
        std::atomic<bool> answered{false}, otherThread{false};
        const auto main = std::this_thread::get_id();
        sdk.RequestConsentInfoUpdate(false, [&](auto error) {
            EXPECT_FALSE(error);
            otherThread = std::this_thread::get_id() != main;
            answered = true;
        });
        while (!answered) std::this_thread::yield();
        return otherThread;
    }
    // Shows the form and presses one of its answers.
    void AnswerForm(const char* button) {
        // The callback may run only once an answer has been pressed: the flag must still be false
        // after a frame with the form up, and true after the press.
        bool dismissed = false;
        sdk.LoadAndShowConsentFormIfRequired([&](auto error) {
            EXPECT_FALSE(error);
            dismissed = true;
        });
        world.Step();
        EXPECT_FALSE(dismissed);
        PressFormButton(button);
        EXPECT_TRUE(dismissed);
    }
    // Taps one of the form's answers like a player.
    void PressFormButton(const char* button) {
        // The form is known only by the name of its button's game object. If that is not found,
        // the ASSERT leaves just this helper, and the calling test carries on with its own checks.
        engine::GameObject* form = nullptr;
        for (auto* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == button) form = b->gameObject();
        ASSERT_NE(form, nullptr);
        // Aims at the middle of the button: a rectangle with x 100 and width 40 is tapped at x
        // 120.
        const engine::Rect r = form->GetComponent<engine::RectTransform>()->ScreenRect();
        world.Tap({r.x + r.width / 2, r.y + r.height / 2});
        world.Step(2);
    }

    // Members go in reverse order, so the platform and the services are destroyed while the world
    // still exists.
    engine::testing::World world;
    platform::FakeServices services;
    StandInConsentPlatform sdk;
};

TEST_F(StandInConsent, OutsideTheGdprRegionNothingIsRequiredAndNoFormShows) {
    Region("US");
    // Choosing a region decides nothing by itself; the status stays Unknown until an update has
    // answered.
    EXPECT_EQ(sdk.GetConsentStatus(), Status::Unknown);
    EXPECT_TRUE(Update());
    EXPECT_EQ(sdk.GetConsentStatus(), Status::NotRequired);
    // The default of -1 tells a missing key from a stored 0, which here means that the GDPR does
    // not apply.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IABTCF_gdprApplies", -1), 0);
    bool dismissed = false;
    // The callback must come even with no form to show, or a caller waiting for the dismissal
    // would never go on.
    sdk.LoadAndShowConsentFormIfRequired([&](auto) { dismissed = true; });
    world.Step();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(engine::FindObjectOfType<engine::Button>());
}

TEST_F(StandInConsent, InTheGdprRegionTheAnswerWritesStringsThatReadBack) {
    Region("DE");
    Update();
    EXPECT_EQ(sdk.GetConsentStatus(), Status::Required);
    AnswerForm("Button");
    EXPECT_EQ(sdk.GetConsentStatus(), Status::Obtained);
    EXPECT_EQ(Vellum::Consent::UserPrivacy::GdprApplies(), Vellum::Ternary::True);
    EXPECT_EQ(Vellum::Consent::UserPrivacy::ACString(), "2~89.1301.2878.3214.3234~dv.");
    EXPECT_EQ(Vellum::Consent::UserPrivacy::TCString().substr(0, 1), "C");  // version 2 starts "C"
    // Asks for two networks at once; the result holds one answer for each.
    const auto answers = Vellum::Consent::UserPrivacy::IsConsentedWithACString(
        {Vellum::Ads::AdNetwork::AppLovin, Vellum::Ads::AdNetwork::Facebook});
    EXPECT_EQ(answers, (std::vector<Vellum::Ternary>{Vellum::Ternary::True, Vellum::Ternary::True}));

    // Reset has to remove the written strings and the remembered answer: the next update gives
    // Required again, not Obtained.
    sdk.Reset();
    EXPECT_TRUE(Vellum::Consent::UserPrivacy::TCString().empty());
    Update();
    EXPECT_EQ(sdk.GetConsentStatus(), Status::Required);
}

TEST_F(StandInConsent, RefusingListsNoProviderYetCountsAsAnswered) {
    Region("FR");
    Update();
    AnswerForm("RejectButton");
    // Obtained means that the question was answered, not that consent was given; the refusal shows
    // only in the strings.
    EXPECT_EQ(sdk.GetConsentStatus(), Status::Obtained);
    EXPECT_EQ(Vellum::Consent::UserPrivacy::ACString(), "2~~dv.");
    const auto answers = Vellum::Consent::UserPrivacy::IsConsentedWithACString({Vellum::Ads::AdNetwork::AppLovin});
    EXPECT_EQ(answers, (std::vector<Vellum::Ternary>{Vellum::Ternary::False}));
}

TEST_F(StandInConsent, ConsentFlowOfAMediationStartUpdatesThenAsksWhereNeeded) {
    struct Case {
        const char* region;
        bool form;
        Status after;
    };
    for (const Case& c : std::vector<Case>{{"US", false, Status::NotRequired}, {"IT", true, Status::Obtained}}) {
        // Both cases share one platform, so the state left by the earlier one is dropped before
        // the region changes.
        sdk.Reset();
        Region(c.region);
        // -1 stands for "nothing reported yet", and the wait and the check below depend on no
        // status having that value.
        std::atomic<int> reported{-1};
        sdk.RunConsentFlow([&](Status s) { reported = static_cast<int>(s); });
        // The update answers from the SDK's thread: give it real time, frame by frame.
        for (int i = 0; i < 2000 && reported < 0 && !engine::FindObjectOfType<engine::Button>(); ++i) {
            // The wait ends at the first report or the first button, whichever comes. With
            // neither, its 2000 turns of at least a millisecond give up after two seconds or more.
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (c.form) {
            // While the form is open the flow must not have reported; the status comes only after
            // the press.
            ASSERT_EQ(reported, -1) << c.region;
            PressFormButton("Button");
        }
        EXPECT_EQ(reported, static_cast<int>(c.after)) << c.region;
    }
}

}  // namespace
