// A rewarded video's reward may come just before or just after its close: the manager pays it
// either way, within a short grace after the close, and every request ends in one callback.
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/ads/AdManagerFixture.h"

namespace {

using vellum_test::AdManagerFixture;
using Vellum::Ads::AdReward;
using Vellum::TimeSpan;
using Error = AdManagerFixture::Error;

// Read from the manager, so the waits below follow a change of the grace. The cases that reward
// half a second after the close still need a grace longer than that.
constexpr double kGrace = AdManagerFixture::AdManager::LateRewardGraceSeconds;

// Every callback one request ended in, and what it was paid with or why it failed.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string label;
    Error error = Error::None;
    int Callbacks() const { return successes + failures; }
    // The callbacks write through this object, so it must stay alive and in place until its
    // request has settled.
    std::function<void(const AdReward&)> Success() {
        return [this](const AdReward& r) { ++successes, label = r.Label; };
    }
    // The error stays None unless a failure arrives, so a check for SkippedByUser also shows that
    // this callback ran.
    std::function<void(Error)> Failure() {
        return [this](Error e) { ++failures, error = e; };
    }
};

class RewardedPayoutOrderTest : public AdManagerFixture {
protected:
    // The "ad_reward_end" events so far, as (key, watched all).
    std::vector<std::pair<std::string, bool>> Ends() const {
        // The events keep the order in which they were recorded, so comparing the whole list
        // checks which request settled first and that none was reported twice.
        std::vector<std::pair<std::string, bool>> ends;
        for (const auto& e : analytics.RecordedEvents())
            if (e.name == "ad_reward_end") ends.emplace_back(e.parameters["ad_key"], e.parameters["ad_watch_all"]);
        return ends;
    }
    void Reward() { adapter->EmitRewardedAdReceivedRewardEvent("rv-unit", AdReward("coin", 2)); }
    // The join makes sure the event has been raised before the test goes on. What is left open is
    // when the manager acts on it: the payout is expected on the next frame, not inside this call.
    void RewardFromTheServicesThread() {
        std::thread service([this] { Reward(); });
        service.join();
    }
};

