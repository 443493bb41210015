/*
 * Plays stages through StartStage, Fail, Success and SkipStage and checks the traces they leave. A
 * result updates the stage's ScoreSet and the progress ids, which are stored in files, and a
 * cooperating manager also passes it on to UserDataManager and to analytics. Tests read these
 * places back through GetScoreSet, the store files, the user totals and the recorded events.
 * StartStage is optional before a result, but it changes how plays are counted and what a score is
 * compared with.
 */
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/stage_system/StageScoreManagers.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/user/UserDataManager.h"

namespace {

using Vellum::StageSystem::StageScoreManager;
using Vellum::StageSystem::StageScoreManagers;
using Vellum::Storages::ObjectStorage;
using Vellum::User::UserDataManager;

// A fresh install: empty data folder, new managers, no recorded events or counted games.
class StageScoreManagerTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so the empty folder is in place
    // before the manager is fetched, and recorder exists before analytics refers to it.
    pigtest::FreshDataDir data;
    StageScoreManager& manager = StageScoreManager::Default();
    std::shared_ptr<vellum_test::RecordingAdapter> recorder = vellum_test::RecordingAdapter::AddToManager();
    vellum_test::RecordingAdapter& analytics = *recorder;
};

TEST_F(StageScoreManagerTest, FreshInstallHasNoProgress) {
    EXPECT_EQ(manager.MaxClearStageID(), 0);
    EXPECT_EQ(manager.LastPlayStageID(), 0);
    EXPECT_EQ(manager.LastClearStageID(), 0);
    EXPECT_FALSE(manager.GetScoreSet(1));
    EXPECT_FALSE(manager.HasScoreSet(1));
    // An unplayed stage gives back the caller's fallback, so -1 stands for no score rather than a
    // score of 0.
    EXPECT_EQ(manager.GetBestScore(1, -1), -1);
    EXPECT_EQ(manager.Name(), "Normal");
    EXPECT_EQ(StageScoreManager::BonusStage().Name(), "Bonus");
}

TEST_F(StageScoreManagerTest, ResultSequencesCountPlaysAndClears) {
    enum Op {
        Start,
        Fail,
        Succeed
    };
    struct Step {
        Op op;
        std::int64_t score = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // StartStage counts the play and the result after it adds none: two starts and a fail make
        // 2. A result without a start counts its own play, so two bare fails also make 2.
        int playCount, clearCount;
        std::int64_t bestScore;
        // What the last Success returned, or false if there was none. It is true only when a
        // stored best is beaten: StartStage creates a record with best 0, which 100 beats, whereas
        // a first success without a start has nothing to beat and gives false.
        bool lastResult;
    } cases[] = {
        {"start then success beats the start's zero", {{Start}, {Succeed, 100}}, 1, 1, 100, true},
        {"success without start is a new record", {{Succeed, 100}}, 1, 1, 100, false},
        {"two starts then a fail", {{Start}, {Start}, {Fail}}, 2, 0, 0, false},
        {"unannounced fail counts once", {{Fail}, {Fail}}, 2, 0, 0, false},
        {"lower score keeps the best", {{Succeed, 100}, {Start}, {Succeed, 60}}, 2, 2, 100, false},
        {"higher score replaces it", {{Succeed, 100}, {Succeed, 160}}, 2, 2, 160, true},
        {"fail then success", {{Start}, {Fail}, {Start}, {Succeed, 5}}, 2, 1, 5, true},
    };
    // Each case plays a stage of its own, so no record carries over.
    int stage = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool result = false;
        for (const auto& step : c.steps) {
            if (step.op == Start) manager.StartStage(stage);
            if (step.op == Fail) manager.Fail(stage);
            if (step.op == Succeed) result = manager.Success(stage, step.score, 0);
        }
        auto record = manager.GetScoreSet(stage);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->playCount, c.playCount);
        EXPECT_EQ(record->clearCount, c.clearCount);
        EXPECT_EQ(record->bestScore, c.bestScore);
        // Any result clears the mark. If it stayed set, the next unannounced result would be taken
        // as already counted.
        EXPECT_FALSE(record->isStartStageCalled);
        EXPECT_EQ(result, c.lastResult);
        ++stage;
    }
}

