#include "vellum/stage_system/ScoreSet.h"

#include <stdexcept>

#include "vellum/storages/JsonField.h"

namespace Vellum::StageSystem {

double ScoreSet::AverageScore() const {
    // A stage that was only started or failed has no average; 0 keeps NaN out of displays and events.
    if (clearCount == 0) return 0.0;
    return static_cast<double>(totalScore) / static_cast<double>(clearCount);
}

void to_json(nlohmann::ordered_json& json, const ScoreSet& s) {
    json = nlohmann::ordered_json{{"playCount", s.playCount},
                                  {"clearCount", s.clearCount},
                                  {"lastScore", s.lastScore},
                                  {"lastContinueCount", s.lastContinueCount},
                                  {"totalScore", s.totalScore},
                                  {"totalContinueCount", s.totalContinueCount},
                                  {"bestScore", s.bestScore},
                                  {"isStartStageCalled", s.isStartStageCalled}};
}

void from_json(const nlohmann::ordered_json& json, ScoreSet& s) {
    using Storages::ReadIfPresent;
    if (!json.is_object()) throw std::invalid_argument("a ScoreSet is stored as a JSON object");
    ReadIfPresent(json, "playCount", s.playCount);
    ReadIfPresent(json, "clearCount", s.clearCount);
    ReadIfPresent(json, "lastScore", s.lastScore);
    ReadIfPresent(json, "lastContinueCount", s.lastContinueCount);
    ReadIfPresent(json, "totalScore", s.totalScore);
    ReadIfPresent(json, "totalContinueCount", s.totalContinueCount);
    ReadIfPresent(json, "bestScore", s.bestScore);
    ReadIfPresent(json, "isStartStageCalled", s.isStartStageCalled);
}

}  // namespace Vellum::StageSystem
