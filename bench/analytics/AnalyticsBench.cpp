// What one analytics event costs the main thread in a release run: one
// AnalyticsManager::Instance().SendEvent of a three-parameter key ("post_score": score,
// score_group, continue_count) through the release fan-out (log, attribution, analytics, social
// and engine adapters), with the five desktop services started and recording. The service lines
// are written by the recorder's own thread; the log adapter's line goes to the log as the app
// sets it up (level Info, "<data folder>/pigmentus.log"). The goal is at most 20 us per event on
// the calling thread.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "platform/analytics/DesktopAnalyticsServices.h"
#include "platform/analytics/ServiceNames.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/services/AdjustAnalytics.h"
#include "vellum/analytics/services/AnalyticsServices.h"
#include "vellum/analytics/services/FacebookAnalytics.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace {

namespace analytics = Vellum::Analytics;
namespace names = platform::analytics::names;

// A headless engine whose data folder is in the system's temporary folder (or under
// $PIG_BENCH_DIR to measure another disk), settings assets that give the attribution service its
// app token and a token for "post_score", the app's log file, and the five services installed
// and started through the analytics manager's release activation.
class ReleaseFanOut {
public:
    ReleaseFanOut() {
        const char* base = std::getenv("PIG_BENCH_DIR");
        std::string tmpl =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "pig-bench-XXXXXX")
                .string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make the bench folder");
        root = tmpl;
        const std::filesystem::path data = root / "data";
        const std::filesystem::path assets = root / "assets";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets / "Settings");
        std::ofstream(assets / "Settings" / "AnalyticsServices.json") << R"({"adjustAppToken": "abcdef123456"})";
        std::ofstream(assets / "Settings" / "AdjustEventManager.json")
            << R"({"adjustEvents": [{"id": "post_score", "token": "abc123"}]})";

        world = std::make_unique<engine::testing::World>(engine::testing::World::Def{.freshDataDirectory = false});
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Open((data / "prefs.json").string());
        engine::Application::SetAssetsPath(assets.string());
        engine::Application::SetDebugBuild(false);
        // The app's log: every line at Info and above to its file, written on the log's thread.
        // The echo to stderr is off so the figures stay readable (PIG_BENCH_ECHO=1 turns it on,
        // as a game started from a terminal has it; send stderr to /dev/null then).
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetEcho(std::getenv("PIG_BENCH_ECHO") != nullptr);
        engine::Log::SetFile((data / "pigmentus.log").string());
        engine::Log::SetWriteOnThread(true);

        services = std::make_unique<platform::analytics::DesktopAnalyticsServices>(
            platform::analytics::DesktopAnalyticsServices::Def{data.string(), "", {"Organic", "", std::nullopt, ""}, {}});
        Vellum::MainThreadActionContainer::Instance();
        world->Step();
        analytics::AnalyticsManager::Instance().Activate(true);
        Start();
    }
    ~ReleaseFanOut() {
        services.reset();
        world.reset();
        engine::Log::SetWriteOnThread(false);
        engine::Log::SetFile("");
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(root);
    }
    void Flush() { services->Flush(); }

private:
    // Frames until the wrappers report their services usable, then one event, written, must be
    // in every file of a service the fan-out reaches: each of them records.
    void Start() {
        auto& wrappers = analytics::AnalyticsServices::Instance();
        // The services start on their own threads, in real time: frames take what they post back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto up = [&] { return wrappers.IsActivated() && analytics::Sdk::MediationEventSdk::Current()->IsInitialized(); };
        while (!up() && std::chrono::steady_clock::now() < deadline) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const bool started = up();
        if (!started)
            throw std::runtime_error(std::string("the services did not start: attribution ") +
                                     (analytics::AdjustAnalytics::Instance().IsActivated() ? "up" : "down") + ", analytics " +
                                     (analytics::FirebaseAnalytics::Instance().IsActivated() ? "up" : "down") + ", social " +
                                     (analytics::FacebookAnalytics::Instance().IsActivated() ? "up" : "down") + ", mediation " +
                                     (analytics::Sdk::MediationEventSdk::Current()->IsInitialized() ? "up" : "down"));
        analytics::AnalyticsManager::Instance().SendEvent(analytics::DefaultEventKeys::PostScoreKey(), 1, "A", 0);
        while (!AllRecorded() && std::chrono::steady_clock::now() < deadline) {
            world->Step();
            Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!AllRecorded()) throw std::runtime_error("a service did not record the first event");
    }
    bool AllRecorded() const {
        for (const char* service : {names::Attribution, names::Analytics, names::Social, names::Engine}) {
            std::ifstream file(root / "data" / "analytics" / (std::string(service) + ".jsonl"));
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (text.find("\"event\"") == std::string::npos) return false;
        }
        return std::filesystem::exists(root / "data" / "analytics" / (std::string(names::Mediation) + ".jsonl"));
    }

    std::filesystem::path root;
    std::unique_ptr<engine::testing::World> world;
    std::unique_ptr<platform::analytics::DesktopAnalyticsServices> services;
};

void BM_SendThreeParameterEventThroughTheReleaseFanOut(benchmark::State& state) {
    ReleaseFanOut fanOut;
    auto& manager = analytics::AnalyticsManager::Instance();
    const auto& key = analytics::DefaultEventKeys::PostScoreKey();
    std::int32_t score = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.SendEvent(key, ++score, "A", 0));
        // The writer keeps up over a run, not within one iteration: let it catch up now and then, off
        // the clock, so the queue measured is the one a game sees.
        if (++n % 256 == 0) {
            state.PauseTiming();
            fanOut.Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SendThreeParameterEventThroughTheReleaseFanOut)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
