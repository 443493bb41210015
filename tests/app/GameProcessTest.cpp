// The executable as a person starts it: a second game on one data folder, no display, a data
// folder that cannot be locked.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "GameProcess.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using apptest::GameProcess;

// Every way of starting the game that must be refused while another owns the folder.
struct SecondStart {
    const char* what;
    std::vector<std::string> args;
};

TEST(SecondGame, ExitsWithStatusThreeAndLeavesTheFolderByteIdentical) {
    engine::testhelp::TempFolder data;
    const std::string folder = data.path().string();
    GameProcess first({"--headless", "--frames", "100000000", "--data-dir", folder});
    // It owns the folder once its pid is in the lock file.
    const std::string pid = std::to_string(first.pid()) + "\n";
    bool owned = false;
    for (auto until = std::chrono::steady_clock::now() + 60s; !owned && std::chrono::steady_clock::now() < until;) {
        owned = engine::ReadFile(data.File("instance.lock")) == pid;
        if (!owned) std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(owned) << "the first game never took the folder";
    // Frozen, the first game writes nothing: any change from here on is the second one's.
    first.Signal(SIGSTOP);
    const auto before = apptest::Snapshot(folder);
    ASSERT_TRUE(before.count("instance.lock"));

    const std::vector<SecondStart> starts = {
        {"headless", {"--headless", "--frames", "5"}},
        {"autoplay", {"--autoplay", "1"}},
        {"demo", {"--demo"}},
    };
    for (const SecondStart& s : starts) {
        SCOPED_TRACE(s.what);
        std::vector<std::string> args = s.args;
        args.insert(args.end(), {"--data-dir", folder});
        GameProcess second(args);
        EXPECT_EQ(second.Wait(30s), 3);
        const auto err = apptest::Lines(second.Stderr());
        ASSERT_EQ(err.size(), 1u) << second.Stderr();
        EXPECT_NE(err[0].find("already running"), std::string::npos) << err[0];
        EXPECT_NE(err[0].find(folder), std::string::npos) << err[0];
        EXPECT_EQ(second.Stdout(), "");
        EXPECT_TRUE(apptest::Snapshot(folder) == before) << "the second game touched the folder";
    }
    first.Signal(SIGCONT);
}

TEST(NoDisplay, WindowedStartFailsAtOnceWithOneLine) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
    };
    const std::vector<Case> cases = {
        {"no display variables", {}},
        {"empty display variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testhelp::TempFolder parent;
        const std::string folder = parent.File("data");
        GameProcess game({"--data-dir", folder}, {"DISPLAY", "WAYLAND_DISPLAY"}, c.env);
        EXPECT_EQ(game.Wait(20s), 2);
        EXPECT_EQ(game.Stderr(), "pigmentus: no display: use --headless or --demo\n");
        EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing is made for a game that cannot show";
    }
}

// A display that is named but not there: SDL would settle for its offscreen driver.
TEST(NoDisplay, DisplayThatIsNotThereFailsToo) {
    engine::testhelp::TempFolder data;
    // SDL's video start-up leaves system-library allocations behind (sanitised builds report them).
    const std::string leaksOfSdl = "suppressions=" PIG_SOURCE_DIR "/tests/engine/sdl/lsan.supp";
    GameProcess game({"--data-dir", data.path().string()}, {"WAYLAND_DISPLAY"},
                     {{"DISPLAY", ":97531"}, {"LSAN_OPTIONS", leaksOfSdl}});
    EXPECT_EQ(game.Wait(30s), 2);
    // SDL's own complaints may come first.
    const auto err = apptest::Lines(game.Stderr());
    EXPECT_EQ(std::count(err.begin(), err.end(), "pigmentus: no display: use --headless or --demo"), 1)
        << game.Stderr();
}

TEST(UnlockableFolder, IsNotASecondGameTheRunGoesOnAndSaysSo) {
    engine::testhelp::TempFolder parent;
    const std::string notAFolder = parent.File("data");
    std::ofstream(notAFolder) << "a file, not a folder";
    GameProcess game({"--headless", "--frames", "30", "--data-dir", notAFolder});
    EXPECT_EQ(game.Wait(60s), 0) << game.Stderr();
    EXPECT_NE(game.Stderr().find("cannot lock the data folder"), std::string::npos) << game.Stderr();
    EXPECT_EQ(engine::ReadFile(notAFolder), "a file, not a folder");
}

// Options the analytics services take are checked before anything starts.
TEST(Options, BadRegionOrCollectorOptionsAreRefusedWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--region", "USA"}, {"--region", "1"}, {"--region"}, {"--collector-url"}, {"--attribution", ":campaign"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        GameProcess game(args);
        EXPECT_EQ(game.Wait(30s), 2);
        EXPECT_NE(game.Stderr().find(args.front()), std::string::npos) << game.Stderr();
    }
}

