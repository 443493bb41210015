#pragma once
#include <memory>
#include <string>

#include "vellum/stage_system/StageScoreManager.h"

namespace Vellum::StageSystem {

/// Ready-made managers for other game modes and scoring rules (default repository).
class StageScoreManagers {
public:
    /// A manager whose new score wins when it is lower than the stored best.
    static std::unique_ptr<StageScoreManager> CreateLowerIsBetter(const std::string& name);
    /// A manager named "Hard".
    static std::unique_ptr<StageScoreManager> CreateForHardMode();
    /// A manager named "Easy".
    static std::unique_ptr<StageScoreManager> CreateForEasyMode();
    /// A manager that neither updates the user-wide counters nor sends analytics.
    static std::unique_ptr<StageScoreManager> CreateForNoCoorperation(const std::string& name);
};

}  // namespace Vellum::StageSystem