TEST_F(StageScoreManagerTest, SuccessSumsScoresAndContinues) {
    manager.Success(4, 10, 1);
    manager.Success(4, 30, 2);
    auto record = manager.GetScoreSet(4);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lastScore, 30);
    EXPECT_EQ(record->totalScore, 40);
    EXPECT_EQ(record->lastContinueCount, 2);
    EXPECT_EQ(record->totalContinueCount, 3);
    // 10 + 30 is 40, over two games 20. Stage 5 below has been started but not cleared, and its
    // average is 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(record->AverageScore(), 20.0);
    manager.StartStage(5);
    EXPECT_EQ(manager.GetScoreSet(5)->AverageScore(), 0.0);
    EXPECT_EQ(UserDataManager::Instance().GetTotalContinues(), 3);
}

TEST_F(StageScoreManagerTest, ProgressIdsAndTheirPersistence) {
    // The highest cleared id only rises: clearing 3 leaves it at 10, clearing 12 lifts it. The
    // last cleared id follows each clear, even downwards, and failing 13 moves the last played id
    // alone.
    manager.SetMaxClearStageID(10);
    manager.Success(3, 1, 0);
    EXPECT_EQ(manager.MaxClearStageID(), 10);
    EXPECT_EQ(manager.LastClearStageID(), 3);
    manager.Success(12, 1, 0);
    manager.Fail(13);
    EXPECT_EQ(manager.MaxClearStageID(), 12);
    EXPECT_EQ(manager.LastPlayStageID(), 13);
    EXPECT_EQ(manager.LastClearStageID(), 12);

    data.Restart();
    // Fetched again because the fixture's reference was bound before the restart; comparing
    // through it would not prove that the values came from disk.
    auto& reopened = StageScoreManager::Default();
    EXPECT_EQ(reopened.MaxClearStageID(), 12);
    EXPECT_EQ(reopened.GetBestScore(12, -1), 1);
}

TEST_F(StageScoreManagerTest, StagesAreGroupedByHundredsIntoFiles) {
    // A first clear before: the analytics log stores the new event names (one more write) once.
    manager.Success(250, 1, 0);
    // The user data's own record is a third file; this counts the manager's writes alone.
    manager.SetCoorperateWithUserDataManager(false);
    const std::size_t before = ObjectStorage::Default().WriteCount();
    manager.Success(99, 1, 0);
    EXPECT_EQ(ObjectStorage::Default().WriteCount() - before, 2u);  // stage store and metadata, once each
    // 99 belongs to the group starting at 0 and 100 to the next, so each group gets a file of its
    // own and Til0 holds the single key "99".
    manager.Success(100, 1, 0);
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("Normal.Normal.Til0")));
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("Normal.Normal.Til100")));
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("Normal.MetaData")));
    EXPECT_EQ(Vellum::Storages::KeyValueStore::Get("Normal.Normal.Til0").Keys(), std::vector<std::string>{"99"});
}

TEST_F(StageScoreManagerTest, StageNames) {
    // The number is padded with zeros to six digits. A longer one is not cut, and a minus sign is
    // not counted as a digit, so -5 becomes -000005.
    const std::pair<int, const char*> cases[] = {
        {12, "Normal:000012"}, {0, "Normal:000000"}, {1234567, "Normal:1234567"}, {-5, "Normal:-000005"}};
    for (const auto& [id, name] : cases) EXPECT_EQ(manager.GetStageName(id), name);
}

TEST_F(StageScoreManagerTest, PlayTenTimesIsSentOnTheTenthGameOnly) {
    // Odd games fail and even ones succeed, which shows that both kinds count. The cast to void is
    // needed because the two branches of ?: must agree and Success returns a value.
    for (int i = 1; i <= 9; ++i) (i % 2 ? manager.Fail(i) : (void)manager.Success(i, 0, 0));
    EXPECT_EQ(analytics.CountOf("play_10_times"), 0);
    manager.Success(10, 0, 0);
    EXPECT_EQ(analytics.CountOf("play_10_times"), 1);
    manager.Fail(11);
    manager.Success(12, 0, 0);
    EXPECT_EQ(analytics.CountOf("play_10_times"), 1);
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 12);
    // Each clear hands the user's cleared total to the milestone check: 1 and 5 are milestones.
    EXPECT_EQ(UserDataManager::Instance().GetTotalClearedGames(), 6);
    EXPECT_EQ(analytics.CountOf("stage_clear_001"), 1);
    EXPECT_EQ(analytics.CountOf("stage_clear_005"), 1);
}

