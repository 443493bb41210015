/*
 * Keeps one JSON record per stage and three progress ids per mode, and turns each start, fail or
 * clear into a store write followed by counters and events. StartStage, Fail and Success share one
 * path: read the record or begin a fresh one, change it, write it back, update the ids, then
 * notify the user data and analytics managers if their flags are on. The isStartStageCalled field
 * links a start to its result, so a result counts a play only when no start did. Calling
 * StartStage first is therefore optional.
 */
#include "vellum/stage_system/StageScoreManager.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/JsonField.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum::StageSystem {

namespace {

// The slot is a function-local static, so it exists before whichever caller reaches it first, and
// both the accessor and the reset work on the same pointer.
std::unique_ptr<StageScoreManager>& DefaultSlot() {
    static std::unique_ptr<StageScoreManager> instance;
    return instance;
}
std::unique_ptr<StageScoreManager>& BonusSlot() {
    static std::unique_ptr<StageScoreManager> instance;
    return instance;
}

// Strict comparison: an equal score is not a new best, so 500 against a stored 500 gives false.
bool HigherIsBetter(std::int64_t storedBest, std::int64_t newScore) { return storedBest < newScore; }

}  // namespace

StageScoreManager& StageScoreManager::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_unique<StageScoreManager>(std::string(DefaultKey));
        // Static, so it is constructed once even though this block runs again after each reset.
        // The lambda looks the slot up anew rather than holding on to a manager.
        static const engine::ProcessReset reset("StageScoreManager::Default", [] { DefaultSlot().reset(); });
    }
    return *slot;
}

StageScoreManager& StageScoreManager::BonusStage() {
    auto& slot = BonusSlot();
    if (!slot) {
        slot = std::make_unique<StageScoreManager>(std::string(BonusKey));
        static const engine::ProcessReset reset("StageScoreManager::BonusStage", [] { BonusSlot().reset(); });
    }
    return *slot;
}

// References obtained earlier from Default() or BonusStage() dangle after this; the next call to
// either builds a new manager.
void StageScoreManager::ResetForTesting() {
    DefaultSlot().reset();
    BonusSlot().reset();
}

StageScoreManager::StageScoreManager(std::string name_)
    : StageScoreManager(std::move(name_), HigherIsBetter, Storages::KeyValueStore::Repo()) {}

// An empty isBetterScore_ falls back to HigherIsBetter, since calling an empty std::function would
// throw. The metadata store name is built from the member name, not the moved-from parameter,
// which works because name is declared before metaDataStore. "Normal" opens "Normal.MetaData".
StageScoreManager::StageScoreManager(std::string name_, BetterScoreFunc isBetterScore_,
                                     Storages::IKeyValueStoreRepository& repository)
    : name(std::move(name_)),
      isBetterScore(isBetterScore_ ? std::move(isBetterScore_) : BetterScoreFunc(HigherIsBetter)),
      kvsRepository(repository),
      metaDataStore(repository.Get(name + std::string(MetaDataSuffix))) {}

// The fallback 0 is also a valid stage id, so 0 alone does not tell "never played" from "stage 0
// played".
int StageScoreManager::LastPlayStageID() const { return metaDataStore.GetInt(std::string(LastPlayStageIDKey), 0); }
void StageScoreManager::SetLastPlayStageID(int id) { metaDataStore.Set(std::string(LastPlayStageIDKey), id); }
int StageScoreManager::LastClearStageID() const { return metaDataStore.GetInt(std::string(LastClearStageIDKey), 0); }
void StageScoreManager::SetLastClearStageID(int id) { metaDataStore.Set(std::string(LastClearStageIDKey), id); }
int StageScoreManager::MaxClearStageID() const { return metaDataStore.GetInt(std::string(MaxClearStageIDKey), 0); }
// Writes whatever it is given, even a lower id; the rule that the maximum only rises is kept by
// Success.
void StageScoreManager::SetMaxClearStageID(int id) { metaDataStore.Set(std::string(MaxClearStageIDKey), id); }

// Integer division drops the last two digits: 250 gives "Normal.Til200" and 99 gives
// "Normal.Til0". Division rounds toward zero, so -99 to 99 share the "Til0" group. Changing the
// formula would make existing records unreachable under their old groups.
std::string StageScoreManager::ToKVSKey(int stageId) const {
    return name + ".Til" + std::to_string(stageId / 100 * 100);
}

// Looks up the group's store once and keeps a non-owning pointer to it under the group key. The
// mode name goes in front again for the repository, so stage 250 of "Normal" lives in
// "Normal.Normal.Til200".
Storages::KeyValueStore& StageScoreManager::GetStore(int stageId) {
    const std::string key = ToKVSKey(stageId);
    if (auto it = scoreStores.find(key); it != scoreStores.end()) return *it->second;
    auto& store = kvsRepository.Get(name + "." + key);
    scoreStores.emplace(key, &store);
    return store;
}