TEST_F(RewardedPayoutOrderTest, TheRewardPaysWhenItComesBeforeTheCloseOrWithinTheGraceAfterIt) {
    enum class When { BeforeClose, AfterCloseOnMainThread, AfterCloseOnServiceThread, Never };
    struct Case {
        const char* name;
        When when;
        double secondsAfterClose;  // for the rewards after the close
        bool paid;
    } cases[] = {
        {"reward, then close", When::BeforeClose, 0, true},
        {"close, then reward half a second later", When::AfterCloseOnMainThread, 0.5, true},
        {"close, then reward from the service's thread", When::AfterCloseOnServiceThread, 0.5, true},
        {"close and no reward", When::Never, 0, false},
        {"close, then reward after the grace", When::AfterCloseOnMainThread, kGrace + 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh manager and adapter, because the event list and the time since
        // the last payout are compared as totals and must not carry anything over from the case
        // before.
        AdManager::ResetForTesting();
        adapter = std::make_shared<vellum_test::ScriptedAdapter>();
        Ready();
        AdManager& m = Manager();
        Outcome outcome;
        m.ShowRewardBasedVideo(outcome.Success(), outcome.Failure());
        adapter->EmitRewardedAdShownEvent("rv-unit");
        if (c.when == When::BeforeClose) Reward();
        adapter->EmitRewardedAdHiddenEvent("rv-unit");
        switch (c.when) {
            case When::BeforeClose:
                Frame();
                EXPECT_EQ(outcome.Callbacks(), 1) << "settled on the next frame, as without a grace";
                break;
            case When::Never:
                // The two waits sit on either side of the limit: 0.2 s before the end of the grace
                // the request is still open, and 0.5 s later, 0.3 s past the end, it has been
                // skipped.
                Wait(kGrace - 0.2);
                EXPECT_EQ(outcome.Callbacks(), 0) << "still waiting for a late reward";
                EXPECT_TRUE(Ends().empty());
                Wait(0.5);
                EXPECT_EQ(outcome.Callbacks(), 1) << "skipped once the grace is over";
                break;
            case When::AfterCloseOnMainThread:
            case When::AfterCloseOnServiceThread:
                Wait(c.secondsAfterClose);
                // With a wait of 0.5 s the request is still open, so the count is 0. With kGrace +
                // 0.5 it has already failed, so the count is 1 and must stay 1 when the late
                // reward arrives below.
                EXPECT_EQ(outcome.Callbacks(), c.paid ? 0 : 1) << "before the reward: waiting, or over";
                if (c.when == When::AfterCloseOnMainThread) {
                    // No frame is run between the reward and the check, so on the main thread the
                    // callback has to come from within the event.
                    Reward();
                    EXPECT_EQ(outcome.Callbacks(), 1) << "paid at once, not at the grace's end";
                } else {
                    RewardFromTheServicesThread();
                    Frame();
                    EXPECT_EQ(outcome.Callbacks(), 1) << "paid on the frame after the reward";
                }
                break;
        }
        // Longer than the whole grace, so a timer left running after an early payout would show up
        // here as a second callback.
        Wait(kGrace + 2);
        EXPECT_EQ(outcome.Callbacks(), 1) << "exactly one callback";
        EXPECT_EQ(outcome.successes, c.paid ? 1 : 0);
        if (c.paid) EXPECT_EQ(outcome.label, "coin");
        else EXPECT_EQ(outcome.error, Error::SkippedByUser);
        EXPECT_EQ(Ends(), (std::vector<std::pair<std::string, bool>>{{"default_reward", c.paid}}));
        // For a paid case the payout lies about kGrace + 2 seconds back, so the 10 s limit holds
        // while the grace stays under roughly 8 s.
        EXPECT_EQ(m.GetTimeSpanFromLastRewardSuccess() < TimeSpan::FromSeconds(10), c.paid) << "payout stamp";
    }
}

TEST_F(RewardedPayoutOrderTest, ARewardLaterThanTheGraceDoesNotPayTheNextVideo) {
    struct Case {
        const char* name;
        bool beforeTheNextRequest;  // else between the next request and that video's display
    } cases[] = {
        {"late reward before the next request", true},
        {"late reward before the next video is on screen", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdManager::ResetForTesting();
        adapter = std::make_shared<vellum_test::ScriptedAdapter>();
        Ready();
        AdManager& m = Manager();
        Outcome first, next;
        m.ShowRewardBasedVideoWithKey("skip_level", first.Success(), first.Failure());
        adapter->EmitRewardedAdShownEvent("rv-unit");
        adapter->EmitRewardedAdHiddenEvent("rv-unit");
        // Lets the first request run out and fail, so the reward sent later has no waiting video
        // to go to.
        Wait(kGrace + 0.5);
        ASSERT_EQ(first.failures, 1);
        // Makes a video available again, so that the second request can be shown.
        adapter->EmitRewardedAdLoadedEvent("rv-unit");
        if (c.beforeTheNextRequest) Reward();
        m.ShowRewardBasedVideoWithKey("unlock_skin", next.Success(), next.Failure());
        // The next request is already open here but its video is not on screen yet, so this reward
        // cannot be its own and must be dropped.
        if (!c.beforeTheNextRequest) Reward();
        adapter->EmitRewardedAdShownEvent("rv-unit");
        adapter->EmitRewardedAdHiddenEvent("rv-unit");  // closed early
        // The second video got no reward of its own, so it too has to wait out its grace before it
        // is skipped. Had the stray reward been remembered, it would have been paid here under
        // "unlock_skin".
        Wait(kGrace + 0.5);
        EXPECT_EQ(first.Callbacks(), 1);
        EXPECT_EQ(first.error, Error::SkippedByUser);
        EXPECT_EQ(next.Callbacks(), 1);
        EXPECT_EQ(next.error, Error::SkippedByUser);
        EXPECT_EQ(Ends(), (std::vector<std::pair<std::string, bool>>{{"skip_level", false}, {"unlock_skin", false}}));
        // With no payout since the reset the manager reports a very long span, so more than a year
        // means that no stamp was written.
        EXPECT_GT(m.GetTimeSpanFromLastRewardSuccess(), TimeSpan::FromDays(365)) << "no payout at all";
    }
}

// The closed video's request is taken at the close, so a new request while it waits neither
// ends it nor is ended by it; a reward goes to the waiting video until the new one is on screen.
TEST_F(RewardedPayoutOrderTest, ANewVideoWhileTheLastWaitsKeepsEachRequestsOwnCallbackAndReward) {
    struct Case {
        const char* name;
        bool lateRewardForTheFirst;  // before the second video is on screen
    } cases[] = {
        {"the first video's reward comes late", true},
        {"the first video's reward never comes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdManager::ResetForTesting();
        adapter = std::make_shared<vellum_test::ScriptedAdapter>();
        Ready();
        AdManager& m = Manager();
        Outcome first, second;
        m.ShowRewardBasedVideoWithKey("skip_level", first.Success(), first.Failure());
        adapter->EmitRewardedAdShownEvent("rv-unit");
        adapter->EmitRewardedAdHiddenEvent("rv-unit");
        // One frame is far less than the grace, so the first video is closed but still waiting
        // when the second is requested.
        Frame();
        adapter->EmitRewardedAdLoadedEvent("rv-unit");
        m.ShowRewardBasedVideoWithKey("unlock_skin", second.Success(), second.Failure());
        EXPECT_EQ(first.Callbacks() + second.Callbacks(), 0) << "neither request ends the other";
        if (c.lateRewardForTheFirst) {
            Reward();
            // The second request is open by now, yet the reward goes to the first, because the
            // second video has not been displayed.
            EXPECT_EQ(first.successes, 1);
        }
        // From this event on, rewards belong to the second video, even in the case where the first
        // is still waiting for its own.
        adapter->EmitRewardedAdShownEvent("rv-unit");
        Reward();  // the second video's own
        // Runs past the first video's grace while the second stays open. Without a late reward the
        // first fails in this time, though a reward has just arrived for the other video.
        Wait(kGrace + 0.5);
        EXPECT_EQ(first.Callbacks(), 1) << "the first settles within its grace";
        EXPECT_EQ(first.successes, c.lateRewardForTheFirst ? 1 : 0);
        // The second video has its reward already, but its callback is held back until the close,
        // so the game does not continue behind the ad.
        EXPECT_EQ(second.Callbacks(), 0) << "the second video is still on screen";
        adapter->EmitRewardedAdHiddenEvent("rv-unit");
        Frame();
        EXPECT_EQ(second.successes, 1);
        Wait(kGrace + 1);
        EXPECT_EQ(first.Callbacks(), 1);
        EXPECT_EQ(second.Callbacks(), 1);
        // The first request settles before the second video closes in both cases, so "skip_level"
        // comes first whether it was paid or not.
        EXPECT_EQ(Ends(), (std::vector<std::pair<std::string, bool>>{{"skip_level", c.lateRewardForTheFirst},
                                                                      {"unlock_skin", true}}));
    }
}

}  // namespace