TEST_F(StageScoreManagerTest, StageEventsAndTheirParameters) {
    manager.StartStage(0);
    manager.Fail(0);
    manager.StartStage(0);
    manager.Success(0, 42, 1);
    manager.SkipStage(3);
    std::vector<std::string> names;
    for (const auto& e : analytics.RecordedEvents()) names.push_back(e.name);
    // By call: the first start sends three events, the fail one, the second start two because it
    // is no longer the first, the success four and the skip one. The indices below rely on this
    // order: 3 is the failed stage_end, 6 stage_first_end, 8 post_score and 10 stage_skip.
    EXPECT_EQ(names, (std::vector<std::string>{"playthrough_start", "stage_first_start", "stage_start", "stage_end",
                                               "playthrough_start", "stage_start", "stage_first_end", "stage_end",
                                               "post_score", "stage_clear_001", "stage_skip"}));
    const auto& events = analytics.RecordedEvents();
    EXPECT_EQ(events[3].parameters, (nlohmann::ordered_json{{"level_name", "Normal:000000"}, {"success", false}}));
    // Two plays, one of them the clear, leave one failure.
    EXPECT_EQ(events[6].parameters["failure_count"], 1);
    EXPECT_EQ(events[8].parameters,
              (nlohmann::ordered_json{{"level_name", "Normal:000000"}, {"score", 42}, {"continue_count", 1}}));
    EXPECT_EQ(events[10].parameters, (nlohmann::ordered_json{{"level_name", "Normal:000003"}}));
    // Skipping sends its event but creates no record.
    EXPECT_FALSE(manager.HasScoreSet(3));
}

TEST_F(StageScoreManagerTest, NoCooperationSendsAndCountsNothing) {
    // The manager still keeps its own records and files; just the events and the user's totals are
    // left out.
    auto quiet = StageScoreManagers::CreateForNoCoorperation("Quiet");
    quiet->StartStage(1);
    quiet->Success(1, 5, 2);
    quiet->Fail(2);
    EXPECT_TRUE(analytics.RecordedEvents().empty());
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 0);
    EXPECT_EQ(quiet->GetBestScore(1, -1), 5);
    EXPECT_TRUE(std::filesystem::exists(data.ObjectFile("Quiet.Quiet.Til0")));
}

TEST_F(StageScoreManagerTest, LowerIsBetter) {
    auto timed = StageScoreManagers::CreateLowerIsBetter("Timed");
    timed->Success(1, 50, 0);
    // 60 is worse than 50 when lower wins, so Success returns false and the best stays; 40 then
    // replaces it.
    EXPECT_FALSE(timed->Success(1, 60, 0));
    EXPECT_EQ(timed->GetBestScore(1, -1), 50);
    EXPECT_TRUE(timed->Success(1, 40, 0));
    EXPECT_EQ(timed->GetBestScore(1, -1), 40);
    EXPECT_EQ(StageScoreManagers::CreateForHardMode()->Name(), "Hard");
    EXPECT_EQ(StageScoreManagers::CreateForEasyMode()->Name(), "Easy");
}

struct Layout {
    int pieces = 0;
    std::string shape;
};
// The JSON library finds both conversions by argument-dependent lookup, so they must stay in the
// namespace of Layout.
void to_json(nlohmann::ordered_json& j, const Layout& l) { j = {{"pieces", l.pieces}, {"shape", l.shape}}; }
void from_json(const nlohmann::ordered_json& j, Layout& l) {
    // A missing field falls back to the default given here instead of raising an error.
    l.pieces = j.value("pieces", 0);
    l.shape = j.value("shape", "");
}