std::string StageScoreManager::IdText(int stageId) { return std::to_string(stageId); }
// The suffix keeps game data apart from the record in the same store: stage 12 uses "12" for its
// ScoreSet and "12.Data" here.
std::string StageScoreManager::StageDataKey(int stageId) { return IdText(stageId) + std::string(DataSuffix); }

std::string StageScoreManager::GetStageName(int stageId) const {
    // Six digits at least, the sign in front of them: -5 is "-000005".
    const long long id = stageId;
    char digits[24];
    // Negating the widened value is defined even for the smallest int, whose positive counterpart
    // does not fit in an int.
    std::snprintf(digits, sizeof digits, "%s%06lld", id < 0 ? "-" : "", id < 0 ? -id : id);
    return name + ":" + digits;
}

// Tests only that the key is present. A damaged record gives true here and nullopt from
// GetScoreSet.
bool StageScoreManager::HasScoreSet(int stageId) { return GetStore(stageId).HasKey(IdText(stageId)); }

std::optional<ScoreSet> StageScoreManager::GetScoreSet(int stageId) {
    auto& store = GetStore(stageId);
    const std::string key = IdText(stageId);
    if (!store.HasKey(key)) return std::nullopt;
    // Parse errors quote the text they stopped at, and stored text must not reach the log: only
    // the kind of problem is reported.
    auto fail = [&](const std::string& what) {
        engine::Log::Warning("StageScoreManager.GetScoreSet: the record of " + GetStageName(stageId) + " is " + what +
                             " and is treated as absent");
        return std::nullopt;
    };
    // With exceptions turned off, bad text comes back as a discarded value, which is checked
    // before any conversion.
    const auto json = nlohmann::ordered_json::parse(store.GetString(key, ""), nullptr, false);
    if (json.is_discarded()) return fail("not JSON");
    try {
        // Conversion starts from a default ScoreSet, so fields absent from the JSON come out as
        // their defaults.
        return json.get<ScoreSet>();
    } catch (const Storages::DamagedRecordError& e) {
        return fail(std::string("damaged: ") + e.what());  // names the field, never its value
    } catch (const std::exception&) {
        return fail("not a score record");
    }
}

// The default applies when no readable record exists. A stage that was started but never cleared
// has a record, so it returns that record's bestScore, initially 0.
std::int64_t StageScoreManager::GetBestScore(int stageId, std::int64_t defaultValue) {
    auto scoreSet = GetScoreSet(stageId);
    return scoreSet ? scoreSet->bestScore : defaultValue;
}

// Removes only the "12.Data" kind of key; the stage's ScoreSet stays.
void StageScoreManager::DeleteStageData(int stageId) { GetStore(stageId).Remove(StageDataKey(stageId)); }

void StageScoreManager::WriteScoreSet(int stageId, const ScoreSet& scoreSet) {
    auto& store = GetStore(stageId);
    store.SetMultiKeysScope([&] { store.Set(IdText(stageId), scoreSet); });
}

namespace {
Analytics::AnalyticsManager& Sender() { return Analytics::AnalyticsManager::Instance(); }
using Keys = Analytics::DefaultEventKeys;
}  // namespace

// An absent or unreadable record starts from zeros, so its first start gives playCount 1. The
// record is written before any event is sent.
void StageScoreManager::StartStage(int stageId) {
    ScoreSet scoreSet = GetScoreSet(stageId).value_or(ScoreSet{});
    scoreSet.playCount = SaturatingAdd(scoreSet.playCount, 1);
    // Stays set in the store until Fail or Success clears it, so the link to the result also holds
    // across a restart.
    scoreSet.isStartStageCalled = true;
    WriteScoreSet(stageId, scoreSet);
    metaDataStore.SetMultiKeysScope([&] { SetLastPlayStageID(stageId); });

    if (!coorperateWithAnalyticsManager) return;
    const std::string stageName = GetStageName(stageId);
    if (stageId == 0) Sender().SendEvent(Keys::StartPlaythroughKey());
    // playCount was already raised above, so 1 means this very start is the first play on record.
    if (scoreSet.playCount == 1) Sender().SendEvent(Keys::FirstStartStageKey(), stageName);
    Sender().SendEvent(Keys::StartStageKey(), stageName);
}

