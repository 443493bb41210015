// When the player is asked to rate the game, what each answer does and how the answers are kept.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/storages/LocalPrefs.h"
#include "vellum/store/StoreFixture.h"
#include "vellum/store/rate/RateManager.h"

namespace {

using Vellum::IOUtility;
using Vellum::Store::Rate::RateData;
using Vellum::Store::Rate::RateManager;
using Vellum::Store::Rate::RateState;

// Plays through rating requests with a fake clock, a recorded URL opener and recorded analytics
// events. A request that returns true puts the dialog up. A tap on the backdrop or on a star then
// closes it and leaves a record under "RateData", which later requests weigh against the clock.
// The tests read that record back from storage instead of trusting the manager's own copy, and
// move time by hours to reach the limits.
class RateManagerTest : public store_test::StoreFixture, public ::testing::Test {
protected:
    RateManager& rate() { return RateManager::Instance(); }
    bool RateDialogUp() { return Up(dialogs().rate); }
    /// What is stored under "RateData", read afresh.
    static std::optional<RateData> Stored() { return IOUtility::LocalPrefs::LoadEncryptedObject<RateData>("RateData"); }
    /// Presses star `index` (0-based) and lets go on it.
    void ChooseStars(int stars) { TapOn(*dialogs().ratedStars.at(static_cast<std::size_t>(stars - 1))->gameObject()); }
};

TEST_F(RateManagerTest, FirstRequestShowsAndABackdropTapPutsItOffForTwelveHours) {
    int completed = 0;
    ASSERT_TRUE(rate().ShowRateDialog(false, [&] { ++completed; }));
    world.Step();
    EXPECT_TRUE(RateDialogUp());

    TapBackdrop();
    EXPECT_FALSE(RateDialogUp());
    EXPECT_FALSE(Up(dialogs().background));
    EXPECT_EQ(completed, 1);
    // Read after the tap, so these values show that the postponement was written to storage and
    // not just held by the manager.
    const std::optional<RateData> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->State, RateState::Unrated);
    EXPECT_EQ(stored->RateScore, 0);
    EXPECT_EQ(stored->CountToShow, 1);
    // The fixture's clock starts at 12:00 UTC with an offset of one hour, hence 13:00 here.
    EXPECT_EQ(stored->changedStateDateTime, "20260601130000");  // local time
    EXPECT_TRUE(events->RecordedEvents().empty()) << "a postponement sends no score";
    EXPECT_TRUE(services.urls().opened().empty());

    // The limit is inclusive: after 11 hours the request is refused, and one more hour makes
    // exactly 12, which is enough.
    AdvanceHours(11);
    EXPECT_FALSE(rate().ShowRateDialog(false));
    EXPECT_FALSE(RateDialogUp());
    AdvanceHours(1);
    EXPECT_TRUE(rate().ShowRateDialog(false));
    EXPECT_TRUE(RateDialogUp());
}

TEST_F(RateManagerTest, FourStarsSendTheScoreOpenTheReviewPageAndEndTheAsking) {
    ASSERT_TRUE(rate().ShowRateDialog(false));
    world.Step();
    ChooseStars(4);

    EXPECT_FALSE(Up(dialogs().background));
    ASSERT_EQ(events->RecordedEvents().size(), 1u);
    EXPECT_EQ(events->RecordedEvents()[0].name, "post_rate_score");
    EXPECT_EQ(events->RecordedEvents()[0].parameters.dump(), R"({"score":4})");
    EXPECT_EQ(services.urls().opened(), (std::vector<std::string>{"market://details?id=com.pigmentus.game"}));
    EXPECT_EQ(rate().RateScore(), 4);
    EXPECT_EQ(Stored()->State, RateState::Rated);

    // 3650 days is far beyond the 365 after which a refusal lapses, so a rating is shown to have
    // no such limit.
    AdvanceHours(24 * 3650);
    EXPECT_FALSE(rate().ShowRateDialog(false));
    EXPECT_TRUE(rate().ShowRateDialog(true)) << "a forced request still shows";
    EXPECT_TRUE(RateDialogUp());
}

