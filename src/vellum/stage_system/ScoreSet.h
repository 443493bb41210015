#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Vellum::StageSystem {

/// The stored play and score record of one stage.
struct ScoreSet {
    int playCount = 0;                ///< plays, each start counted once
    int clearCount = 0;               ///< clears
    std::int64_t lastScore = 0;       ///< score of the latest clear
    int lastContinueCount = 0;        ///< continues used in the latest clear
    std::int64_t totalScore = 0;      ///< sum of all clear scores
    int totalContinueCount = 0;       ///< sum of all continues
    std::int64_t bestScore = 0;       ///< best clear score by the manager's comparison
    bool isStartStageCalled = false;  ///< a start was counted and its result not yet reported

    /// totalScore / clearCount; 0 before the first clear.
    double AverageScore() const;
};

/// Fields by name, in declaration order.
void to_json(nlohmann::ordered_json& json, const ScoreSet& scoreSet);
/// Fields absent from json keep their values. A field of the wrong kind or out of its range
/// throws Storages::DamagedRecordError and leaves scoreSet unchanged.
void from_json(const nlohmann::ordered_json& json, ScoreSet& scoreSet);

}  // namespace Vellum::StageSystem
