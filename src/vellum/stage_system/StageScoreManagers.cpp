/*
 * Builds StageScoreManager objects that differ in name, score comparison or notification flags;
 * the caller owns each one.
 */
#include "vellum/stage_system/StageScoreManagers.h"

namespace Vellum::StageSystem {

// Strict like the default rule: best 90 and score 80 gives true, 80 against 80 gives false.
std::unique_ptr<StageScoreManager> StageScoreManagers::CreateLowerIsBetter(const std::string& name) {
    return std::make_unique<StageScoreManager>(
        name, [](std::int64_t storedBest, std::int64_t newScore) { return storedBest > newScore; },
        Storages::KeyValueStore::Repo());
}

// The name selects the stores, so this progress stays apart from "Normal".
std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForHardMode() {
    return std::make_unique<StageScoreManager>("Hard");
}

std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForEasyMode() {
    return std::make_unique<StageScoreManager>("Easy");
}

std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForNoCoorperation(const std::string& name) {
    auto manager = std::make_unique<StageScoreManager>(name);
    // Both flags start out true, so they are cleared before the manager is handed out.
    manager->SetCoorperateWithUserDataManager(false);
    manager->SetCoorperateWithAnalyticsManager(false);
    return manager;
}

}  // namespace Vellum::StageSystem
