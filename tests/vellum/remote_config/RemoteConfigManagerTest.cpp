/*
 * Follows fetch requests through the manager's states Idle, Fetching, Fetched and Failed, and
 * checks who is called back, when and with what. A test makes requests, lets the scripted service
 * succeed or fail, and calls Deliver to bring the answer to the main thread; an expectation placed
 * before Deliver therefore proves that a callback ran inside the call or had to wait. Callbacks
 * write into local vectors and counters captured by reference. Fetching and activating are
 * separate steps: fetched values become readable only after an activation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RemoteConfigFixture.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/TimeSpan.h"

namespace {

using FetchingFixture = RemoteConfigFixture;

// The second request finds the state at Fetching and joins the running fetch. Sharing ends there:
// each caller still gets its own activation, hence one fetch but two activations.
TEST_F(FetchingFixture, TwoRequestsBeforeTheFirstEndsShareOneServiceFetch) {
    std::vector<bool> outcomes;
    manager().FetchAsyncAndActivateFetched([&](bool ok) { outcomes.push_back(ok); });
    manager().FetchAsyncAndActivateFetched([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(manager().GetState(), Manager::State::Fetching);
    EXPECT_EQ(service().FetchCount(), 1);
    EXPECT_TRUE(outcomes.empty());

    service().CompleteFetches({{"ad_interval_sec", "45"}});
    EXPECT_TRUE(outcomes.empty()) << "answers wait for the main thread";
    Deliver();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(service().ActivationCount(), 2) << "each caller activates once";
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 45);

    // Fetched is final for the run: later requests are answered at once, without the service.
    manager().FetchAsyncAndActivateFetched([&](bool ok) { outcomes.push_back(ok); });
    // No Deliver precedes this check, so the third callback must have run inside the request
    // itself.
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(service().FetchCount(), 1);
}

TEST_F(FetchingFixture, ABListenerAddedAfterSuccessRunsBeforeTheCallReturns) {
    // The argument true forces the fetch even though isABTesting was not set.
    manager().FetchAsyncAndActivateForABTest(true);
    service().CompleteFetches({});
    Deliver();
    ASSERT_EQ(manager().GetState(), Manager::State::Fetched);
    const int activations = service().ActivationCount();
    int successes = 0;
    manager().AddFetchedForABTestEventListener([&] { ++successes; }, [](Error) { FAIL(); });
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(service().ActivationCount(), activations) << "no new activation";
}

TEST_F(FetchingFixture, ABListenerAddedWhileIdleWaitsForSomeoneToFetch) {
    int successes = 0;
    manager().AddFetchedForABTestEventListener([&] { ++successes; }, [](Error) { FAIL(); });
    // The world runs on before the count is read, so a fetch started later from an update would be
    // noticed too.
    world.Step(30);
    EXPECT_EQ(service().FetchCount(), 0) << "a listener starts no fetch";
    EXPECT_EQ(successes, 0);

    manager().FetchAsyncAndActivateForABTest(true);
    service().CompleteFetches({{"app_open_ads_style", "only_admob"}});
    Deliver();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(manager().GetString("app_open_ads_style", "default"), "only_admob") << "activated for the listener";
}

TEST_F(FetchingFixture, ListenersWithoutBothActionsAreRefused) {
    manager().AddFetchedForABTestEventListener(nullptr, [](Error) { FAIL(); });
    manager().AddFetchedForABTestEventListener([] { FAIL(); }, nullptr);
    // The fetch succeeds because that is when a wrongly kept listener would run: the second one
    // would reach its FAIL.
    manager().FetchAsyncAndActivateForABTest(true);
    service().CompleteFetches({});
    Deliver();
    EXPECT_TRUE(log.Contains("Actions must not be null."));
}

// Every way a fetch can fail reaches every waiting caller, the A/B listener as Faulted; a failed
// manager asks the service again on the next request.
TEST_F(FetchingFixture, FailuresReachEveryQueuedCallbackAndTheNextRequestRetries) {
    struct Case {
        const char* name;
        TaskStatus status;  // ignored when the analytics service never becomes usable
        bool analyticsUsable;
        Error fetchError;
    };
    const std::vector<Case> cases = {
        {"service fetch faulted", TaskStatus::Faulted, true, Error::Faulted},
        {"service fetch canceled", TaskStatus::Canceled, true, Error::Canceled},
        {"analytics service not usable in time", TaskStatus::Faulted, false, Error::Faulted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first because the hook and callbacks set below belong to the instance
        // manager() returns after it. It also puts the state back to Idle, where the previous case
        // left a finished fetch.
        Manager::ResetForTesting();
        double waitedSeconds = -1;
        // Stands in for the wait on the analytics service and answers at once, so no time has to
        // pass. The initial -1 would remain if the manager never asked; 30 is the limit it is
        // expected to pass.
        manager().analyticsWait = [&](double seconds, std::function<void(bool)> action) {
            waitedSeconds = seconds;
            action(c.analyticsUsable);
        };
        // The service belongs to the fixture and keeps counting across cases, so only the
        // difference tells what this case asked for.
        const int fetchesBefore = service().FetchCount();
        std::vector<Error> errors;
        std::vector<bool> activated;
        std::vector<Error> listener;
        manager().AddFetchedForABTestEventListener([] { FAIL(); }, [&](Error e) { listener.push_back(e); });
        manager().FetchAsync([&](Error e) { errors.push_back(e); });
        manager().FetchAsyncAndActivateFetched([&](bool ok) { activated.push_back(ok); });
        // With analytics unusable the service is never asked, so there is no fetch to fail and the
        // count stays at 0.
        if (c.analyticsUsable) service().FailFetches(c.status);
        Deliver();
        EXPECT_EQ(waitedSeconds, 30.0);
        EXPECT_EQ(errors, std::vector<Error>{c.fetchError});
        EXPECT_EQ(activated, std::vector<bool>{false});
        // In the canceled case the two paths differ: the FetchAsync callback gets Canceled while
        // the listener gets Faulted.
        EXPECT_EQ(listener, std::vector<Error>{Error::Faulted});
        EXPECT_EQ(manager().GetState(), Manager::State::Failed);
        EXPECT_EQ(service().FetchCount() - fetchesBefore, c.analyticsUsable ? 1 : 0);

        // Failed: an A/B listener hears it at once; a new request tries the service again.
        int lateFailures = 0;
        manager().AddFetchedForABTestEventListener([] { FAIL(); }, [&](Error) { ++lateFailures; });
        EXPECT_EQ(lateFailures, 1);
        // Replaces the hook, which in the third case would go on answering false and fail the
        // retry as well.
        manager().analyticsWait = [](double, std::function<void(bool)> action) { action(true); };
        manager().FetchAsync([&](Error e) { errors.push_back(e); });
        EXPECT_EQ(manager().GetState(), Manager::State::Fetching);
        service().CompleteFetches({});
        Deliver();
        EXPECT_EQ(errors.back(), Error::None);
    }
}

TEST_F(FetchingFixture, TheRegionRuleFailsEveryRequestAtOnceUnlessAllowed) {
    services.locale().Set({"zh_CN", "zh", "CN"});
    service().SetActive({{"ad_interval_sec", "25"}});
    std::vector<Error> errors;
    manager().FetchAsync([&](Error e) { errors.push_back(e); });
    manager().FetchAsync([&](Error e) { errors.push_back(e); });
    // Both errors are there without Deliver. The first refusal leaves the state at Failed, which
    // does not keep the second request from being judged anew.
    EXPECT_EQ(errors, (std::vector<Error>{Error::Faulted, Error::Faulted}));
    EXPECT_EQ(service().FetchCount(), 0);
    EXPECT_EQ(manager().GetState(), Manager::State::Failed);
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 25) << "earlier active values still read";

    // Lifting the rule is enough for the same manager to leave Failed and ask the service. That
    // fetch stays unanswered, as only its start is checked.
    manager().usesInGoogleSensitiveRegion = true;
    manager().FetchAsync([&](Error e) { errors.push_back(e); });
    EXPECT_EQ(service().FetchCount(), 1);
}

TEST_F(FetchingFixture, TheABFetchRunsWhenForcedOrWhenABTesting) {
    manager().FetchAsyncAndActivateForABTest(false);
    EXPECT_EQ(service().FetchCount(), 0);
    EXPECT_EQ(manager().GetState(), Manager::State::Idle);
    // isABTesting takes the place of the force argument, so the same call with false now starts a
    // fetch.
    manager().isABTesting = true;
    manager().FetchAsyncAndActivateForABTest(false);
    EXPECT_EQ(service().FetchCount(), 1);
}

TEST_F(FetchingFixture, DevelopmentBuildsAskTheServerEveryTime) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // Without a reset the second pass would depend on the state the first one left behind.
        Manager::ResetForTesting();
        engine::Application::SetDebugBuild(debug);
        manager().FetchAsync([](Error) {});
        service().FailFetches(TaskStatus::Faulted);
        Deliver();
    }
    // The flag is set through a static call, not on a fixture member, so it is put back before the
    // assertion below can end the test early.
    engine::Application::SetDebugBuild(false);
    const auto asked = service().RequestedCacheExpirations();
    ASSERT_EQ(asked.size(), 2u);
    // The requests are in loop order: the release build accepts a cache of up to 12 hours, the
    // debug build none.
    EXPECT_EQ(asked[0], Vellum::TimeSpan::FromHours(12));
    EXPECT_EQ(asked[1], Vellum::TimeSpan::Zero());
}

TEST_F(FetchingFixture, AFailedActivationReportsFalseAndLeavesBindingsAlone) {
    manager().FetchAsync([](Error) {});
    service().CompleteFetches({{"k", "v"}});
    Deliver();
    // Set after the fetch has succeeded, so only the activation fails and the fetched "v" stays
    // unreadable.
    service().SetActivationFails(true);
    std::vector<bool> activated;
    manager().ActivateFetched([&](bool ok) { activated.push_back(ok); });
    Deliver();
    EXPECT_EQ(activated, std::vector<bool>{false});
    EXPECT_EQ(manager().GetString("k", "none"), "none");
}

TEST_F(FetchingFixture, ActivatingBeforeAFetchWarnsAndGoesOn) {
    std::vector<bool> activated;
    manager().ActivateFetched([&](bool ok) { activated.push_back(ok); });
    Deliver();
    EXPECT_TRUE(log.Contains("RemoteConfigManager.ActivateFetched: Not fetched yet."));
    // The warning is no refusal: the activation still runs and reports true.
    EXPECT_EQ(activated, std::vector<bool>{true});
}

TEST_F(FetchingFixture, QuittingActivatesWhatWasFetchedLate) {
    manager().FetchAsync([](Error) {});  // fetched, not activated
    service().CompleteFetches({{"ad_interval_sec", "60"}});
    Deliver();
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 10);
    // The activation starts from the quit notice; the Deliver after it lets the answer through,
    // and the value moves from the caller's default 10 to 60.
    Vellum::ApplicationStatusDetector::Instance()->OnApplicationQuit();
    Deliver();
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 60);
}

TEST_F(FetchingFixture, AnAnswerAfterTheManagerIsGoneIsDropped) {
    manager().FetchAsync([](Error) { FAIL() << "the old manager's caller"; });
    // Reset while the fetch is still open. The late answer must neither reach the old callback nor
    // move the new manager, created by the next manager() call, out of Idle.
    Manager::ResetForTesting();
    service().CompleteFetches({});
    Deliver();
    EXPECT_EQ(manager().GetState(), Manager::State::Idle);
}

}  // namespace
