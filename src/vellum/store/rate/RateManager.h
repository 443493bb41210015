#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/GameTimeSpan.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/store/rate/RateData.h"

namespace Vellum::Store::Rate {

/// Decides when the player is asked to rate the game and what each answer does: four or five
/// stars open the review page, fewer the feedback mail, a backdrop tap postpones. Every answer is
/// stamped with the local time and stored at once under "RateData". Main thread only.
class RateManager : public SettingsObject<RateManager> {
public:
    static constexpr std::string_view TypeName = "RateManager";
    /// The stored record's key among the encrypted preferences.
    static constexpr const char* DataKey = "RateData";
    /// Above this many stars the review page opens; at or below it the feedback mail.
    static constexpr int HighestScoreForFeedback = 3;

    /// How long after a postponement (or a new record: at once) the dialog may show again.
    GameTimeSpan intervalOnPostponed = GameTimeSpan::CreateFromTotalHours(12);
    /// How long after a stored refusal the dialog may show again.
    GameTimeSpan intervalOnRefused = GameTimeSpan::CreateFromTotalDays(365);
    RateData data;

    /// Once: loads the stored record, or starts a new one when none (or none readable) is stored.
    void Init() override;

    /// Shows the rate dialog when the pacing allows it (or when forced); true when it was shown.
    /// onComplete (may be empty) runs after the answer, whichever it is.
    bool ShowRateDialog(bool forced, std::function<void()> onComplete = nullptr);
    /// Records a rating of `score` stars and opens the review page or the feedback mail.
    void Rate(int score);
    /// Records "ask again later".
    void Postpone();
    /// Records an answer now; a score of 1 or more is also sent as "post_rate_score".
    void SetState(RateState state, int score);

    int CountToShow() const { return data.CountToShow; }
    int RateScore() const { return data.RateScore; }

    void SaveData();
    /// Deletes the stored record and starts a new one.
    void ResetData();

private:
    /// Whether at least `interval` passed since the last answer (local time).
    bool IsAfterFromRateAction(const GameTimeSpan& interval) const;
};

/// Reads the two intervals ("12h", "365d"); absent fields keep their defaults.
void from_json(const nlohmann::ordered_json& json, RateManager& manager);

}  // namespace Vellum::Store::Rate
