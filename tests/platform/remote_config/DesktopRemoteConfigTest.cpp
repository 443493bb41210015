#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/testing/World.h"
#include "platform/LocalHttpServer.h"
#include "platform/remote_config/DesktopRemoteConfig.h"
#include "platform/remote_config/RemoteConfigDocument.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/WallClock.h"
#include "vellum/remote_config/RemoteConfigManager.h"

namespace {

using platform::remote_config::DesktopRemoteConfig;
using platform::testing::LocalHttpServer;
using platform::testing::Reply;
using Vellum::RemoteConfig::RemoteConfigManager;
using Vellum::RemoteConfig::RemoteConfigService;
using Error = RemoteConfigManager::Error;

constexpr std::int64_t TicksPerHour = Vellum::TimeSpan::TicksPerHour;

/// A server that counts requests and answers each with `reply`; none: holds the connection silent.
struct CountingServer {
    // The handler holds its own shared pointer to the counter, copied from the member, and takes
    // over the reply text.
    explicit CountingServer(std::optional<std::string> reply)
        : server([count = count, reply = std::move(reply)](int client, const std::atomic<bool>& stopping) {
              // Counted before answering, so the number already includes a request by the time its
              // client sees the reply.
              count->fetch_add(1);
              // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process
              // with SIGPIPE; the result of send is ignored on purpose.
              if (reply) {
                  (void)!send(client, reply->data(), reply->size(), MSG_NOSIGNAL);
              } else {
                  // Checks `stopping` every 10 ms so the server can shut down without sitting out
                  // the full 20 seconds.
                  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                  while (!stopping && std::chrono::steady_clock::now() < end)
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    // Must stay declared before `server`: members are initialised in declaration order, and the
    // server's handler copies this pointer.
    std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
    LocalHttpServer server;
};

// Takes the inside of the entries object without its braces: `"a": "1"` becomes the body
// {"entries": {"a": "1"}}.
std::string Document(const std::string& entries) { return Reply(200, "OK", "{\"entries\": {" + entries + "}}"); }

// The manager and the desktop service together, as the game runs them, against servers on 127.0.0.1.
class DesktopRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vellum::MainThreadActionContainer::Instance();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Uninstalling waits for the service's worker, so nothing is still using the folder when
        // it is deleted.
        RemoteConfigService::Install(nullptr);
        std::filesystem::remove_all(folder);
    }
    /// A new run of the service on the folder: the manager starts afresh too.
    DesktopRemoteConfig& Start(const std::string& url, double timeoutSeconds = 5.0) {
        // The old service goes first, so its worker has finished with the folder before the new
        // one reads it. The returned reference is good only until the next Install, as no other
        // owner is kept here.
        RemoteConfigService::Install(nullptr);
        RemoteConfigManager::ResetForTesting();
        DesktopRemoteConfig::Settings settings;
        settings.url = url;
        settings.dataFolder = folder;
        settings.timeoutSeconds = timeoutSeconds;
        settings.clock = clock;
        auto service = std::make_shared<DesktopRemoteConfig>(settings);
        RemoteConfigService::Install(service);
        return *service;
    }
    /// Steps frames until `done` holds or 10 s of real time passed.
    template <class Pred>
    bool Await(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition that came true during the last step or sleep still
        // counts.
        return done();
    }
    RemoteConfigManager& manager() { return RemoteConfigManager::Instance(); }

    // The process id keeps test processes running side by side out of each other's folder.
    const std::string folder = std::filesystem::temp_directory_path() / ("pig_remote_config_" + std::to_string(::getpid()));
    std::shared_ptr<Vellum::ManualWallClock> clock = std::make_shared<Vellum::ManualWallClock>(1000 * TicksPerHour, 0);
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(DesktopRemoteConfigTest, TwoCallersShareOneRequestAndBothSeeTheValues) {
    CountingServer server(Document(R"("ad_interval_sec": "45", "app_open_ads_style": "only_admob")"));
    DesktopRemoteConfig& service = Start(server.server.Url("/rc.json"));
    std::vector<bool> outcomes;
    // Both fetches are issued before any frame is stepped, so the second arrives while the first
    // is still open and has to join it.
    manager().FetchAsyncAndActivateFetched([&](bool ok) { outcomes.push_back(ok); });
    manager().FetchAsyncAndActivateFetched([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(Await([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(server.count->load(), 1);
    EXPECT_EQ(service.RequestCount(), 1);
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 45);
    EXPECT_EQ(manager().GetString("app_open_ads_style", "default"), "only_admob");
}

TEST_F(DesktopRemoteConfigTest, FailuresFaultEveryCallerAndKeepTheEarlierValues) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;
    };
    // Where a reply carries a value it is 99, so a rejected document that leaked through would
    // show up against the stored 25 and the default 10. The 500 reply has a valid body, which
    // shows that the status alone is enough to fail it.
    const std::vector<Case> cases = {
        {"server error", Reply(500, "Internal Server Error", R"({"entries": {"ad_interval_sec": "99"}})")},
        {"not JSON", Reply(200, "OK", "<html>maintenance</html>")},
        {"no entries object", Reply(200, "OK", R"({"ad_interval_sec": "99"})")},
        {"a value that is not text", Reply(200, "OK", R"({"entries": {"ad_interval_sec": 99}})")},
        {"no answer within the time-out", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier run activated.
        platform::remote_config::PersistedLayers earlier{{{"ad_interval_sec", "25"}}, {{"ad_interval_sec", "25"}}, 0};
        ASSERT_TRUE(engine::WriteFileAtomically(folder + "/remote_config.json", platform::remote_config::SerializeLayers(earlier)));
        CountingServer server(c.reply);
        // Half a second makes the silent server's case fail quickly, well before that server would
        // let go of the connection.
        Start(server.server.Url("/rc.json"), 0.5);
        std::vector<Error> errors;
        std::vector<bool> activated;
        int listenerFailures = 0;
        // The listener hears one failure although two callers are waiting, because they share one
        // request; its success branch fails the test.
        manager().AddFetchedForABTestEventListener([] { FAIL(); }, [&](Error) { ++listenerFailures; });
        manager().FetchAsync([&](Error e) { errors.push_back(e); });
        manager().FetchAsyncAndActivateFetched([&](bool ok) { activated.push_back(ok); });
        // Waits only for the second caller, so the first must have had its error by then for the
        // next check to hold.
        ASSERT_TRUE(Await([&] { return !activated.empty(); }));
        EXPECT_EQ(errors, std::vector<Error>{Error::Faulted});
        EXPECT_EQ(activated, std::vector<bool>{false});
        EXPECT_EQ(listenerFailures, 1);
        EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 25);
        EXPECT_EQ(manager().GetBool("missing", true), true);
        RemoteConfigService::Install(nullptr);  // waits for the worker
        // Read only after the worker has ended, so a late write would be noticed.
        auto stored = platform::remote_config::ParseLayers(*engine::ReadFile(folder + "/remote_config.json"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->fetched.at("ad_interval_sec"), "25") << "the cached layers are as they were";
    }
}

TEST_F(DesktopRemoteConfigTest, ASecondRunStartsWithTheValuesTheFirstActivated) {
    {
        CountingServer server(Document(R"("ad_interval_sec": "60")"));
        Start(server.server.Url("/rc.json"));
        bool done = false;
        manager().FetchAsyncAndActivateFetched([&](bool) { done = true; });
        ASSERT_TRUE(Await([&] { return done; }));
    }
    // The server is gone; the new run has not fetched anything.
    Start("http://127.0.0.1:1/rc.json");
    // Idle shows that no fetch was begun, so the 60 below can only come from the folder.
    EXPECT_EQ(manager().GetState(), RemoteConfigManager::State::Idle);
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 60);
}

TEST_F(DesktopRemoteConfigTest, ACacheYoungerThanTheExpirationMakesNoRequest) {
    CountingServer server(Document(R"("ad_interval_sec": "30")"));
    const std::string url = server.server.Url("/rc.json");
    struct Step {
        std::int64_t hoursLater;
        int requests;  // in total, after this run's fetch
    };
    // A 12-hour cache; a clock set back before the last fetch proves nothing about its age.
    const std::vector<Step> steps = {{0, 1}, {11, 1}, {13, 2}, {-5, 3}};
    // Steps add up from hour 1000, and age counts from the last real request. At 1011 the cache is
    // 11 hours old and answers; at 1024 it is 24 hours old, so a second request goes out; at 1019
    // the clock is behind that fetch, which forces a third.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hoursLater);
        clock->AdvanceTicks(step.hoursLater * TicksPerHour);
        Start(url);
        std::optional<Error> error;
        manager().FetchAsync(Vellum::TimeSpan::FromHours(12), [&](Error e) { error = e; });
        ASSERT_TRUE(Await([&] { return error.has_value(); }));
        // A cached answer reports None just as a fresh one does, so only the server's count tells
        // them apart.
        EXPECT_EQ(*error, Error::None);
        EXPECT_EQ(server.count->load(), step.requests);
    }
}

// The game's start-up call on a second run within the cache's age: the answer from the cache
// comes at once on the main thread and activates there, taking the service's lock again (this
// hung the second launch of a game on the same folder).
TEST_F(DesktopRemoteConfigTest, AnAnswerFromTheCacheActivatesAtOnce) {
    CountingServer server(Document(R"("ad_interval_sec": "30")"));
    const std::string url = server.server.Url("/rc.json");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start(url);
        std::optional<bool> activated;
        // If activation blocked on the lock, this call itself would never return, and Await's time
        // limit could not end the test.
        manager().FetchAsyncAndActivateFetched(Vellum::TimeSpan::FromHours(12),
                                               [&](bool ok) { activated = ok; });
        ASSERT_TRUE(Await([&] { return activated.has_value(); }));
        EXPECT_TRUE(*activated);
        EXPECT_EQ(manager().GetInt("ad_interval_sec", 0), 30);
    }
    EXPECT_EQ(server.count->load(), 1) << "the second run is answered from the cache";
    EXPECT_TRUE(log.Contains("fetch answered from the cache"));
}

TEST_F(DesktopRemoteConfigTest, FileDocumentsServeDevelopment) {
    const std::string path = folder + "/doc.json";
    ASSERT_TRUE(engine::WriteFileAtomically(path, R"({"entries": {"app_open_ads_style": "admob_and_interstitial"}})"));
    Start("file://" + path);
    bool ok = false;
    manager().FetchAsyncAndActivateFetched([&](bool r) { ok = r; });
    // Waits for success rather than for any answer, so a failed fetch shows up here as a time-out.
    ASSERT_TRUE(Await([&] { return ok; }));
    EXPECT_EQ(manager().GetString("app_open_ads_style", "default"), "admob_and_interstitial");

    Start("file://" + folder + "/missing.json");
    std::optional<Error> error;
    // Zero expiration is needed because the run above fetched successfully at this same clock
    // time; a longer one could be answered from that cache and hide the missing file.
    manager().FetchAsync(Vellum::TimeSpan::Zero(), [&](Error e) { error = e; });
    ASSERT_TRUE(Await([&] { return error.has_value(); }));
    EXPECT_EQ(*error, Error::Faulted);
}

TEST_F(DesktopRemoteConfigTest, ADamagedLayersFileIsMovedAsideAndTheRunUsesDefaults) {
    ASSERT_TRUE(engine::WriteFileAtomically(folder + "/remote_config.json", "{\"format\": 1, \"active\": 7"));
    // No fetch is made in this test, so the address is never contacted; the damaged file is dealt
    // with without one.
    Start("http://127.0.0.1:1/rc.json");
    EXPECT_EQ(manager().GetInt("ad_interval_sec", 10), 10);
    EXPECT_TRUE(log.Contains("is damaged"));
    bool movedAside = false;
    // rfind with position 0 matches only at the start of the name, so this looks for the original
    // file name followed by the damage suffix.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        movedAside |= entry.path().filename().string().rfind("remote_config.json.damaged-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

}  // namespace