// A run records what its analytics services would transmit under the data folder; with the
// collector unreachable the same lines wait in the outbox for the next run.
TEST(Analytics, ARunRecordsItsServicesAndKeepsUnsentLinesInTheOutbox) {
    engine::testhelp::TempFolder data;
    // Bound but not listening: every connection is refused.
    const int refusing = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(refusing, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(refusing, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/collect";

    // One level of autoplay: the auto-player answers the first launch's consent dialog, after
    // which the services start.
    GameProcess game({"--autoplay", "1", "--data-dir", data.path().string(), "--collector-url", url});
    EXPECT_EQ(game.Wait(120s), 0) << game.Stderr();
    close(refusing);
    std::vector<std::string> recorded;
    for (const char* service : {"analytics", "engine", "mediation"}) {
        const auto lines =
            apptest::Lines(engine::ReadFile(data.File(std::string("analytics/") + service + ".jsonl")).value_or(""));
        ASSERT_FALSE(lines.empty()) << service;
        EXPECT_NE(lines[0].find(R"("kind":"activation")"), std::string::npos) << lines[0];
        recorded.insert(recorded.end(), lines.begin(), lines.end());
    }
    for (const char* service : {"attribution", "social"})
        for (const std::string& line : apptest::Lines(
                 engine::ReadFile(data.File(std::string("analytics/") + service + ".jsonl")).value_or("")))
            recorded.push_back(line);
    const auto outbox = apptest::Lines(engine::ReadFile(data.File("analytics/outbox.jsonl")).value_or(""));
    ASSERT_EQ(outbox.size(), recorded.size());
    for (const std::string& line : recorded)
        EXPECT_TRUE(std::any_of(outbox.begin(), outbox.end(), [&](const std::string& o) {
            return o.find(line) != std::string::npos;
        })) << line;
    EXPECT_EQ(game.Stderr().find(url), std::string::npos) << "the address is never logged";
}

// A development run reports only to the analytics service (and the log): no other service's
// records appear.
TEST(Analytics, ADevelopmentRunRecordsOnlyTheAnalyticsService) {
    engine::testhelp::TempFolder data;
    GameProcess game({"--dev", "--autoplay", "1", "--data-dir", data.path().string()});
    EXPECT_EQ(game.Wait(120s), 0) << game.Stderr();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.File("analytics")))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"analytics.jsonl"});
}

// A development autoplay meets the dummy ads a player meets in the same simulated minutes: none
// while the pacing holds them back (the first level ends under 30 s after install), then one
// before each level from the third on, each closed by the bot and counted in its summary.
TEST(DummyAds, ADevelopmentAutoplayClosesEveryPacedInterstitialAndCountsIt) {
    engine::testhelp::TempFolder data;
    GameProcess game({"--dev", "--headless", "--autoplay", "4", "--data-dir", data.path().string()});
    ASSERT_EQ(game.Wait(170s), 0) << game.Stderr();
    EXPECT_NE(game.Stdout().find("2 ads seen (2 interstitial, 0 rewarded, 0 app-open)"), std::string::npos)
        << game.Stdout();

    // Each level's end and each interstitial step, in the order the log has them.
    std::vector<std::string> steps;
    const std::vector<std::string> wanted = {"ad_interstitial_start,", "ad_interstitial_count,",
                                             "ad_interstitial_end,", "stage_end, level_name=Normal:"};
    for (const std::string& line : apptest::Lines(engine::ReadFile(data.File("pigmentus.log")).value_or("")))
        for (const std::string& w : wanted)
            if (auto at = line.find("AnalyticsEvent:" + w); at != std::string::npos)
                steps.push_back(line.substr(at + 15, w.back() == ':' ? w.size() + 6 : w.size() - 1));
    const std::vector<std::string> ad = {"ad_interstitial_start", "ad_interstitial_count", "ad_interstitial_end"};
    std::vector<std::string> expected = {"stage_end, level_name=Normal:000001", "stage_end, level_name=Normal:000002"};
    expected.insert(expected.end(), ad.begin(), ad.end());
    expected.push_back("stage_end, level_name=Normal:000003");
    expected.insert(expected.end(), ad.begin(), ad.end());
    expected.push_back("stage_end, level_name=Normal:000004");
    EXPECT_EQ(steps, expected);
}

// Ctrl+C or a SIGTERM stops a headless run at once, as any command-line program stops.
TEST(Signals, InterruptOrTerminateStopsAHeadlessAutoplay) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        engine::testhelp::TempFolder data;
        GameProcess game({"--dev", "--headless", "--autoplay", "100", "--data-dir", data.path().string()});
        // Well into the run: the services (the controller rumble among them) have started.
        for (int i = 0; i < 300 && engine::ReadFile(data.File("pigmentus.log")).value_or("").find("stage_start") ==
                                      std::string::npos;
             ++i)
            std::this_thread::sleep_for(100ms);
        game.Signal(signal);
        EXPECT_EQ(game.Wait(10s), 128 + signal) << game.Stdout();
    }
}

}  // namespace
