// The consent flow on both paths: which dialogs a player meets, what is stored, when it finishes.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "vellum/consent/ConsentChecker.h"
#include "vellum/consent/ConsentFixture.h"
#include "vellum/consent/ConsentMediation.h"
#include "vellum/storages/LocalPrefs.h"

namespace {

using Vellum::Ternary;
using Vellum::Consent::ConsentData;
using Vellum::Consent::ConsentManager;
using Vellum::Consent::ConsentMediation;
using CmpStatus = Vellum::Consent::ConsentManagementPlatformStatus;
using SdkStatus = Vellum::Consent::IConsentPlatform::Status;

// The inherited fixture supplies the world, the clock and the scripted services; this class adds
// the stored record and a count of finished flows. Tests check that count for 0 as well as 1,
// since finishing too early or twice is as wrong as not finishing.
class ConsentFlow : public ::testing::Test, public consent_test::ConsentFixture {
protected:
    // The single step lets the flow reach its first wait, such as an unanswered platform update or
    // an open dialog.
    void Activate() {
        consent().Activate([this] { ++finished; });
        world.Step();
    }
    // A record as an earlier launch left it.
    void Store(Ternary framework, CmpStatus cmp, int monthsAgo) {
        const std::int64_t now = clock.UtcNowTicks();
        // SetConsentToConsentManagementPlatform stamps the date from the clock, so the clock is
        // moved back for the write and restored afterwards. A month counts as 31 days here:
        // monthsAgo 1 gives a date 31 days old.
        clock.SetUtcTicks(now - Vellum::TimeSpan::TicksPerDay * 31 * monthsAgo);
        ConsentData data;
        data.ConsentToQuillmoth = framework;
        data.SetConsentToConsentManagementPlatform(cmp);
        Vellum::IOUtility::LocalPrefs::SaveEncryptedObject(ConsentManager::ConsentKey, data);
        clock.SetUtcTicks(now);
    }
    // Reads the saved record and not the manager's copy, so it proves that the flow wrote its
    // result. With no record it returns a default one, whose fields read as undefined.
    ConsentData Stored() {
        return Vellum::IOUtility::LocalPrefs::LoadEncryptedObject<ConsentData>(ConsentManager::ConsentKey)
            .value_or(ConsentData{});
    }
    platform::consent::FakeConsentPlatform& sdk() { return services.consentPlatform(); }
    int finished = 0;
};

TEST_F(ConsentFlow, FirstLaunchInTheGdprRegionAsksThroughThePreDialogAndTheForm) {
    SetRegion("DE");
    // The first status is what the update reports, the second what the platform holds once the
    // form is dismissed.
    sdk().SetStatus(SdkStatus::Required, SdkStatus::Obtained);
    Activate();
    EXPECT_TRUE(IndicatorUp());
    // The answer arrives off the main thread, and the dialog is expected only after the next world
    // step.
    ASSERT_TRUE(sdk().AnswerUpdate(std::nullopt, true));  // from the SDK's own thread
    world.Step();
    ASSERT_TRUE(PreConsentDialogUp());
    // The form must wait for the button: opening it together with the pre-dialog would ask the
    // player twice at once.
    EXPECT_EQ(sdk().forms(), 0);
    Press(*dialogs().preCMPButton);
    EXPECT_EQ(consent().GetConsentedToQuillmoth(), Ternary::True);  // the pre-dialog counts
    EXPECT_EQ(sdk().forms(), 1);
    // The framework consent is already in, yet the flow stays open until the form has been
    // answered.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(sdk().DismissForm());
    world.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(consent().IsActivated());
    EXPECT_TRUE(NothingUp());
    EXPECT_FALSE(ConsentDialogUp());  // the framework consent was given by the pre-dialog
    const ConsentData stored = Stored();
    EXPECT_EQ(stored.GetConsentToConsentManagementPlatform(), CmpStatus::Obtained);
    // The fixture's clock stands at June 1st, 12:00 UTC and 13:00 local, so the day is 1 in either
    // reading.
    EXPECT_EQ(stored.GetDateOfConsentToConsentManagementPlatform().Day(), 1);
}

TEST_F(ConsentFlow, FirstLaunchOutsideTheGdprRegionShowsOnlyTheFrameworkDialog) {
    sdk().SetStatus(SdkStatus::NotRequired, SdkStatus::NotRequired);
    // The platform now answers inside the update call, so the flow must cope with a reply that
    // comes before Activate has returned.
    sdk().SetAnswersAtOnce(true);
    Activate();
    world.Step();
    ASSERT_TRUE(ConsentDialogUp());
    EXPECT_FALSE(PreConsentDialogUp());
    EXPECT_EQ(finished, 0);
    // A point near the corner, away from the button. Dismissing the dialog this way would end the
    // flow without a consent.
    world.Tap({20, 20});  // the backdrop does nothing
    world.Step();
    EXPECT_TRUE(ConsentDialogUp());
    Press(*dialogs().iconDialogButton);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(NothingUp());
    EXPECT_EQ(Stored().ConsentToQuillmoth, Ternary::True);
    EXPECT_EQ(Stored().GetConsentToConsentManagementPlatform(), CmpStatus::NotRequired);
}

// A failing platform must not lock the player out: each row still finishes exactly once with the
// framework consent given. The platform status stays Undefined, even in the form row where the SDK
// itself would report Obtained, so a failure is not stored as an answer.
TEST(ConsentFlowCases, PlatformFailuresStillEndInTheFrameworkDialog) {
    struct Case {
        const char* what;
        bool updateFails;
        SdkStatus afterUpdate;
        bool formFails;
    };
    for (const Case& c : std::vector<Case>{{"update error", true, SdkStatus::Required, false},
                                           {"unknown status", false, SdkStatus::Unknown, false},
                                           {"form error", false, SdkStatus::Required, true}}) {
        SCOPED_TRACE(c.what);
        consent_test::ConsentFixture f;
        f.services.consentPlatform().SetStatus(c.afterUpdate, SdkStatus::Obtained);
        int done = 0;
        f.consent().Activate([&] { ++done; });
        f.world.Step();
        f.services.consentPlatform().AnswerUpdate(c.updateFails ? std::optional<std::string>("offline") : std::nullopt);
        f.world.Step(2);
        // The rows part here: the form can fail only if the pre-dialog came up and its button
        // opened the form. The test follows whichever dialog is showing, as a player would, and
        // lets the final checks judge the outcome.
        if (f.PreConsentDialogUp()) {
            f.Press(*f.dialogs().preCMPButton);
            f.services.consentPlatform().DismissForm(c.formFails ? std::optional<std::string>("no form") : std::nullopt);
            f.world.Step(2);
        }
        // The pre-dialog's acceptance already counts as the framework consent.
        if (f.ConsentDialogUp()) f.Press(*f.dialogs().iconDialogButton);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(f.consent().GetConsentedToQuillmoth(), Ternary::True);
        EXPECT_EQ(f.consent().GetConsentToConsentManagementPlatform(), CmpStatus::Undefined);
    }
}

TEST(ConsentFlowCases, WithTheDialogSwitchedOffOnlySensitiveRegionsSeeIt) {
    struct Case {
        const char* region;
        bool dialog;
    };
    // Norway is not in the European Union but counts as sensitive like Germany, so a plain list of
    // member states would fail the last row.
    for (const Case& c : std::vector<Case>{{"US", false}, {"DE", true}, {"JP", false}, {"NO", true}}) {
        SCOPED_TRACE(c.region);
        consent_test::ConsentFixture f;
        f.SetRegion(c.region);
        f.services.consentPlatform().SetStatus(SdkStatus::Obtained, SdkStatus::Obtained);  // no pre-dialog
        f.services.consentPlatform().SetAnswersAtOnce(true);
        // The switch has to be turned off before Activate. It is overruled for DE and NO, where
        // the dialog still appears.
        f.consent().shouldShowConsentDialog = false;
        int done = 0;
        f.consent().Activate([&] { ++done; });
        f.world.Step(2);
        EXPECT_EQ(f.ConsentDialogUp(), c.dialog);
        // With the dialog up the flow waits for a press that this test does not make, so done
        // stays 0; without it the flow ends unaided.
        EXPECT_EQ(done, c.dialog ? 0 : 1);
        // Outside the sensitive regions nothing sets the framework consent (left open): it stays
        // Undefined, and the region answer is stored once.
        if (!c.dialog) {
            EXPECT_EQ(f.consent().GetConsentedToQuillmoth(), Ternary::Undefined);
        }
        EXPECT_EQ(f.consent().Data().IsSensitiveRegionForQuillmoth, c.dialog ? Ternary::True : Ternary::False);
    }
}

// Age matters for Obtained alone: NotRequired passes at 30 months. Undefined brings up the
// indicator even when the record was written just now.
TEST(ConsentFlowCases, BusyIndicatorShowsWhenThePlatformConsentIsMissingOrOlderThanThirteenMonths) {
    struct Case {
        CmpStatus stored;
        int monthsAgo;
        bool indicator;
    };
    // With 31 day months, 14 months are 434 days and 12 are 372. Thirteen calendar months before
    // the fixture's date are 396 days, so the two rows fall on either side of the limit.
    for (const Case& c : std::vector<Case>{{CmpStatus::Obtained, 14, true},
                                           {CmpStatus::Obtained, 12, false},
                                           {CmpStatus::NotRequired, 30, false},
                                           {CmpStatus::Undefined, 0, true}}) {
        consent_test::ConsentFixture f;
        const std::int64_t now = f.clock.UtcNowTicks();
        f.clock.SetUtcTicks(now - Vellum::TimeSpan::TicksPerDay * 31 * c.monthsAgo);
        ConsentData data;
        // With the framework consent in place, the platform record is the one thing that differs
        // between the rows.
        data.ConsentToQuillmoth = Ternary::True;
        data.SetConsentToConsentManagementPlatform(c.stored);
        Vellum::IOUtility::LocalPrefs::SaveEncryptedObject(ConsentManager::ConsentKey, data);
        f.clock.SetUtcTicks(now);
        // The platform update is left unanswered on purpose: the flow stays pending, so an
        // indicator it has raised is still visible after the step.
        f.consent().Activate([] {});
        f.world.Step();
        EXPECT_EQ(f.IndicatorUp(), c.indicator) << c.monthsAgo;
    }
}

TEST_F(ConsentFlow, SecondLaunchAfterConsentShowsNothingAndActivatesOnce) {
    Store(Ternary::True, CmpStatus::NotRequired, 1);
    sdk().SetStatus(SdkStatus::NotRequired, SdkStatus::NotRequired);
    sdk().SetAnswersAtOnce(true);
    Activate();
    // A second callback would raise the count to 2 if the manager accepted it while running or
    // after finishing.
    consent().Activate([this] { ++finished; });  // ignored: not idle
    world.Step();
    EXPECT_FALSE(IndicatorUp());
    EXPECT_TRUE(NothingUp());
    EXPECT_EQ(finished, 1);
    // A stored answer spares the player the dialogs, not the platform its update: it is still
    // asked, once per launch.
    EXPECT_EQ(sdk().updates(), 1);
}

// A scripted mediation whose start the test answers.
class MediationFlow : public ConsentFlow {
protected:
    // The flow asks these hooks whether the mediation handles consent, so they must be set before
    // Activate. Tests derived from this class therefore take the mediation path and leave the
    // platform SDK alone.
    MediationFlow() {
        ConsentMediation& m = ConsentMediation::Current();
        m.usesConsentFlow = [] { return true; };
        m.isApplovinMediation = [] { return true; };
        // The callback is kept and not called, which holds the flow in its waiting state until a
        // test answers through pendingStart.
        m.initAdMediation = [this](std::function<void(bool, CmpStatus)> started) {
            ++starts;
            pendingStart = std::move(started);
        };
        m.setPrivacy = [this](bool consent, bool doNotSell) { told.emplace_back(consent, doNotSell); };
    }
    int starts = 0;
    std::function<void(bool, CmpStatus)> pendingStart;
    std::vector<std::pair<bool, bool>> told;
};

TEST_F(MediationFlow, StartedMediationGivesConsentAndTellsTheSdk) {
    for (CmpStatus status : {CmpStatus::Obtained, CmpStatus::NotRequired}) {
        // Both resets are needed: the first removes the stored record and network flags, the
        // second gives the next pass a fresh manager, since one that has already run ignores
        // Activate. The call log is emptied for the same reason.
        consent().Reset();
        ConsentManager::ResetForTesting();
        told.clear();
        Activate();
        EXPECT_TRUE(IndicatorUp());
        EXPECT_EQ(sdk().updates(), 0);  // the mediation runs the platform's flow itself
        // The mediation may answer from a thread of its own. Joining it before the step makes the
        // order certain, so the step below is sure to see the answer.
        std::thread([this, status] { pendingStart(true, status); }).join();
        world.Step();
        EXPECT_TRUE(consent().IsActivated());
        EXPECT_TRUE(NothingUp());
        EXPECT_EQ(Stored().ConsentToQuillmoth, Ternary::True);
        EXPECT_EQ(Stored().GetConsentToConsentManagementPlatform(), status);
        // Exactly one report, with consent true and do-not-sell false. A stored 1 is the value the
        // network's checker reads as consented.
        EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{true, false}}));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ApplovinConsent", 0), 1);
    }
}

