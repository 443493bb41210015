#include "vellum/stage_system/ScoreSet.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::StageSystem {

double ScoreSet::AverageScore() const {
    // A stage that was only started or failed has no average; 0 keeps NaN out of displays and events.
    if (clearCount == 0) return 0.0;
    return static_cast<double>(totalScore) / static_cast<double>(clearCount);
}

void to_json(nlohmann::ordered_json& json, const ScoreSet& s) {
    json = nlohmann::ordered_json{{"playCount", s.playCount},   {"clearCount", s.clearCount},
                                  {"lastScore", s.lastScore},   {"lastContinueCount", s.lastContinueCount},
                                  {"totalScore", s.totalScore}, {"totalContinueCount", s.totalContinueCount},
                                  {"bestScore", s.bestScore},   {"isStartStageCalled", s.isStartStageCalled}};
}

void from_json(const nlohmann::ordered_json& json, ScoreSet& s) {
    using Storages::ReadIfPresent;
    Storages::RequireRecordObject(json, "ScoreSet");
    // Into a copy: a field that does not read leaves the caller's record as it was.
    ScoreSet read = s;
    ReadIfPresent(json, "playCount", read.playCount);
    ReadIfPresent(json, "clearCount", read.clearCount);
    ReadIfPresent(json, "lastScore", read.lastScore);
    ReadIfPresent(json, "lastContinueCount", read.lastContinueCount);
    ReadIfPresent(json, "totalScore", read.totalScore);
    ReadIfPresent(json, "totalContinueCount", read.totalContinueCount);
    ReadIfPresent(json, "bestScore", read.bestScore);
    ReadIfPresent(json, "isStartStageCalled", read.isStartStageCalled);
    s = read;
}

}  // namespace Vellum::StageSystem
