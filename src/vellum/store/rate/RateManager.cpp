/*
 * Loads the stored record, decides from its state and age whether the rate dialog may show, and
 * turns the answer into a new record. An answer runs through Rate or Postpone into SetState, which
 * updates, stamps and saves the record. Init has to come before ShowRateDialog; until then the
 * decision rests on a default record, which is unrated and due at once.
 */
#include "vellum/store/rate/RateManager.h"

#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/DurationField.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/store/StoreManager.h"
#include "vellum/ui/TopDialogsManager.h"

namespace Vellum::Store::Rate {

void RateManager::Init() {
    // Returning here keeps a repeated call from replacing the record in memory with the stored
    // one.
    if (IsInitialized()) return;
    SettingsObject::Init();
    data = IOUtility::LocalPrefs::LoadEncryptedObject<RateData>(DataKey).value_or(RateData{});
}

bool RateManager::IsAfterFromRateAction(const GameTimeSpan& interval) const {
    // The limit is inclusive: with 12 hours, an answer given at 08:00 makes the dialog due from
    // 20:00 on.
    return DateTime::Now() - data.ChangedStateDateTime() >= interval.ToTimeSpan();
}

bool RateManager::ShowRateDialog(bool forced, std::function<void()> onComplete) {
    // Forcing skips both the state and the waiting time, so even a player who has rated sees the
    // dialog.
    if (!forced) {
        switch (data.State) {
            case RateState::Unrated:
                if (!IsAfterFromRateAction(intervalOnPostponed)) return false;
                break;
            case RateState::Rated: return false;
            case RateState::Refusal:
                if (!IsAfterFromRateAction(intervalOnRefused)) return false;
                break;
            default: break;  // a state this build does not know: ask again
        }
    }
    // Both answers reach this manager through Instance(), which outlives every dialog.
    UI::TopDialogsManager::Instance().ShowRateDialog(
        [onComplete](int score) {
            // The answer is recorded first and onComplete runs last, so the callback already sees
            // the new state and count.
            Instance().Rate(score);
            UI::TopDialogsManager::Instance().HideAll();
            if (onComplete) onComplete();
        },
        [onComplete] {
            Instance().Postpone();
            UI::TopDialogsManager::Instance().HideAll();
            if (onComplete) onComplete();
        });
    return true;
}

void RateManager::Rate(int score) {
    SetState(RateState::Rated, score);
    // With the limit at 3, a score of 4 goes to the review page and a score of 3 to the mail.
    if (score > HighestScoreForFeedback) {
        StoreManager::Instance().OpenReviewPage();
        return;
    }
    StoreManager::OpenMailer(engine::Application::productName() + "(" + engine::Application::version() + ") Feedback",
                             "Please tell us what you didn't like: ");
}

// A score of 0 stays below the limit in SetState, so a postponement is counted and stamped but
// sends no event.
void RateManager::Postpone() { SetState(RateState::Unrated, 0); }

void RateManager::SetState(RateState state, int score) {
    data.State = state;
    data.RateScore = score;
    // Saturating keeps the count from overflowing into a negative number, which from_json would
    // turn into 0 on the next load.
    data.CountToShow = SaturatingAdd(data.CountToShow, 1);
    data.SetChangedStateDateTime(DateTime::Now());
    if (score >= 1)
        Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::PostRateScoreKey(), score);
    SaveData();
}

void RateManager::SaveData() { IOUtility::LocalPrefs::SaveEncryptedObject(DataKey, data); }

void RateManager::ResetData() {
    IOUtility::LocalPrefs::DeleteEncryptedKey(DataKey);
    IOUtility::LocalPrefs::Save();
    // The copy in memory is reset too; otherwise the next SaveData would write the old answer
    // back.
    data = RateData{};
}

void from_json(const nlohmann::ordered_json& json, RateManager& manager) {
    Storages::ReadDurationIfPresent(json, "intervalOnPostponed", manager.intervalOnPostponed);
    Storages::ReadDurationIfPresent(json, "intervalOnRefused", manager.intervalOnRefused);
}

}  // namespace Vellum::Store::Rate
