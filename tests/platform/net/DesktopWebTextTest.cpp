/*
 * Checks web text downloads against a local HTTP server: the body or one error arrives, only http
 * and https are fetched, and bodies over a size limit fail. The first group goes through the
 * application-status detector, which needs frames to be stepped before its callbacks run on the
 * main thread. The second group calls the client directly, without a world, to check its own
 * scheme test and how a stalled download ends.
 */
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "platform/LocalHttpServer.h"
#include "platform/net/DesktopWebText.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/WebTextRequest.h"
#include "vellum/common/WebTextService.h"

namespace {

using platform::net::DesktopWebText;
using platform::testing::LocalHttpServer;
using platform::testing::Reply;
using platform::testing::Stream;
using Vellum::ApplicationStatusDetector;

// Downloads as the framework makes them: through the application-status detector, with the
// desktop client installed.
class DesktopWebTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vellum::MainThreadActionContainer::ResetForTesting();
        Vellum::WebTextService::Install(web);
    }
    void TearDown() override {
        // Only takes the client out of the service. The fixture still holds it, so it is destroyed
        // after the world, once the detector has gone.
        Vellum::WebTextService::Install(nullptr);
        Vellum::MainThreadActionContainer::ResetForTesting();
    }

    // Either callback adds one entry to threads, so its size is the total number of callbacks.
    struct Outcome {
        std::vector<std::string> loaded;
        std::vector<std::string> errors;
        std::vector<std::thread::id> threads;
    };
    /// Runs frames until one callback came or `seconds` of real time passed.
    Outcome Load(const std::string& url, float timeoutSeconds = 5.0f, double seconds = 10.0,
                 std::optional<std::size_t> maxBodyBytes = std::nullopt) {
        auto* detector = ApplicationStatusDetector::Instance();
        detector->webTextTimeoutSeconds = timeoutSeconds;
        // Asks whether a limit was given, not whether it is above zero, so a limit of 0 is set as
        // well. Without one, the detector keeps the limit it has.
        if (maxBodyBytes) detector->webTextMaxBodyBytes = *maxBodyBytes;
        Outcome out;
        detector->LoadWebText(
            url,
            [&](const std::string& text) {
                out.loaded.push_back(text);
                out.threads.push_back(std::this_thread::get_id());
            },
            [&](const std::string& error) {
                out.errors.push_back(error);
                out.threads.push_back(std::this_thread::get_id());
            });
        // The deadline is in real time because the server and the download do not follow the
        // world's frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out.threads.empty() && std::chrono::steady_clock::now() < deadline) {
            // The step lets waiting callbacks run on this thread, and the short sleep leaves time
            // for the download.
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        world.Step(3);  // a second callback would show here
        return out;
    }

    // Declared first so it goes last: the world's detector cancels what still runs, the client
    // then waits for it.
    std::shared_ptr<DesktopWebText> web = std::make_shared<DesktopWebText>();
    // Built before the world and destroyed after it, so it captures messages from the world's
    // whole life.
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(DesktopWebTextTest, BodyArrivesOnTheMainThread) {
    LocalHttpServer server(Reply(200, "OK", "{\"campaign\":\"spring\"}"));
    const std::string url = server.Url("/promo.json");
    Outcome out = Load(url);
    EXPECT_EQ(out.loaded, std::vector<std::string>{"{\"campaign\":\"spring\"}"});
    EXPECT_TRUE(out.errors.empty());
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(out.threads.size(), 1u);
    EXPECT_EQ(out.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(log.Contains("ApplicationStatusDetector.LoadWebText: " + url));
}

TEST_F(DesktopWebTextTest, FailuresEndInOneErrorCallback) {
    struct Case {
        const char* name;
        // No value makes a server that accepts the request but sends no reply.
        std::optional<std::string> reply;
        std::string path;
        const char* errorMentions;
    };
    const std::vector<Case> cases = {
        {"not found", Reply(404, "Not Found", "missing"), "/gone", "404"},
        {"server error", Reply(500, "Internal Server Error", ""), "/boom", "500"},
        {"no answer before the time-out", std::nullopt, "/slow", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.reply);
        // The half-second time-out ends the unanswered case well inside the ten seconds that Load
        // waits.
        Outcome out = Load(server.Url(c.path), 0.5f);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_NE(out.errors[0].find(c.errorMentions), std::string::npos) << out.errors[0];
    }
}

TEST_F(DesktopWebTextTest, OnlyHttpAndHttpsAreFetched) {
    // A bare path and an empty address have no scheme and are refused like a foreign one. The
    // refusal still comes through the error callback, so callers need no separate path for it.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/hosts", ""}) {
        SCOPED_TRACE(url);
        Outcome out = Load(url);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_NE(out.errors[0].find("only http and https"), std::string::npos) << out.errors[0];
    }
}

TEST_F(DesktopWebTextTest, RedirectToAnotherSchemeIsRefused) {
    // The first address is plain http and passes the scheme check, so the refusal has to happen
    // while the redirect is followed.
    LocalHttpServer server(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n"
        "Connection: close\r\n\r\n");
    Outcome out = Load(server.Url("/jump"));
    EXPECT_TRUE(out.loaded.empty());
    EXPECT_EQ(out.errors.size(), 1u);
}

