// The framework's panel set: what each dialog shows, how its buttons, backdrop, links and stars
// answer, that it outlives scene loads, and the native alerts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/FakeServices.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/LocalizationManager.h"
#include "vellum/ui/PreCPMDialogLayout.h"
#include "vellum/ui/TextTableFixture.h"
#include "vellum/ui/TopDialogsManager.h"

namespace {

using engine::Vector2;
using Vellum::UI::OutsidePage;
using Vellum::UI::TopDialogs;
using Vellum::UI::TopDialogsManager;

// Exercises the shared panel set and the native alerts through simulated taps and fake platform
// services. The main fixture loads the shipped texts, replaces the page opener with a recorder and
// borrows the panel set from the manager; tests then open a dialog, step the world, tap, and read
// the callbacks and which panels are active. The consent and update dialogs share one icon dialog,
// and the dialogs share one backdrop, so several tests check what a dialog leaves behind for the
// next. Separate tests cover a manager without panels and alerts answered by the fake service.
bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

class Dialogs : public ::testing::Test {
protected:
    Dialogs() {
        services.locale().Set({"en_US", "en", "US"});
        // Pages are recorded instead of opened, so a test can compare which ones were asked for
        // and in what order.
        TopDialogsManager::Instance().SetPageOpener([this](OutsidePage p) { opened.push_back(p); });
        // A borrowed pointer: the manager owns the panel set.
        d = TopDialogsManager::Instance().dialogs.get();
        world.Step();
    }
    // The screen centre of a rect.
    static Vector2 Centre(const engine::Ref<engine::GameObject>& g) {
        // Taps need screen coordinates, so the rect is taken as it lies on the screen after
        // layout.
        const engine::Rect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Taps the middle of the first box of a description's link.
    void TapLink(Vellum::UI::RegexHypertext& label, std::size_t span) {
        world.Step();  // laid out
        // A failed assertion leaves only this helper, not the calling test, but it does keep the
        // index below in range.
        ASSERT_LT(span, label.spans().size());
        // The box is in the label's own coordinates, and the frame converts its centre to the
        // screen point to tap.
        const engine::Rect box = label.spans()[span].BoundingBoxes.at(0);
        const engine::RectFrame frame = label.rectTransform()->frame();
        world.Tap(frame.ToScreen({box.x + box.width * 0.5f, box.y + box.height * 0.5f}));
        world.Step();
    }
    int LitStars() const {
        int n = 0;
        for (const auto& s : d->ratedStars) n += s->isOn();
        return n;
    }

    // The shipped table is copied into a temporary assets folder before the world exists, so the
    // dialogs find their texts when the constructor body first asks for them.
    vellum_ui_test::TextTableFixture table{vellum_ui_test::ShippedTextTable()};
    engine::testing::World world;
    platform::FakeServices services;
    std::vector<OutsidePage> opened;
    TopDialogs* d = nullptr;
};

TEST_F(Dialogs, PanelSetStartsHiddenAboveTheGameAndSurvivesSceneLoads) {
    ASSERT_NE(d, nullptr);
    // The loop goes over pointers to the references, so the panels themselves are not copied.
    for (const auto* part : {&d->background, &d->indicatior, &d->iconDialog, &d->preCMP, &d->rate})
        EXPECT_FALSE(Active(*part));
    EXPECT_EQ(d->ratedStars.size(), 5u);
    engine::SceneManager::RegisterScene("Next", [] {});
    world.engine().LoadSceneImmediately("Next");
    world.Step();
    // The same pointer after the load shows that the set was kept and not built anew; the lines
    // below show that it still works.
    EXPECT_EQ(TopDialogsManager::Instance().dialogs.get(), d);
    d->ShowIndicator();
    EXPECT_TRUE(Active(d->indicatior));
    EXPECT_TRUE(Active(d->background));
    d->HideIndicator();  // lowers the backdrop only
    EXPECT_FALSE(Active(d->background));
    // The indicator's own flag stays set; only the lowered backdrop keeps it from showing.
    EXPECT_TRUE(d->indicatior->activeSelf());
}

TEST_F(Dialogs, ConsentDialogShowsItsTextsIgnoresTheBackdropAndAcceptsThroughItsButton) {
    int accepted = 0;
    d->ShowConsentDialog([&] { ++accepted; });
    world.Step();
    ASSERT_TRUE(Active(d->iconDialog));
    // The same panel is 600 high in the update dialog, so each opening has to set the height.
    EXPECT_FLOAT_EQ(d->iconDialog->GetComponent<engine::RectTransform>()->sizeDelta().y, 900.0f);
    const std::string& text = d->iconDialogDescriptionLabel->text();
    // The text proves two replacements: the app name for its placeholder and a real line break for
    // the escaped one.
    EXPECT_NE(text.find("Welcome to Pigmentus!\n"), std::string::npos);
    EXPECT_EQ(d->iconDialogButtonLabel->text(), "Start painting");
    // One span for the terms and one for the privacy policy.
    EXPECT_EQ(d->iconDialogDescriptionLabel->spans().size(), 2u);

    world.Tap({20, 20});  // the backdrop, outside the dialog
    world.Step();
    // The consent dialog needs an explicit answer, so a tap beside it neither accepts nor closes.
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(Active(d->iconDialog));

    world.Tap(Centre(d->iconDialogButton->gameObject()));
    world.Step();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Active(d->iconDialog));
    EXPECT_TRUE(Active(d->background));  // the caller hides the rest
}

TEST_F(Dialogs, TappingALinkOpensItsPage) {
    d->ShowPreCMPDialog([] {});
    // The second link is tapped first, so the recorded order shows that each link leads to its own
    // page.
    TapLink(*d->preCMPDescriptionLabel, 1);
    TapLink(*d->preCMPDescriptionLabel, 0);
    EXPECT_EQ(opened, (std::vector<OutsidePage>{OutsidePage::PrivacyPolicy, OutsidePage::TermsOfService}));
    // Reading a page is not an answer, so the dialog stays open.
    EXPECT_TRUE(Active(d->preCMP));
}

TEST_F(Dialogs, JapaneseDescriptionsUseWiderLinesAndFindTheJapaneseLinks) {
    // The selection overrides the fixture's English device locale and has to come before the
    // dialog fills in its texts.
    Vellum::UI::LocalizationManager::Instance().SetSelectedLanguage("ja");
    d->ShowConsentDialog([] {});
    world.Step();
    EXPECT_FLOAT_EQ(d->iconDialogDescriptionLabel->lineSpacing(), 1.1f);
    ASSERT_EQ(d->iconDialogDescriptionLabel->spans().size(), 2u);
    TapLink(*d->iconDialogDescriptionLabel, 0);
    EXPECT_EQ(opened, (std::vector<OutsidePage>{OutsidePage::TermsOfService}));
}

TEST_F(Dialogs, UpdateDialogCannotBeClosedAndItsButtonOpensTheStore) {
    d->ShowUpdateDialog();
    world.Step();
    EXPECT_FLOAT_EQ(d->iconDialog->GetComponent<engine::RectTransform>()->sizeDelta().y, 600.0f);
    // The label is the one the consent dialog puts links on, and here it must have none.
    EXPECT_TRUE(d->iconDialogDescriptionLabel->spans().empty());
    // This looks for a backslash followed by "n", the escaped form that must not reach the screen.
    EXPECT_EQ(d->iconDialogDescriptionLabel->text().find("\\n"), std::string::npos);
    world.Tap({20, 20});
    world.Tap(Centre(d->iconDialogButton->gameObject()));
    world.Step();
    EXPECT_EQ(opened, (std::vector<OutsidePage>{OutsidePage::StorePage}));
    // Neither the backdrop nor the button closes the dialog, even after the store page was
    // requested.
    EXPECT_TRUE(Active(d->iconDialog));
}

TEST_F(Dialogs, RateScoreIsClampedToTheFiveStars) {
    struct Case {
        int score, lit;
    };
    // The scores go up and down, so stars have to go dark as well as light up; 7 counts as 5 and
    // -1 as 0.
    for (const Case& c : std::vector<Case>{{7, 5}, {-1, 0}, {3, 3}, {0, 0}, {5, 5}}) {
        d->SetRateScore(c.score, false);
        EXPECT_EQ(LitStars(), c.lit) << c.score;
    }
}

TEST_F(Dialogs, ReleasingOnTheThirdStarReportsThreeOnce) {
    std::vector<int> rated;
    int canceled = 0;
    d->ShowRateDialog([&](int r) { rated.push_back(r); }, [&] { ++canceled; });
    world.Step();
    ASSERT_TRUE(Active(d->rate));
    EXPECT_EQ(d->rateTitleLabel->text(), "Having fun mixing colours?");
    const Vector2 third = Centre(d->ratedStars[2]->gameObject());
    // The press starts on the first star and moves to the third, so the score has to come from
    // where the pointer is released.
    world.Press(Centre(d->ratedStars[0]->gameObject()));
    world.Step();
    // The stars already follow the pointer while it is held, before a score is reported.
    EXPECT_EQ(LitStars(), 1);
    world.Move(third);
    world.Step();
    world.Release(third);
    world.Step();
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(rated, (std::vector<int>{3}));
    EXPECT_FALSE(Active(d->rate));
    EXPECT_TRUE(Active(d->background));
    d->HideRateDialog(4);  // the receiver was cleared
    EXPECT_EQ(rated, (std::vector<int>{3}));
    EXPECT_EQ(canceled, 0);
}

TEST_F(Dialogs, TappingTheBackdropCancelsTheRateDialog) {
    int canceled = 0, rated = 0;
    d->ShowRateDialog([&](int) { ++rated; }, [&] { ++canceled; });
    world.Step();
    world.Tap({20, 20});
    world.Step();
    // Cancelling closes the dialog and reports no score, so a caller gets one of the two answers.
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(rated, 0);
    EXPECT_FALSE(Active(d->rate));
    // A later consent dialog takes the backdrop over: tapping it no longer cancels anything.
    d->ShowConsentDialog([] {});
    // If the rate dialog's handler were still attached to the shared backdrop, this tap would
    // raise the count to 2.
    world.Tap({20, 20});
    world.Step();
    EXPECT_EQ(canceled, 1);
}

TEST_F(Dialogs, StarsShowTheirDefaultLookWhenTheDialogOpensAgain) {
    d->ShowRateDialog([](int) {}, [] {});
    // Four stars are lit while the dialog is open, so the second opening has something to reset.
    d->SetRateScore(4, false);
    d->ShowRateDialog([](int) {}, [] {});
    EXPECT_EQ(d->ratedStars[0]->image->sprite(), d->ratedStars[0]->defaultSprite);
}

TEST_F(Dialogs, PreConsentDialogTakesThePhoneOrTheTabletLayout) {
    auto* layout = d->preCMP->GetComponent<Vellum::UI::PreCPMDialogLayout>();
    ASSERT_NE(layout, nullptr);
    auto* card = d->preCMP->GetComponent<engine::RectTransform>();
    struct Case {
        float inches;
        Vector2 size;
        float font, multiplier;
    };
    // The tablet layout starts at 6.2 inches, that value included. The 6.1 row comes after tablet
    // rows, so the phone layout must write back every value and not rely on the starting state.
    for (const Case& c : std::vector<Case>{{5.5f, {900, 940}, 40.0f, 1.0f},
                                           {6.2f, {760, 780}, 32.0f, 1.5f},
                                           {10.0f, {760, 780}, 32.0f, 1.5f},
                                           {6.1f, {900, 940}, 40.0f, 1.0f}}) {
        layout->Apply(c.inches);
        EXPECT_EQ(card->sizeDelta(), c.size) << c.inches;
        EXPECT_FLOAT_EQ(d->preCMPDescriptionLabel->fontSize(), c.font);
        EXPECT_FLOAT_EQ(d->preCMP->GetComponent<Vellum::UI::CardImage>()->pixelsPerUnitMultiplier, c.multiplier);
    }
    // Opening the dialog fits it to this display (1080 x 1920 at 160 dpi: a tablet's diagonal).
    d->ShowPreCMPDialog([] {});
    // The diagonal is about 2203 pixels, or 13.8 inches at 160 dpi, well above the limit.
    EXPECT_EQ(card->sizeDelta(), Vector2(760, 780));
}

TEST(DialogsTemplate, MissingTemplateOrComponentLeavesNoPanelSet) {
    engine::testing::World world;
    // A manager of its own leaves the shared instance and its panels out of this test.
    TopDialogsManager manager;
    manager.topDialogsTemplate = nullptr;
    EXPECT_FALSE(manager.LoadDefaultDialogs());
    // This template does yield an object, but one without the dialogs component, which must be
    // refused just like no template.
    manager.topDialogsTemplate = [] { return engine::GameObject::Create("NotDialogs"); };
    EXPECT_FALSE(manager.LoadDefaultDialogs());
    EXPECT_FALSE(manager.dialogs);
    // Requests that wait for an answer still get one, so start-up goes on.
    int accepted = 0;
    manager.ShowConsentDialog([&] { ++accepted; });
    // With no panel to show, the callback runs during the call itself, without a step.
    EXPECT_EQ(accepted, 1);
}

// The alerts get their strings straight from the tests, so this fixture needs no text table.
class NativeAlertsDialogs : public ::testing::Test {
protected:
    engine::testing::World world;
    platform::FakeServices services;
    TopDialogsManager& manager() { return TopDialogsManager::Instance(); }
};

TEST_F(NativeAlertsDialogs, DevelopmentHostAnswersWithTheDebugIndexAtOnce) {
    services.alerts().SetAvailable(false);
    std::vector<int> answers;
    // The last argument is the index to answer with when no alert can be shown; it counts from 0,
    // so 1 stands for "b".
    manager().ShowNative2ButtonsDialog("t", "d", "a", "b", [&](int i) { answers.push_back(i); }, 1);
    manager().ShowNative3ButtonsDialog("t", "d", "a", "b", "c", [&](int i) { answers.push_back(i); }, 2);
    // The answers are there without a step, and no alert was recorded as shown.
    EXPECT_EQ(answers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(services.alerts().shown().empty());
}

TEST_F(NativeAlertsDialogs, RealAlertsReportTheChosenButtonAndAFailedOneNever) {
    std::vector<int> answers;
    // The debug index is 1 but the answer below is 0, so the result shows that a real alert
    // ignores it.
    manager().ShowNative2ButtonsDialog("Title", "Text", "Reset", "Cancel", [&](int i) { answers.push_back(i); }, 1);
    ASSERT_EQ(services.alerts().shown().size(), 1u);
    EXPECT_EQ(services.alerts().shown()[0].buttons, (std::vector<std::string>{"Reset", "Cancel"}));
    EXPECT_TRUE(answers.empty());
    services.alerts().Answer(0);
    EXPECT_EQ(answers, (std::vector<int>{0}));

    int ok = 0;
    manager().ShowNativeOkButtonDialog("Title", "Text", [&] { ++ok; });
    // The plain OK dialog passes no button titles, and answer 0 still reaches its callback.
    EXPECT_TRUE(services.alerts().shown()[1].buttons.empty());
    services.alerts().Answer(0);
    EXPECT_EQ(ok, 1);

    services.alerts().SetFailing(true);
    manager().ShowNative1ButtonDialog("Title", "Text", "OK", [&] { ++ok; });
    // The failed alert leaves nothing to answer, so the count stays at 1 and a caller cannot count
    // on a callback.
    EXPECT_FALSE(services.alerts().Answer(0));
    EXPECT_EQ(ok, 1);
}

}  // namespace
