// The key-value-store achievements: conditions tried in order, chains that unlock link by link,
// and the stored state read back by a later start.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UserFixture.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/user/achievement_system/AchievementManager.h"
#include "vellum/user/achievement_system/OrderedAchievement.h"
#include "vellum/user/achievement_system/OrderedAchievementManager.h"

namespace {

using Vellum::Storages::KeyValueStore;
using Vellum::User::AchievementSystem::Achievement;
using Vellum::User::AchievementSystem::AchievementManager;
using Vellum::User::AchievementSystem::OrderedAchievement;
using Vellum::User::AchievementSystem::OrderedAchievementManager;

// The fixture is a base class here, so the tests use Restart() and recorder as their own members.
class AchievementSystemTest : public ::testing::Test, protected vellum_test::UserFixture {
protected:
    // A missing key falls back to the text "null", which parses to a JSON null. The comparison
    // then fails with a readable value, where an empty text would make parse() throw. In an
    // ordered_json the order of the fields counts too.
    static nlohmann::ordered_json StoredState(const std::string& store, const std::string& key) {
        return nlohmann::ordered_json::parse(KeyValueStore::Get(store).GetString(key, "null"));
    }
    // The conditions read this member when they are tried, so a test changes their outcome by
    // assigning a new score.
    int score = 0;
};

TEST_F(AchievementSystemTest, ConditionsAreTriedAndTheAchievedOnesStored) {
    auto manager = AchievementManager::Get("Scores");
    auto easy = manager->MakeNewAchievement("easy", "Score 10", [&] { return score >= 10; }, "score");
    auto hard = manager->MakeNewAchievement("hard", "Score 100", [&] { return score >= 100; }, "score");
    auto always = manager->MakeNewAchievement("always", "Open the game", nullptr);
    std::vector<std::string> achieved;
    // The ratio functions serve display only and play no part in the achieving: a score of 5 gives
    // 5 / 10 = 0.5 and "5/10" while the condition still asks for 10.
    easy->AddListenerOnAchieved([&](Achievement& a) { achieved.push_back(a.Key()); })
        .RegisterRatioFunc([&] { return score / 10.0f; })
        .RegisterRatioTextFunc([&] { return std::to_string(score) + "/10"; });
    score = 5;
    EXPECT_FLOAT_EQ(easy->Ratio(), 0.5f);
    EXPECT_EQ(easy->RatioText(), "5/10");
    manager->CheckAllAchievement();
    EXPECT_TRUE(always->IsAchieved());  // no condition: always holds
    EXPECT_FALSE(easy->IsAchieved());
    // 12 meets the condition of 10 but not the one of 100, so this check adds easy and leaves hard
    // open.
    score = 12;
    manager->CheckAllAchievement();
    EXPECT_TRUE(easy->IsAchieved());
    EXPECT_FALSE(easy->TryAchieving());  // once only
    EXPECT_EQ(achieved, std::vector<std::string>{"easy"});
    // Leaving out hard, the other two are achieved. Leaving out easy, hard is still open and the
    // answer turns to false.
    EXPECT_TRUE(manager->IsAchievedAllExceptFor(*hard));
    EXPECT_FALSE(manager->IsAchievedAllExceptFor(*easy));

    std::vector<nlohmann::ordered_json> ids;
    for (const auto& e : recorder->RecordedEvents()) ids.push_back(e.parameters);
    // The events stand in the order of achieving: always fell in the first check, easy in the
    // second. The id is the key with its group in front, or the bare key when there is no group.
    EXPECT_EQ(ids, (std::vector<nlohmann::ordered_json>{
                       {{"achievement_group", ""}, {"achievement_id", "always"}},
                       {{"achievement_group", "score"}, {"achievement_id", "score_easy"}}}));
    EXPECT_EQ(StoredState("__VellumCommonAchievement.Scores", "score_easy"), (nlohmann::ordered_json{{"isAchieved", true}}));
    // An achievement that was never achieved leaves no entry in the store.
    EXPECT_FALSE(KeyValueStore::Get("__VellumCommonAchievement.Scores").HasKey("score_hard"));

    Restart();
    auto reopened = AchievementManager::Get("Scores");
    // The null conditions show that the state comes from the store. A null condition would hold if
    // it were tried, yet hard stays unachieved, because making an achievement does not try it.
    EXPECT_TRUE(reopened->MakeNewAchievement("easy", "Score 10", nullptr, "score")->IsAchieved());
    EXPECT_FALSE(reopened->MakeNewAchievement("hard", "Score 100", nullptr, "score")->IsAchieved());
    AchievementManager::ResetAllAchievement("Scores");
    EXPECT_TRUE(KeyValueStore::Get("__VellumCommonAchievement.Scores").Keys().empty());
}

TEST_F(AchievementSystemTest, AChainUnlocksInOrderAndReadsBackWhereItStood) {
    // Both starts build the chain through this one lambda, since the stored state is found by key
    // and the links follow the order of creation. The condition touches only score, a member of
    // the test, so it remains valid after the lambda returns.
    auto make = [&](OrderedAchievementManager& m) {
        std::vector<std::shared_ptr<OrderedAchievement>> chain;
        for (const char* key : {"first", "second", "third"})
            chain.push_back(std::static_pointer_cast<OrderedAchievement>(
                m.MakeNewAchievement(key, key, [&] { return score >= 1; }, "tour")));
        return chain;
    };
    auto manager = OrderedAchievementManager::Get();
    auto chain = make(*manager);
    // The manager puts Ordered before the group name, and the stored keys below carry that prefix.
    EXPECT_EQ(chain[0]->GroupName(), "Orderedtour");
    EXPECT_FALSE(chain[0]->IsLocked());
    EXPECT_TRUE(chain[1]->IsLocked());
    score = 1;
    EXPECT_FALSE(chain[1]->TryAchieving());  // its condition holds, but the link before it is open
    // Achieving a link opens the next one and no further: second is unlocked now, third waits
    // until second is achieved.
    EXPECT_TRUE(chain[0]->TryAchieving());
    EXPECT_FALSE(chain[1]->IsLocked());
    EXPECT_TRUE(chain[2]->IsLocked());
    EXPECT_TRUE(chain[1]->TryAchieving());
    EXPECT_FALSE(chain[2]->IsLocked());
    EXPECT_EQ(StoredState("__VellumCommonAchievement.__Default", "Orderedtour_second"),
              (nlohmann::ordered_json{{"isAchieved", true}, {"isLocked", false}}));
    // Third has been written without being achieved, because achieving second changed its lock.
    // This entry is what lets a later start find it open.
    EXPECT_EQ(StoredState("__VellumCommonAchievement.__Default", "Orderedtour_third"),
              (nlohmann::ordered_json{{"isAchieved", false}, {"isLocked", false}}));

    // A later start rebuilds the chain: the third link is open, not locked again behind an
    // achievement that will never be achieved a second time.
    Restart();
    // With the score back at 0 no condition holds, so whatever the rebuilt chain shows as achieved
    // or open was read from the store.
    score = 0;
    auto again = OrderedAchievementManager::Get();
    auto reread = make(*again);
    EXPECT_TRUE(reread[1]->IsAchieved());
    EXPECT_FALSE(reread[2]->IsLocked());
    score = 1;
    // First and second are already achieved, so this check has only the third link left to
    // achieve.
    again->CheckAllAchievement();
    EXPECT_TRUE(reread[2]->IsAchieved());
    again->Reset();
    EXPECT_TRUE(KeyValueStore::Get("__VellumCommonAchievement.__Default").Keys().empty());
}

TEST_F(AchievementSystemTest, OneCheckWalksAWholeChainAndWritesOnce) {
    auto manager = OrderedAchievementManager::Get("Walk");
    // Null conditions hold at once, so the locks alone decide the order.
    for (const char* key : {"a", "b", "c"}) manager->MakeNewAchievement(key, key, nullptr);
    // Each achieved link must open the next within the same pass. If locks were looked at only
    // once at the start, b and c would stay behind.
    manager->CheckAllAchievement();
    for (const auto& a : manager->Achievements()) EXPECT_TRUE(a->IsAchieved()) << a->Key();
    // Nothing is left waiting to be saved once the check returns.
    EXPECT_FALSE(KeyValueStore::Get("__VellumCommonAchievement.Walk").IsDirty());
    std::vector<std::string> order;
    for (const auto& e : recorder->RecordedEvents()) order.push_back(e.parameters["achievement_id"]);
    EXPECT_EQ(order, (std::vector<std::string>{"Ordered_a", "Ordered_b", "Ordered_c"}));
}

}  // namespace