// A body longer than the limit fails as soon as its excess arrives, whether its length was
// announced or not; the failure comes through the error callback, never as a loaded text.
TEST_F(DesktopWebTextTest, BodiesOverTheLimitFail) {
    constexpr std::size_t Limit = 64 * 1024;
    // The size line is hexadecimal: 1000 is 4096 bytes, the length of the data after it. Sixteen
    // chunks make exactly 65536 bytes, and the seventeenth goes over.
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'c') + "\r\n";
    struct Case {
        const char* name;
        std::string head;
        std::string piece;
    };
    // The first case announces 65537 bytes, one too many. The second announces 2 to the power of
    // 32, which would be 0 if cut to 32 bits. The last two announce no length, so only counting
    // the received bytes can stop them.
    const std::vector<Case> cases = {
        {"announced one byte over", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Limit + 1) + "\r\n\r\n",
         std::string(Limit + 1, 'x')},
        {"announced 4 GiB", "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n", std::string(4096, 'x')},
        {"unannounced, connection held open", "HTTP/1.1 200 OK\r\n\r\n", std::string(4096, 'x')},
        {"endless chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sent = std::make_shared<std::atomic<std::size_t>>(0);
        LocalHttpServer server(Stream(c.head, c.piece, sent));
        // A time-out far beyond the test's wait: only the limit can end these downloads in time.
        Outcome out = Load(server.Url("/big"), 60.0f, 20.0, Limit);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        // The message states the limit in bytes: 64 * 1024 is 65536.
        EXPECT_NE(out.errors[0].find("larger than the limit of 65536 bytes"), std::string::npos) << out.errors[0];
    }
}

TEST_F(DesktopWebTextTest, ABodyAtTheLimitLoads) {
    struct Case {
        const char* name;
        std::optional<std::size_t> limit;  // none: the default
        std::size_t size;
    };
    // The default first: a detector starts with it, and the later cases change it.
    const std::vector<Case> cases = {
        {"default limit of 8 MiB", std::nullopt, std::size_t{8} << 20},
        {"set limit", 64 * 1024, 64 * 1024},
        {"empty body", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Reply(200, "OK", std::string(c.size, 'a')));
        Outcome out = Load(server.Url("/exact"), 10.0f, 20.0, c.limit);
        EXPECT_TRUE(out.errors.empty()) << (out.errors.empty() ? "" : out.errors[0]);
        ASSERT_EQ(out.loaded.size(), 1u);
        // Comparing lengths keeps a body of 8 MiB out of the failure message.
        EXPECT_EQ(out.loaded[0].size(), c.size);
    }
}

// The client on its own, as any caller of the interface sees it.
TEST(DesktopWebTextClient, RefusesSchemesOtherThanHttpItself) {
    // Stays false throughout, so a refusal cannot come from the client closing.
    const std::atomic<bool> closing{false};
    for (const char* url : {"file:///etc/passwd", "FILE:///etc/hosts", "ftp://127.0.0.1/x", ""}) {
        SCOPED_TRACE(url);
        Vellum::WebTextRequest request;
        request.url = url;
        // Runs on this thread and returns the answer directly. When ok is false, text holds the
        // error and not a body.
        const Vellum::WebTextResult result = DesktopWebText::Fetch(request, closing);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.text.find("only http and https"), std::string::npos) << result.text;
    }
}

// A download the server never answers ends at once, in one "cancelled" answer, when its asker gives
// up or when the client itself goes (the app quitting): far sooner than its time-out.
TEST(DesktopWebTextClient, AStalledDownloadStopsWhenCancelledOrWhenTheClientGoes) {
    for (const bool clientGoes : {false, true}) {
        SCOPED_TRACE(clientGoes ? "the client goes" : "the asker cancels");
        // Set by the server once a request has reached it. The test waits for this, so what it
        // stops is a download under way and not one still to start.
        auto connected = std::make_shared<std::atomic<bool>>(false);
        // Sends nothing and returns only when the server is stopping, so the download cannot
        // finish by itself but the server can still shut down.
        LocalHttpServer server([connected](int, const std::atomic<bool>& stopping) {
            connected->store(true);
            while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        // This state is held by shared pointers because the download's thread uses it too, and the
        // answer is read after the client's block has ended.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto answers = std::make_shared<std::atomic<int>>(0);
        auto error = std::make_shared<std::string>();
        const auto start = std::chrono::steady_clock::now();
        {
            // Lives only in this inner block, so its destructor runs before the checks. In the
            // round where the client goes, that destructor is what ends the download.
            DesktopWebText web;
            Vellum::WebTextRequest request;
            request.url = server.Url("/stalled");
            request.timeoutSeconds = 60.0;
            request.cancelled = cancelled;
            web.Get(request, [answers, error](Vellum::WebTextResult result) {
                *error = result.text;  // written before the count, read after it
                answers->fetch_add(1);
            });
            const auto deadline = start + std::chrono::seconds(10);
            while (!connected->load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_TRUE(connected->load());
            // When the asker cancels, the answer is awaited while the client still exists, so the
            // cancellation gets the chance to end the download before the destructor does.
            if (!clientGoes) {
                cancelled->store(true);
                while (answers->load() == 0 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        // Covers the client's destructor as well. With a time-out of 60 seconds, finishing within
        // ten means that the time-out did not end the download.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // Nothing waits after the block, so the one answer must have been given by the time the
        // client is destroyed. A second answer would fail here too.
        ASSERT_EQ(answers->load(), 1);
        EXPECT_NE(error->find("cancelled"), std::string::npos) << *error;
    }
}

}  // namespace