TEST_F(StageScoreManagerTest, StageDataBesideTheRecord) {
    manager.SaveStageData(7, Layout{3, "heart"});
    EXPECT_EQ(manager.LoadStageData<Layout>(7).shape, "heart");
    // Stage data is kept apart from the score record, so saving it does not make the stage look
    // played. After the deletion, loading gives a default Layout.
    EXPECT_FALSE(manager.HasScoreSet(7));
    manager.DeleteStageData(7);
    EXPECT_EQ(manager.LoadStageData<Layout>(7).pieces, 0);
}

TEST_F(StageScoreManagerTest, UnreadableRecordCountsAsAbsentAndKeepsItsTextOutOfTheLog) {
    // A marker placed in each bad record; finding it in the log would mean that stored text had
    // been copied into a message.
    const std::string secret = "S3CR3T-7f2a9c";
    const std::string records[] = {
        "{not json " + secret,
        R"({"playCount":")" + secret + R"("})",               // a field of the wrong kind
        R"({"playCount":1e30, "note":")" + secret + R"("})",  // a number out of range
        "[\"" + secret + "\"]",                               // JSON, but no record
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        Vellum::Storages::KeyValueStore::Get("Normal.Normal.Til0").Set("6", record);
        // Starts after the record is written, so just the read is captured. The Debug level lets
        // the marker be searched for in low-level messages too, while exactly one message may
        // reach Warning.
        engine::LogCapture capture(engine::LogLevel::Debug);
        EXPECT_FALSE(manager.GetScoreSet(6));
        EXPECT_EQ(capture.CountAtLeast(engine::LogLevel::Warning), 1);
        EXPECT_FALSE(capture.Contains(secret));
    }
    // The unreadable record does not block the stage: play starts over from a new record with a
    // count of 1.
    manager.StartStage(6);
    EXPECT_EQ(manager.GetScoreSet(6)->playCount, 1);
}

// Records edited to the ends of their fields' ranges: every count and sum stays at the end it
// reached instead of overflowing.
TEST_F(StageScoreManagerTest, CountsAndSumsOfTamperedRecordsSaturate) {
    constexpr int IntMax = std::numeric_limits<int>::max(), IntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t LongMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t LongMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        // The braces fill ScoreSet by position, so reordering its fields would change what the
        // rows below mean.
        Vellum::StageSystem::ScoreSet stored;
        std::int64_t score;
        int continues;
        int playCount, clearCount, totalContinueCount;
        std::int64_t totalScore;
        int failureCount;  // of the first-clear event
    };
    // In the first row the stage was cleared before, so no first-clear event is due and -1 is a
    // filler. In the second the start is already counted: the plays stay at IntMin, the clears go
    // from 0 to 1, LongMin + LongMin stays at LongMin, and the failure count, which would fall
    // below IntMin, stays there too.
    const std::vector<Case> cases = {
        {"all at the top",
         {IntMax, IntMax, 0, 0, LongMax, IntMax, 0, false},
         LongMax,
         IntMax,
         IntMax,
         IntMax,
         IntMax,
         LongMax,
         -1},
        {"first clear of a started record edited to the bottom",
         {IntMin, 0, 0, 0, LongMin, 0, 0, true},
         LongMin,
         0,
         IntMin,
         1,
         0,
         LongMin,
         IntMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the events of the previous case, so the loop below sees those of this Success.
        analytics.ClearRecordedEvents();
        Vellum::Storages::KeyValueStore::Get("Normal.Normal.Til0").Set("6", c.stored);
        manager.Success(6, c.score, c.continues);
        auto record = manager.GetScoreSet(6);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->playCount, c.playCount);
        EXPECT_EQ(record->clearCount, c.clearCount);
        EXPECT_EQ(record->totalContinueCount, c.totalContinueCount);
        EXPECT_EQ(record->totalScore, c.totalScore);
        for (const auto& e : analytics.RecordedEvents()) {
            if (e.name == "stage_first_end") {
                EXPECT_EQ(e.parameters["failure_count"], c.failureCount);
            }
        }
        manager.StartStage(6);
        manager.Fail(6);
        // The start adds one play and the fail none, so IntMin becomes IntMin + 1 while IntMax
        // stays. The condition also keeps the test itself from computing IntMax + 1, which is
        // undefined for a signed int.
        EXPECT_EQ(manager.GetScoreSet(6)->playCount, c.playCount == IntMax ? IntMax : c.playCount + 1);
    }
}

}  // namespace