// A failed start grants nothing by itself. The manager is activated only after the button press,
// and the platform status stays Undefined because no platform flow was completed.
TEST_F(MediationFlow, FailedStartFallsBackToTheFrameworkDialog) {
    Activate();
    pendingStart(false, CmpStatus::Undefined);
    world.Step();
    ASSERT_TRUE(ConsentDialogUp());
    EXPECT_FALSE(consent().IsActivated());
    Press(*dialogs().iconDialogButton);
    EXPECT_TRUE(consent().IsActivated());
    EXPECT_EQ(Stored().ConsentToQuillmoth, Ternary::True);
    EXPECT_EQ(Stored().GetConsentToConsentManagementPlatform(), CmpStatus::Undefined);
}

TEST_F(MediationFlow, SecondLaunchShowsNoIndicatorAndFinishesAfterTheStartEvenIfItFails) {
    Store(Ternary::True, CmpStatus::Obtained, 1);
    Activate();
    EXPECT_FALSE(IndicatorUp());
    // The failure changes nothing for the player here: the framework consent was already stored,
    // so there is no question left to ask and the flow simply finishes.
    pendingStart(false, CmpStatus::Undefined);
    world.Step();
    EXPECT_TRUE(consent().IsActivated());
    EXPECT_FALSE(ConsentDialogUp());
}

