/*
 * Drives the detector's LoadWebText through a scripted fake web, so no socket is opened and the
 * timing is under the test's control. The usual path is to script an answer on the fake, start the
 * download with Load, step the world's frames, and then read what the callbacks wrote into an
 * Outcome. Callbacks are delivered by stepping, so an answer that is already there stays unseen
 * until the world moves on. The last test leaves the fixture out, because it needs a process with
 * no web service installed.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "platform/net/FakeWebText.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/WebTextRequest.h"

namespace {

using platform::net::FakeWebText;
using Vellum::ApplicationStatusDetector;

// The detector's downloads against a scripted web: what it asks for, and when and where its one
// callback comes.
class WebTextTest : public ::testing::Test {
protected:
    // Both kinds of callback add a thread id, so the size of `threads` counts callbacks of either
    // kind. The callbacks hold a reference to the Outcome, so it has to stay alive until the
    // download has ended.
    struct Outcome {
        std::vector<std::string> loaded;
        std::vector<std::string> errors;
        std::vector<std::thread::id> threads;
        std::size_t Callbacks() const { return threads.size(); }
    };
    /// Starts a download whose callbacks write into `out`.
    void Load(const std::string& url, Outcome& out, ApplicationStatusDetector* detector = nullptr) {
        (detector ? detector : ApplicationStatusDetector::Instance())
            ->LoadWebText(
                url,
                [&out](const std::string& text) {
                    // The text and the thread id are pushed together, which keeps Callbacks() in
                    // step with the sum of the two lists.
                    out.loaded.push_back(text);
                    out.threads.push_back(std::this_thread::get_id());
                },
                [&out](const std::string& error) {
                    out.errors.push_back(error);
                    out.threads.push_back(std::this_thread::get_id());
                });
    }
    /// Steps frames until the first callback came (a worker's answer may take a moment), then a
    /// few more, where a second callback would show.
    void StepUntilAnswered(const Outcome& out) {
        // The bound turns a callback that never comes into failed expectations instead of a hang:
        // 2000 rounds with a 1 ms sleep give a worker at least two seconds. The count is read
        // again after the step, so no time is slept away once the answer has arrived.
        for (int i = 0; i < 2000 && out.Callbacks() == 0; ++i) {
            world.Step();
            if (out.Callbacks() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        world.Step(3);
    }

    // Members are built from top to bottom and destroyed in reverse, so the fakes are there before
    // the world starts and outlast it.
    platform::FakeServices fakes;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

// The same body is answered in three ways to show that the caller can't tell them apart: the
// callback comes once, on the stepping thread, and not before LoadWebText has returned.
TEST_F(WebTextTest, TheAnswerArrivesOnceOnTheMainThreadAfterTheCall) {
    struct Case {
        const char* name;
        FakeWebText::Answer answer;
    };
    const std::vector<Case> cases = {
        {"answered inside the request", FakeWebText::Body("{\"campaign\":\"spring\"}")},
        {"answered from a worker thread", FakeWebText::Body("{\"campaign\":\"spring\"}", 0, true)},
        {"answered two frames later from a worker", FakeWebText::Body("{\"campaign\":\"spring\"}", 2, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer must be scripted before Load, because the first case is answered while the
        // request is still being made.
        fakes.web().AnswerNext(c.answer);
        Outcome out;
        Load("https://promo.example/promo.json", out);
        EXPECT_EQ(out.Callbacks(), 0u) << "never inside LoadWebText";
        StepUntilAnswered(out);
        EXPECT_EQ(out.loaded, std::vector<std::string>{"{\"campaign\":\"spring\"}"});
        EXPECT_TRUE(out.errors.empty());
        // This has to be an ASSERT: with no callback, `threads[0]` on the next line would read
        // past an empty vector.
        ASSERT_EQ(out.Callbacks(), 1u);
        EXPECT_EQ(out.threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(log.Contains("ApplicationStatusDetector.LoadWebText: https://promo.example/promo.json"));
}

// The detector passes its own limits on: a client could not keep them otherwise.
TEST_F(WebTextTest, TheRequestCarriesTheDetectorsTimeOutAndBodyLimit) {
    // The limits are fields of the detector and are read for each download. The first request goes
    // out before they are changed and the second after, so one test sees both the defaults and the
    // new values.
    auto* detector = ApplicationStatusDetector::Instance();
    // Only the recorded requests matter here, so one empty body serves both downloads and no frame
    // is stepped to collect it.
    fakes.web().AnswerOthers(FakeWebText::Body(""));
    Outcome defaults;
    Load("http://cdn.example/a.txt", defaults);
    detector->webTextTimeoutSeconds = 2.5f;
    detector->webTextMaxBodyBytes = 4096;
    Outcome set;
    // An upper-case scheme is accepted as https too, and the address reaches the client with its
    // spelling unchanged.
    Load("HTTPS://cdn.example/b.txt", set);

    const std::vector<Vellum::WebTextRequest> requests = fakes.web().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, "http://cdn.example/a.txt");
    EXPECT_DOUBLE_EQ(requests[0].timeoutSeconds, 30.0);
    EXPECT_EQ(requests[0].maxBodyBytes, Vellum::DefaultWebTextMaxBodyBytes);
    EXPECT_EQ(requests[1].url, "HTTPS://cdn.example/b.txt");
    EXPECT_DOUBLE_EQ(requests[1].timeoutSeconds, 2.5);
    EXPECT_EQ(requests[1].maxBodyBytes, 4096u);
    // The flag is held through a pointer, so it is checked for null before it is read. It starts
    // as false and is how a running request learns that it should stop.
    ASSERT_NE(requests[1].cancelled, nullptr);
    EXPECT_FALSE(requests[1].cancelled->load());
}

TEST_F(WebTextTest, FailuresEndInOneErrorCallbackAndAWarning) {
    for (bool onWorkerThread : {false, true}) {
        SCOPED_TRACE(onWorkerThread ? "from a worker" : "inside the request");
        // The client's error text must come through word for word, both in the callback and behind
        // the method's name in the log.
        fakes.web().AnswerNext(FakeWebText::Error("The requested URL returned error: 404", 0, onWorkerThread));
        Outcome out;
        Load("https://cdn.example/gone", out);
        StepUntilAnswered(out);
        EXPECT_TRUE(out.loaded.empty());
        EXPECT_EQ(out.errors, std::vector<std::string>{"The requested URL returned error: 404"});
        ASSERT_EQ(out.Callbacks(), 1u);
        EXPECT_EQ(out.threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(log.Contains("ApplicationStatusDetector.LoadWebText: The requested URL returned error: 404"));
}

// The refusal happens before the client is involved, which the empty request list at the end
// proves. A bare path and an empty string have no scheme and are refused in the same way, still
// through the error callback.
TEST_F(WebTextTest, OnlyHttpAndHttpsAreAskedFor) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/hosts", ""}) {
        SCOPED_TRACE(url);
        Outcome out;
        Load(url, out);
        StepUntilAnswered(out);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_NE(out.errors[0].find("only http and https"), std::string::npos) << out.errors[0];
    }
    EXPECT_TRUE(fakes.web().Requests().empty());
}

// With a delay of five frames nothing may show after five steps. The three further steps leave
// room for handing the answer over to the callback.
TEST_F(WebTextTest, ALateAnswerWaitsForItsFrames) {
    fakes.web().AnswerNext(FakeWebText::Body("late", 5));
    Outcome out;
    Load("https://cdn.example/late", out);
    world.Step(5);
    EXPECT_EQ(out.Callbacks(), 0u);
    world.Step(3);
    EXPECT_EQ(out.loaded, std::vector<std::string>{"late"});
}

// Requests answered out of order each reach their own callbacks.
TEST_F(WebTextTest, EachAnswerReachesItsOwnRequest) {
    // Scripted answers are handed out in the order of the requests. The delays of 4, 1 and 0
    // frames therefore finish the downloads in a different order than they were started.
    fakes.web().AnswerNext(FakeWebText::Body("first", 4));
    fakes.web().AnswerNext(FakeWebText::Error("second failed", 1, true));
    fakes.web().AnswerNext(FakeWebText::Body("third"));
    Outcome first, second, third;
    Load("https://cdn.example/1", first);
    Load("https://cdn.example/2", second);
    Load("https://cdn.example/3", third);
    StepUntilAnswered(first);
    StepUntilAnswered(second);
    EXPECT_EQ(first.loaded, std::vector<std::string>{"first"});
    EXPECT_EQ(second.errors, std::vector<std::string>{"second failed"});
    EXPECT_EQ(third.loaded, std::vector<std::string>{"third"});
    EXPECT_EQ(first.Callbacks() + second.Callbacks() + third.Callbacks(), 3u);
}

// A detector that goes while its downloads run tells the client to stop, and each download still
// ends in its one callback.
TEST_F(WebTextTest, ADetectorThatGoesCancelsItsDownloadsAndEachStillEndsOnce) {
    // A detector of its own is used, since destroying the shared instance would reach beyond this
    // test.
    auto* detector = engine::GameObject::Create("detector")->AddComponent<ApplicationStatusDetector>();
    fakes.web().AnswerNext(FakeWebText::Body("too late", 3));
    fakes.web().AnswerNext(FakeWebText::Body("too late", 3, true));
    Outcome onMain, onWorker;
    Load("https://cdn.example/slow", onMain, detector);
    Load("https://cdn.example/slower", onWorker, detector);
    // No frame has been stepped yet, so both downloads are still open when their detector goes.
    // Their scripted bodies must then be dropped in favour of the cancel error.
    engine::Destroy(detector->gameObject());
    StepUntilAnswered(onMain);
    StepUntilAnswered(onWorker);
    for (const Outcome* out : {&onMain, &onWorker}) {
        EXPECT_TRUE(out->loaded.empty());
        EXPECT_EQ(out->errors, std::vector<std::string>{"the request was cancelled"});
    }
}

// A client that answers twice still makes one callback.
TEST_F(WebTextTest, OneCallbackEvenWhenTheClientAnswersTwice) {
    // Calls `done` twice within Get with contradicting results. The first one has to win, and the
    // second must not reach the error callback.
    class Stutter : public Vellum::IWebTextService {
    public:
        void Get(const Vellum::WebTextRequest&, Done done) override {
            done({true, "once"});
            done({false, "twice"});
        }
    };
    Vellum::WebTextService::Install(std::make_shared<Stutter>());
    Outcome out;
    Load("https://cdn.example/x", out);
    // A fixed number of frames is enough, because the client has already answered before Load
    // returns.
    world.Step(3);
    EXPECT_EQ(out.loaded, std::vector<std::string>{"once"});
    EXPECT_EQ(out.Callbacks(), 1u);
}

// Both nullptr and {} give an empty std::function, and calling one throws std::bad_function_call.
// The downloads must still be made, so two requests are expected.
TEST_F(WebTextTest, MissingCallbacksAreSkipped) {
    fakes.web().AnswerNext(FakeWebText::Body("unheard"));
    fakes.web().AnswerNext(FakeWebText::Error("unheard"));
    auto* detector = ApplicationStatusDetector::Instance();
    detector->LoadWebText("https://cdn.example/a", nullptr, nullptr);
    detector->LoadWebText("https://cdn.example/b", {}, {});
    world.Step(3);
    EXPECT_EQ(fakes.web().Requests().size(), 2u);
}

// With no web service installed (a tool, a test that set none up) downloads fail as offline.
TEST(WebTextWithoutAService, DownloadsFailAsOfflineAndTheDeviceIsNotOnline) {
    // Actions queued by an earlier test would otherwise run in this world's frames. The same reset
    // at the end keeps this test's leftovers from the next one.
    Vellum::MainThreadActionContainer::ResetForTesting();
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
    std::vector<std::string> errors;
    int loaded = 0;
    ApplicationStatusDetector::Instance()->LoadWebText(
        "https://cdn.example/promo.json", [&](const std::string&) { ++loaded; },
        [&](const std::string& error) { errors.push_back(error); });
    world.Step(3);
    EXPECT_EQ(loaded, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no network"), std::string::npos) << errors[0];
    EXPECT_FALSE(ApplicationStatusDetector::HasNetworkConnection());
    Vellum::MainThreadActionContainer::ResetForTesting();
}

}  // namespace
