// What one analytics event costs the main thread when the release fan-out hands it to all five
// services and each records it: the services' calls as their wrappers make them for a key of
// three parameters ("post_score": score, score_group, continue_count). The lines are written by
// the recorder's own thread; the goal is at most 20 us per event on the calling thread.
//
// Until the analytics manager is here this drives the five services directly, one call each, the
// way the wrappers will; see the closing note of the analytics work for switching it to
// AnalyticsManager::Instance().SendEvent(key, 3, "A", 0).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "platform/analytics/DesktopAnalyticsServices.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace {

namespace sdk = Vellum::Analytics::Sdk;

// A data folder of its own, in the system's temporary folder (or $PIG_BENCH_DIR to measure
// another disk), with the five services installed and started.
class StartedServices {
public:
    StartedServices() {
        const char* base = std::getenv("PIG_BENCH_DIR");
        std::string tmpl =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "pig-bench-XXXXXX")
                .string();
        root = ::mkdtemp(tmpl.data());
        engine::Log::SetLevel(engine::LogLevel::Warning);
        services = std::make_unique<platform::analytics::DesktopAnalyticsServices>(
            platform::analytics::DesktopAnalyticsServices::Def{root, "", {"Organic", "", std::nullopt, ""}, {}});
        Start();
    }
    ~StartedServices() {
        services.reset();
        std::filesystem::remove_all(root);
    }
    void Flush() { services->Flush(); }

private:
    static void Start() {
        sdk::AttributionConfig config;
        config.appToken = "abcdef123456";
        sdk::AttributionSdk::Current()->Initialize(config);
        std::atomic<bool> analytics{false};
        std::atomic<bool> social{false};
        sdk::AnalyticsSdk::Current()->CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) { analytics = true; });
        sdk::SocialSdk::Current()->InitializeAsync([&] { social = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(analytics && social && sdk::MediationEventSdk::Current()->IsInitialized())) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the services did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the attribution and engine starts too
    }

    std::string root;
    std::unique_ptr<platform::analytics::DesktopAnalyticsServices> services;
};

void BM_SendThreeParameterEventToFiveRecordingServices(benchmark::State& state) {
    StartedServices services;
    std::int32_t score = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        ++score;
        const std::string group = "A";
        const std::int32_t continues = 0;
        // As each wrapper converts and hands on the values (Parts of the adapters): text for the
        // attribution service, three kinds for the analytics service, typed maps for the others.
        const sdk::TextParams text = {
            {"score", std::to_string(score)}, {"score_group", group}, {"continue_count", "0"}};
        sdk::AttributionSdk::Current()->TrackEvent("abc123", text, text);
        sdk::AnalyticsSdk::Current()->LogEvent(
            "post_score",
            {{"score", std::int64_t{score}}, {"score_group", group}, {"continue_count", std::int64_t{continues}}});
        const std::map<std::string, sdk::TypedValue> typed = {
            {"score", score}, {"score_group", group}, {"continue_count", continues}};
        sdk::SocialSdk::Current()->LogAppEvent("post_score", static_cast<float>(score), typed);
        sdk::EngineAnalytics::Current()->CustomEvent("post_score", typed);
        sdk::MediationEventSdk::Current()->TrackEvent(
            "post_score", {{"score", std::to_string(score)}, {"score_group", group}, {"continue_count", "0"}});
        // The writer keeps up over a run, not within one iteration: let it catch up now and then, off
        // the clock, so the queue measured is the one a game sees.
        if (++n % 256 == 0) {
            state.PauseTiming();
            services.Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SendThreeParameterEventToFiveRecordingServices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