// The callback gets false when there is no consent to revisit or the player cancels, and true once
// a new form has been completed. The answers list grows by one with each attempt, which also shows
// that no attempt reports twice.
TEST_F(ConsentFlow, RevisitNeedsAnObtainedConsentAndFollowsTheAlertsChoice) {
    std::vector<bool> answers;
    auto record = [&](bool v) { answers.push_back(v); };
    consent().UpdateConsentManagementPlatformStatus(record);
    EXPECT_EQ(answers, (std::vector<bool>{false}));  // nothing obtained yet
    EXPECT_TRUE(services.alerts().shown().empty());

    Store(Ternary::True, CmpStatus::Obtained, 1);
    // The manager has already been used above, so it is dropped to make the next call start from
    // the record just stored.
    ConsentManager::ResetForTesting();
    consent().UpdateConsentManagementPlatformStatus(record);
    ASSERT_EQ(services.alerts().shown().size(), 1u);
    // The order of the texts gives the indices used below: 0 is "Change choices" and 1 is
    // "Cancel".
    EXPECT_EQ(services.alerts().shown()[0].buttons,
              (std::vector<std::string>{"Change choices", "Cancel"}));
    EXPECT_TRUE(IndicatorUp());
    services.alerts().Answer(1);  // cancel
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(NothingUp());

    sdk().SetStatus(SdkStatus::Required, SdkStatus::Obtained);
    consent().UpdateConsentManagementPlatformStatus(record);
    services.alerts().Answer(0);  // change
    // Choosing to change discards the old answer first, in the SDK and in the manager. Until the
    // form is dismissed the status is Undefined, so an interrupted revisit does not pass for a
    // valid consent.
    EXPECT_EQ(sdk().resets(), 1);
    EXPECT_EQ(consent().GetConsentToConsentManagementPlatform(), CmpStatus::Undefined);
    // The update leads straight to the form this time; the player has already agreed in the alert,
    // and no pre-dialog button is pressed in between.
    sdk().AnswerUpdate();
    world.Step();
    sdk().DismissForm();
    world.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(consent().GetConsentToConsentManagementPlatform(), CmpStatus::Obtained);
}

TEST_F(ConsentFlow, ResetForgetsTheRecordAndTheNetworkFlags) {
    Store(Ternary::True, CmpStatus::Obtained, 1);
    // The flag is set directly in the preferences, apart from the encrypted record, to show that
    // Reset reaches both stores.
    engine::PlayerPrefs::SetInt("IronsourceConsent", 1);
    // Reading the consent first makes the manager load the record, so the check after Reset also
    // covers its copy in memory.
    EXPECT_EQ(consent().GetConsentedToQuillmoth(), Ternary::True);
    consent().Reset();
    EXPECT_EQ(consent().GetConsentedToQuillmoth(), Ternary::Undefined);
    EXPECT_FALSE(Vellum::IOUtility::LocalPrefs::HasEncryptedKey(ConsentManager::ConsentKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IronsourceConsent"));
}

}  // namespace
