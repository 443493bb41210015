#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/analytics/keys/EventKey.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/KeyValueStoreRepository.h"

namespace Vellum::StageSystem {

/// The player's progress through numbered stages for one game mode (its name): last played,
/// last cleared and highest cleared stage, and a ScoreSet per stage, kept in key-value stores
/// named after the mode (stages grouped a hundred to a store). Each result also feeds the
/// user-wide counters and the stage analytics. Main thread only.
class StageScoreManager {
public:
    /// (stored best, new score) -> whether the new score beats the stored best.
    using BetterScoreFunc = std::function<bool(std::int64_t, std::int64_t)>;

    static constexpr std::string_view DefaultKey = "Normal";
    static constexpr std::string_view BonusKey = "Bonus";
    static constexpr std::string_view LastPlayStageIDKey = "LastPlayStageID";
    static constexpr std::string_view LastClearStageIDKey = "LastClearStageID";
    static constexpr std::string_view MaxClearStageIDKey = "MaxClearStageID";
    static constexpr std::string_view SkipStageEventName = "stage_skip";
    static constexpr std::string_view DataSuffix = ".Data";
    static constexpr std::string_view MetaDataSuffix = ".MetaData";

    /// The normal mode the game uses ("Normal"), created on first use.
    static StageScoreManager& Default();
    /// The bonus-stage mode ("Bonus"), created on first use.
    static StageScoreManager& BonusStage();
    /// Drops both process-wide managers. Tests only.
    static void ResetForTesting();

    /// Higher score is better; stores from the default repository.
    explicit StageScoreManager(std::string name);
    /// repository must outlive the manager. Opens the metadata store at once.
    StageScoreManager(std::string name, BetterScoreFunc isBetterScore, Storages::IKeyValueStoreRepository& repository);
    virtual ~StageScoreManager() = default;
    StageScoreManager(const StageScoreManager&) = delete;
    StageScoreManager& operator=(const StageScoreManager&) = delete;

    const std::string& Name() const { return name; }
    bool CoorperateWithUserDataManager() const { return coorperateWithUserDataManager; }
    void SetCoorperateWithUserDataManager(bool value) { coorperateWithUserDataManager = value; }
    bool CoorperateWithAnalyticsManager() const { return coorperateWithAnalyticsManager; }
    void SetCoorperateWithAnalyticsManager(bool value) { coorperateWithAnalyticsManager = value; }
    /// Event "stage_skip" with the text parameter "level_name".
    const Analytics::EventKey<std::string>& SkipStageKey() const { return skipStageKey; }

    /// Progress ids; 0 when never set. Setters write at once.
    int LastPlayStageID() const;
    void SetLastPlayStageID(int stageId);
    int LastClearStageID() const;
    void SetLastClearStageID(int stageId);
    int MaxClearStageID() const;
    void SetMaxClearStageID(int stageId);

    /// Counts a play of the stage and sends the start events.
    void StartStage(int stageId);
    /// Records a failed play (counted unless StartStage already counted it).
    void Fail(int stageId);
    /// Records a clear; true when an existing record got a new best score.
    bool Success(int stageId, std::int64_t score, int continueCount);
    /// Only sends "stage_skip"; no record changes.
    void SkipStage(int stageId);

    bool HasScoreSet(int stageId);
    /// The record, or nullopt when there is none (or it does not read).
    std::optional<ScoreSet> GetScoreSet(int stageId);
    std::int64_t GetBestScore(int stageId, std::int64_t defaultValue);

    /// Game-defined data of a stage, stored as JSON beside its record.
    template <class T>
    void SaveStageData(int stageId, const T& data) {
        GetStore(stageId).Set(StageDataKey(stageId), data);
    }
    /// The stored data, or T's default.
    template <class T>
    T LoadStageData(int stageId) {
        return GetStore(stageId).Get<T>(StageDataKey(stageId));
    }
    void DeleteStageData(int stageId);

    /// name + ":" + the id with at least six digits, e.g. "Normal:000012".
    std::string GetStageName(int stageId) const;

protected:
    /// The group key of a stage's store: name + ".Til" + the id rounded down (toward zero) to
    /// a hundred.
    virtual std::string ToKVSKey(int stageId) const;
    Storages::KeyValueStore& GetStore(int stageId);

private:
    static std::string IdText(int stageId);
    static std::string StageDataKey(int stageId);
    void WriteScoreSet(int stageId, const ScoreSet& scoreSet);

    std::string name;
    BetterScoreFunc isBetterScore;
    Storages::IKeyValueStoreRepository& kvsRepository;
    Storages::KeyValueStore& metaDataStore;
    std::map<std::string, Storages::KeyValueStore*> scoreStores;
    bool coorperateWithUserDataManager = true;
    bool coorperateWithAnalyticsManager = true;
    Analytics::EventKey<std::string> skipStageKey{SkipStageEventName, "level_name"};
};

}  // namespace Vellum::StageSystem