TEST_F(RateManagerTest, ThreeStarsOpenTheFeedbackMailWithEveryTextEncoded) {
    engine::Application::SetProductName("Pig & Paint");
    engine::Application::SetVersion("1.2.0");
    ASSERT_TRUE(rate().ShowRateDialog(false));
    world.Step();
    ChooseStars(3);

    // The subject is built from the name and version set above: "Pig & Paint(1.2.0) Feedback".
    // Left raw, its ampersand would start a new mail field and cut the subject short.
    EXPECT_EQ(services.urls().opened(),
              (std::vector<std::string>{"mailto:feedback+com.pigmentus.game@pigmentus.example.com"
                                        "?subject=Pig%20%26%20Paint%281.2.0%29%20Feedback"
                                        "&body=Please%20tell%20us%20what%20you%20didn%27t%20like%3A%20"}));
    ASSERT_EQ(events->RecordedEvents().size(), 1u);
    EXPECT_EQ(events->RecordedEvents()[0].parameters.dump(), R"({"score":3})");
    EXPECT_FALSE(rate().ShowRateDialog(false)) << "a low rating is a rating too";
}

TEST_F(RateManagerTest, TheStoredRecordDecidesWhetherTheDialogIsDue) {
    struct Case {
        const char* name;
        int state;
        const char* changed;  // local time of the last answer; now is 2026-06-01 13:00
        bool shows;
    };
    // State 2 is a refusal, 1 a rating and 0 a postponement. The refusal rows sit on both sides of
    // the limit: 365 days shows, 364 does not. A time that cannot be parsed or an unknown state
    // leads to asking again, not to silence.
    const std::vector<Case> cases = {
        {"a refusal 366 days ago", 2, "20250531130000", true},
        {"a refusal exactly 365 days ago", 2, "20250601130000", true},
        {"a refusal 364 days ago", 2, "20250602130000", false},
        {"a rating long ago", 1, "20000101000000", false},
        {"a postponement 11 h 59 min ago", 0, "20260601010100", false},
        {"a postponement with an unreadable time", 0, "yesterday", true},
        {"a state this build does not know", 7, "20260601130000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RateData stored;
        stored.State = static_cast<RateState>(c.state);
        // A new record counts from 0, so reading 3 back proves that this record was loaded, even
        // in the rows with a bad time or an unknown state.
        stored.CountToShow = 3;
        stored.changedStateDateTime = c.changed;
        IOUtility::LocalPrefs::SaveEncryptedObject("RateData", stored);
        RateManager::ResetForTesting();  // the next launch reads it
        EXPECT_EQ(rate().CountToShow(), 3);
        EXPECT_EQ(rate().ShowRateDialog(false), c.shows);
        // Takes down a dialog this row may have shown before the next row begins.
        dialogs().HideAll();
    }
}

TEST_F(RateManagerTest, AnUnreadableRecordIsReplacedByANewOne) {
    // State is text here, and the record is dropped as a whole: the count reads 0, not the 4 that
    // stands beside it.
    IOUtility::LocalPrefs::SaveEncryptedString("RateData", R"({"State":"Rated","CountToShow":4})");
    EXPECT_EQ(rate().CountToShow(), 0);
    EXPECT_TRUE(rate().ShowRateDialog(false));
    // Answers without a tap. The count goes from 0 to 1, so the old 4 has no part in the new
    // record.
    rate().Postpone();
    EXPECT_EQ(Stored()->CountToShow, 1);

    // Clears both the stored record and the count in memory, with no restart in between.
    rate().ResetData();
    EXPECT_FALSE(Stored());
    EXPECT_EQ(rate().CountToShow(), 0);
}

}  // namespace
