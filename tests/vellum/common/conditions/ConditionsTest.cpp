/*
 * Checks the conditions that decide whether an ad may be shown, from single comparisons up to a
 * full pacing rule. Conditions built by the factory read play counts and time spans from the
 * counters installed in PacingSource, so a test changes those counters and asks the same condition
 * again. PacingSource is shared by the whole process, which is why counters are installed before a
 * condition is asked and taken out at the end. The pacing tests at the end also step the game
 * clock, because the time since launch doesn't come from the counters.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"
#include "engine/testing/World.h"
#include "vellum/common/conditions/ConditionFactory.h"
#include "vellum/common/conditions/PacingCounters.h"

namespace {

using Vellum::TimeSpan;
using Vellum::Conditions::ConditionFactory;
using Vellum::Conditions::ConditionPtr;
using Vellum::Conditions::DefaultConditionFactory;
using Vellum::Conditions::PacingSource;
using F = ConditionFactory;
using Op = Vellum::Calculator::CompareOperation;

/// Counters a test sets by hand. Time is one number of seconds ("now"); the stamps are seconds
/// on the same line, or none (no such event yet: an enormous duration, as on a fresh install).
class ScriptedCounters : public Vellum::Conditions::PacingCounters {
public:
    double now = 0;
    double installedAt = 0;
    std::optional<double> lastInterstitialEnd;
    std::optional<double> lastPayout;
    int totalGames = 0;
    int currentGames = 0;
    // The total at the moment of the last interstitial, not a distance: plays since then are
    // totalGames minus this number.
    int totalGamesOnLastInterstitial = 0;

    int GetTotalGames() override { return totalGames; }
    int GetCurrentGames() override { return currentGames; }
    TimeSpan GetTimeSpanFromInstall() override { return TimeSpan::FromSeconds(now - installedAt); }
    int GetTotalGamesOnLastInterstitial() override { return totalGamesOnLastInterstitial; }
    TimeSpan GetTimeSpanFromLastInterstitial() override { return Since(lastInterstitialEnd); }
    TimeSpan GetTimeSpanFromLastRewardSuccess() override { return Since(lastPayout); }

private:
    TimeSpan Since(const std::optional<double>& stamp) const {
        // A missing stamp counts as endlessly long ago, so "at least 10 s since the last ad" holds
        // before the first ad.
        return stamp ? TimeSpan::FromSeconds(now - *stamp) : TimeSpan::MaxValue();
    }
};

class ConditionsTest : public testing::Test {
protected:
    // The counters are set up by their member initialiser before this body runs. The pointer is
    // shared, so a value changed by the test is what the conditions read next.
    ConditionsTest() { PacingSource::Install(counters); }
    ~ConditionsTest() override { PacingSource::Install(nullptr); }
    std::shared_ptr<ScriptedCounters> counters = std::make_shared<ScriptedCounters>();
};

// A null child is left out rather than counted as a refusal: All of a null and a consent still
// holds, and Any of only a null ends up like Any of nothing. Not is different, since a missing
// child makes it refuse instead of turning "nothing" into true.
TEST_F(ConditionsTest, CompositionsFollowTheirLogicAndDropNulls) {
    struct Case {
        const char* name;
        ConditionPtr condition;
        bool satisfied;
    } cases[] = {
        {"All of nothing holds", F::All(), true},
        {"Any of nothing does not", F::Any(), false},
        {"All drops a null child", F::All({nullptr, F::Satisfied()}), true},
        {"Any of only a null", F::Any({nullptr}), false},
        {"All with one refusal", F::All({F::Satisfied(), F::NonSatisfied()}), false},
        {"Any with one consent", F::Any({F::NonSatisfied(), F::Satisfied()}), true},
        {"Not of null never holds", F::Not(nullptr), false},
        {"Not of a refusal holds", F::Not(F::NonSatisfied()), true},
        {"Probability below 0 is 0", F::Probability(-0.5f), false},
        {"Probability above 1 is 1", F::Probability(7.0f), true},
        {"Wrapped asks its callback", F::Wrapped([] { return true; }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Conditions keep no state: the same answer however often they are asked.
        EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied);
        EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied);
    }
}

TEST_F(ConditionsTest, AllAndAnyStopAtTheFirstDecidingChild) {
    std::vector<std::string> asked;
    // `asked` is captured by reference to gather the calls, while the name and the answer are
    // copied, because the condition is asked after this helper has returned.
    auto child = [&](const char* name, bool answer) {
        return F::Wrapped([&asked, name, answer] {
            asked.push_back(name);
            return answer;
        });
    };
    EXPECT_FALSE(F::All({child("a", true), child("b", false), child("c", true)})->IsSatisfied());
    // "c" is missing because "b" had already decided the result. Children with side effects or a
    // random draw therefore run only when they are reached.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
    asked.clear();
    EXPECT_TRUE(F::Any({child("a", false), child("b", true), child("c", false)})->IsSatisfied());
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
}

/// Draws the same word every time, so Random::value() is a chosen point of [0, 1].
class FixedGenerator : public engine::RandomGenerator {
public:
    // The generator is handed over to Random, so the test keeps hold of the number of draws
    // through a pointer to its own counter.
    explicit FixedGenerator(std::uint32_t word, int* draws) : word(word), draws(draws) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t Next() override {
        ++*draws;
        return word;
    }

private:
    std::uint32_t word;
    int* draws;
};

// The condition holds when the draw is not above the rate. Rate 0 is the exception and is settled
// without drawing, because a draw of exactly 0 would otherwise pass.
TEST_F(ConditionsTest, ProbabilityDrawsEachTimeAndHoldsAtOrBelowItsRate) {
    // The largest word maps to a draw of exactly 1. Integer division makes kMax / 4 equal to
    // 1073741823 with a remainder of 3, so that draw is not above 0.25.
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        float rate;
        std::uint32_t word;  // the draw is word / max
        bool satisfied;
        int draws;
    } cases[] = {
        {0.0f, 0, false, 0},         // no chance: not even a draw of 0 passes
        {0.5f, kMax / 4, true, 1},   // 0.25 <= 0.5
        {0.5f, kMax, false, 1},      // 1 > 0.5
        {1.0f, kMax, true, 1},       // a draw of exactly 1 still passes rate 1
        {0.25f, kMax / 4, true, 1},  // equal to the rate passes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " word " << c.word);
        int draws = 0;
        // A new generator for each case, since the counter it points to lives for one round of the
        // loop.
        engine::Random::SetGenerator(std::make_unique<FixedGenerator>(c.word, &draws));
        const auto condition = F::Probability(c.rate);
        EXPECT_EQ(condition->IsSatisfied(), c.satisfied);
        EXPECT_EQ(draws, c.draws);
        condition->IsSatisfied();
        // Asking again draws again, so an answer isn't remembered. For rate 0 both sides stay 0.
        EXPECT_EQ(draws, 2 * c.draws);
    }
    // The last generator still points to a counter that is gone, so it has to be taken out before
    // anything else draws a number.
    engine::Random::SetGenerator(nullptr);
}

// The counter stands on the left of the operator and the given number on the right: with 3 plays
// this run, "Less than 4" reads 3 < 4 and holds. Plays since the interstitial are 7 - 5 = 2.
TEST_F(ConditionsTest, CountConditionsMeasureTheirCounterAsLeftOperand) {
    counters->totalGames = 7;
    counters->currentGames = 3;
    counters->totalGamesOnLastInterstitial = 5;
    struct Case {
        const char* name;
        ConditionPtr condition;
        bool satisfied;
    } cases[] = {
        {"7 plays since install >= 7", F::PlayCountFromInstall(7, Op::GreaterThanOrEqualTo), true},
        {"7 plays since install > 7", F::PlayCountFromInstall(7, Op::Greater), false},
        {"3 plays this run < 4", F::PlayCountFromOpen(4, Op::Less), true},
        {"3 plays this run == 7 (not the install count)", F::PlayCountFromOpen(7, Op::Equal), false},
        {"2 plays since the interstitial >= 2", F::PlayCountFromLastInterstitialAd(2, Op::GreaterThanOrEqualTo), true},
        {"2 plays since the interstitial >= 3", F::PlayCountFromLastInterstitialAd(3, Op::GreaterThanOrEqualTo), false},
        {"2 plays since the interstitial != 2", F::PlayCountFromLastInterstitialAd(2, Op::NotEqual), false},
        {"unknown operation answers true", F::PlayCountFromInstall(100, static_cast<Op>(42)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied);
    }
}

// With no interstitial yet the stored count is 0, so the difference is simply the total: 1 play is
// too few and 2 are enough.
TEST_F(ConditionsTest, PlaysSinceLastInterstitialCountFromInstallBeforeTheFirstOne) {
    const auto twoPlays = F::PlayCountFromLastInterstitialAd(2, Op::GreaterThanOrEqualTo);
    counters->totalGames = 1;
    EXPECT_FALSE(twoPlays->IsSatisfied());
    counters->totalGames = 2;
    EXPECT_TRUE(twoPlays->IsSatisfied());
    // A stored count edited to the extreme must not wrap into a small difference.
    counters->totalGames = std::numeric_limits<int>::max();
    // The true difference is 4294967295. Kept in 32 bits it would become -1, which is below 2, and
    // the condition would wrongly refuse.
    counters->totalGamesOnLastInterstitial = std::numeric_limits<int>::min();
    EXPECT_TRUE(twoPlays->IsSatisfied());
}

TEST_F(ConditionsTest, TheDefaultInterstitialConditionWaitsTenSecondsAfterEitherAd) {
    const auto condition = DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds();
    // The two children look alike in text but watch different stamps, one the interstitial and the
    // other the reward payout.
    ASSERT_EQ(condition->Conditions().size(), 2u);
    EXPECT_EQ(condition->ToString(), "[AllCondition([IntervalCondition>=10.00s],[IntervalCondition>=10.00s])]");
    EXPECT_TRUE(condition->IsSatisfied()) << "a fresh run: no ad yet";
    counters->now = 100;
    counters->lastInterstitialEnd = 91;
    EXPECT_FALSE(condition->IsSatisfied()) << "9 s after an interstitial";
    counters->now = 101;
    EXPECT_TRUE(condition->IsSatisfied()) << "10 s after";
    // The interstitial is 10 s back and no longer objects, so this refusal comes from the payout
    // alone: 101 - 96 = 5.
    counters->lastPayout = 96;
    EXPECT_FALSE(condition->IsSatisfied()) << "5 s after a payout";
}

// The mark is the operator for comparisons, while Not and Probability put their child or rate
// straight behind the name. A span keeps the unit it was made with, so five minutes read 5.00m and
// not 300.00s.
TEST_F(ConditionsTest, TextFormsNameTheBaseClassTheMarkAndTheParameter) {
    struct Case {
        ConditionPtr condition;
        const char* text;
    } cases[] = {
        {F::Satisfied(), "SatisfiedCondition"},
        {F::Not(F::NonSatisfied()), "[NotConditionNonSatisfiedCondition]"},
        {F::Probability(0.25f), "[ProbabilityCondition0.25]"},
        {F::Any({F::PlayCountFromOpen(2, Op::Less), F::IntervalFromOpen(90.0f, Op::Greater)}),
         "[AnyCondition([CountCondition<2],[IntervalCondition>90.00s])]"},
        {F::IntervalFromInstall(Vellum::GameTimeSpan::CreateFromTotalMinutes(5), Op::LessThanOrEqualTo),
         "[IntervalCondition<=5.00m]"},
        {F::All(), "[AllCondition()]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.condition->ToString(), c.text);
}

// Counters that read the world's game clock as "now", so the scaled time since launch, the time
// since install and the ad stamps all move together as frames pass.
class WorldClockCounters : public ScriptedCounters {
public:
    // The comma operator finishes Sync before the base method runs, so the span is measured from
    // the current frame's time.
    TimeSpan GetTimeSpanFromInstall() override { return Sync(), ScriptedCounters::GetTimeSpanFromInstall(); }
    TimeSpan GetTimeSpanFromLastInterstitial() override {
        return Sync(), ScriptedCounters::GetTimeSpanFromLastInterstitial();
    }
    TimeSpan GetTimeSpanFromLastRewardSuccess() override {
        return Sync(), ScriptedCounters::GetTimeSpanFromLastRewardSuccess();
    }
    void Sync() { now = offset + engine::Time::timeAsDouble(); }
    // Since installedAt stays 0, `now` is also the time since install. An offset of 3600 with 19 s
    // played gives 3619 s.
    double offset = 0;  // seconds between install and this launch
};

// The game's interstitial pacing: no ad in the first 30 s after install, the first 20 s after
// launch or within 30 s of a payout; then after the interval, or after two plays.
ConditionPtr GamePacing(float intervalSeconds) {
    // The outer All needs every quiet spell to be over and also one of the two reasons in Any. Two
    // quick plays can replace the interval, but they can't shorten a quiet spell.
    return F::All({F::All({F::IntervalFromInstall(30.0f, Op::GreaterThanOrEqualTo),
                           F::IntervalFromOpen(20.0f, Op::GreaterThanOrEqualTo),
                           F::IntervalFromLastRewardAdSuccess(30.0f, Op::GreaterThanOrEqualTo)}),
                   F::Any({F::IntervalFromLastInterstitialAd(intervalSeconds, Op::GreaterThanOrEqualTo),
                           F::PlayCountFromLastInterstitialAd(2, Op::GreaterThanOrEqualTo)})});
}

// There is no fixture here, so the test installs the counters itself and must remove them at the
// end.
TEST(GamePacingConditionTest, HoldsOnlyOutsideTheQuietSpellsAndAfterTheIntervalOrTwoPlays) {
    engine::testing::World world;
    auto counters = std::make_shared<WorldClockCounters>();
    PacingSource::Install(counters);
    const auto pacing = GamePacing(10.0f);
    auto at = [&](double seconds) {  // steps the game clock to `seconds` since launch
        // Frames of 0.1 s add up with small rounding errors, and the tolerance keeps those from
        // costing an extra frame. The clock only moves forward, so the moments must be asked for
        // in rising order.
        world.StepUntil([&] { return engine::Time::timeAsDouble() >= seconds - 1e-6; }, 100000, 0.1);
        counters->Sync();
    };

    // First launch of a fresh install: the launch spell is shorter than the install spell.
    at(25);
    // The 20 s after launch are over and there was no payout, so only the install spell of 30 s
    // still refuses.
    EXPECT_FALSE(pacing->IsSatisfied()) << "25 s after install";
    at(30);
    EXPECT_TRUE(pacing->IsSatisfied()) << "30 s after install, no ad yet";

    counters->lastInterstitialEnd = counters->now;
    // Equal numbers mean no play since the ad that was just noted at 30 s.
    counters->totalGamesOnLastInterstitial = counters->totalGames = 4;
    at(35);
    EXPECT_FALSE(pacing->IsSatisfied()) << "5 s after an interstitial, no play";
    // 6 - 4 = 2 plays open the gate although only 5 of the 10 s have passed.
    counters->totalGames = 6;
    EXPECT_TRUE(pacing->IsSatisfied()) << "two plays since it";
    // Back to one play, so that at 40 s only the interval, 40 - 30 = 10, can be the reason.
    counters->totalGames = 5;
    at(40);
    EXPECT_TRUE(pacing->IsSatisfied()) << "the 10 s interval has passed";

    // The payout is noted at 40 s. At 69 s the interval is long over, which leaves the payout
    // spell as the only refusal.
    counters->lastPayout = counters->now;
    at(69);
    EXPECT_FALSE(pacing->IsSatisfied()) << "29 s after a payout";
    at(70);
    EXPECT_TRUE(pacing->IsSatisfied()) << "30 s after it";
    PacingSource::Install(nullptr);
}

TEST(GamePacingConditionTest, ALaterLaunchStillWaitsTwentySecondsOfGameTime) {
    engine::testing::World world;
    auto counters = std::make_shared<WorldClockCounters>();
    counters->offset = 3600;  // installed an hour before this launch
    PacingSource::Install(counters);
    const auto pacing = GamePacing(10.0f);
    // The install spell ended long ago, so after 190 frames only the launch spell refuses. Ten
    // more frames bring it to 20 s.
    world.Step(190, 0.1);  // 19 s
    counters->Sync();
    EXPECT_FALSE(pacing->IsSatisfied());
    world.Step(10, 0.1);
    EXPECT_TRUE(pacing->IsSatisfied());
    PacingSource::Install(nullptr);
}

}  // namespace
