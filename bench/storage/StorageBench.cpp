// Hot paths of the storage layer: an encrypted preference write (encrypt key and value, rewrite
// the whole mirror file atomically) and a stage clear (two store files rewritten).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/UserDataManager.h"

namespace {

// A data folder of its own, in the system's temporary folder (or $PIG_BENCH_DIR to measure
// another disk).
class BenchDataDir {
public:
    BenchDataDir() {
        const char* base = std::getenv("PIG_BENCH_DIR");
        std::string tmpl =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "pig-bench-XXXXXX")
                .string();
        root = ::mkdtemp(tmpl.data());
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::ProcessResets::RunAll();  // the storage singletons are rebuilt over this folder
        engine::Application::SetPersistentDataPath(root);
        engine::PlayerPrefs::Open(root + "/prefs.json");
    }
    ~BenchDataDir() {
        engine::ProcessResets::RunAll();
        std::filesystem::remove_all(root);
    }

private:
    std::string root;
};

void BM_SetEncryptedStringIntoMirrorOf50Keys(benchmark::State& state) {
    BenchDataDir dir;
    using LocalPrefs = Vellum::IOUtility::LocalPrefs;
    const std::string record(200, 'r');  // about the size of a framework record's JSON
    for (int i = 0; i < 50; ++i) LocalPrefs::SetEncryptedString("key" + std::to_string(i), record);
    int n = 0;
    for (auto _ : state) {
        ++n;
        LocalPrefs::SetEncryptedString("key" + std::to_string(n % 50), record + std::to_string(n));
    }
}
BENCHMARK(BM_SetEncryptedStringIntoMirrorOf50Keys)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_StageScoreManagerSuccess(benchmark::State& state) {
    BenchDataDir dir;
    auto& manager = Vellum::StageSystem::StageScoreManager::Default();
    // Storage alone: the analytics fan-out has a figure of its own.
    auto& analytics = Vellum::Analytics::AnalyticsManager::Instance();
    for (const auto adapters = analytics.Adapters(); const auto& adapter : adapters) analytics.RemoveAdapter(adapter);
    for (int id = 1; id <= 50; ++id) manager.Success(id, id, 0);
    int n = 0;
    for (auto _ : state) {
        ++n;
        manager.Success(1 + n % 50, n, 0);
    }
}
BENCHMARK(BM_StageScoreManagerSuccess)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

}  // namespace