// Leaves the clear count, scores and continue totals alone; only the play count, the start flag
// and the last played id can change.
void StageScoreManager::Fail(int stageId) {
    ScoreSet scoreSet;
    if (auto stored = GetScoreSet(stageId)) {
        scoreSet = *stored;
        // Without a pending start this play has not been counted yet. Start then fail gives 1
        // play; a second fail without a start gives 2.
        if (!scoreSet.isStartStageCalled) scoreSet.playCount = SaturatingAdd(scoreSet.playCount, 1);
    } else {
        scoreSet.playCount = 1;
    }
    scoreSet.isStartStageCalled = false;
    WriteScoreSet(stageId, scoreSet);
    metaDataStore.SetMultiKeysScope([&] { SetLastPlayStageID(stageId); });

    // Stays 0 when user data is switched off, so the ten-play check below cannot match.
    int plays = 0;
    if (coorperateWithUserDataManager) plays = User::UserDataManager::Instance().IncrementGamePlayCount(false, 1);
    if (coorperateWithAnalyticsManager)
        Sender().SendEvent(Keys::EndStageKey(), GetStageName(stageId), false);
    if (coorperateWithUserDataManager && coorperateWithAnalyticsManager && plays == 10) Sender().SendEvent(Keys::Play10TimesKey());
}

// Adds the clear to the stored record, or creates one whose last, total and best values all come
// from this clear. Returns true only through the comparison with a stored best, so the very first
// record returns false even though its score becomes the best.
bool StageScoreManager::Success(int stageId, std::int64_t score, int continueCount) {
    ScoreSet scoreSet;
    bool isNewBest = false;
    if (auto stored = GetScoreSet(stageId)) {
        scoreSet = *stored;
        // A stored record may have been edited to any value its fields hold: the counts and sums
        // stop at their limits.
        scoreSet.clearCount = SaturatingAdd(scoreSet.clearCount, 1);
        scoreSet.lastScore = score;
        scoreSet.totalScore = SaturatingAdd(scoreSet.totalScore, score);
        scoreSet.totalContinueCount = SaturatingAdd(scoreSet.totalContinueCount, continueCount);
        scoreSet.lastContinueCount = continueCount;
        // Same rule as in Fail: a pending start has already counted this play.
        if (!scoreSet.isStartStageCalled) scoreSet.playCount = SaturatingAdd(scoreSet.playCount, 1);
        // The manager's own comparison decides, with the stored best as first argument. With the
        // default rule, best 300 and score 450 store 450 and return true.
        if (isBetterScore(scoreSet.bestScore, score)) {
            scoreSet.bestScore = score;
            isNewBest = true;
        }
    } else {
        scoreSet.playCount = 1;
        scoreSet.clearCount = 1;
        scoreSet.lastScore = scoreSet.totalScore = scoreSet.bestScore = score;
        scoreSet.lastContinueCount = scoreSet.totalContinueCount = continueCount;
    }
    scoreSet.isStartStageCalled = false;
    WriteScoreSet(stageId, scoreSet);
    metaDataStore.SetMultiKeysScope([&] {
        SetLastPlayStageID(stageId);
        SetLastClearStageID(stageId);
        // Replaying stage 3 after clearing stage 7 moves the last cleared id to 3 but leaves the
        // maximum at 7. An unset maximum reads as 0, so clearing a negative id does not set it.
        if (MaxClearStageID() < stageId) SetMaxClearStageID(stageId);
    });

    int plays = 0;
    if (coorperateWithUserDataManager) {
        auto& userData = User::UserDataManager::Instance();
        plays = userData.IncrementGamePlayCount(true, 1);
        userData.IncrementContinueCount(continueCount);
    }
    if (coorperateWithAnalyticsManager) {
        const std::string stageName = GetStageName(stageId);
        // Plays minus clears is the number of plays before this one that did not end in a clear:
        // fail, fail, clear gives 3 - 1 = 2.
        if (scoreSet.clearCount == 1)
            Sender().SendEvent(Keys::FirstClearStageKey(), stageName,
                               SaturatingSub(scoreSet.playCount, scoreSet.clearCount));
        Sender().SendEvent(Keys::EndStageKey(), stageName, true);
        Sender().SendEvent(Keys::PostStageScoreKey(), stageName, score, continueCount);
    }
    if (coorperateWithUserDataManager && coorperateWithAnalyticsManager) {
        // Equality rather than "at least" ties the event to the single result that brings the
        // returned count to ten.
        if (plays == 10) Sender().SendEvent(Keys::Play10TimesKey());
        auto& userData = User::UserDataManager::Instance();
        userData.CheckStageClearEvent(userData.GetTotalClearedGames());
    }
    return isNewBest;
}

// A start still pending stays pending, and the last played id does not move.
void StageScoreManager::SkipStage(int stageId) {
    Sender().SendEvent(skipStageKey, GetStageName(stageId));
}

}  // namespace Vellum::StageSystem
