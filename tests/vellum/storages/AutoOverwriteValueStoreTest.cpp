/*
 * Checks a store that replaces a saved value only when a checker approves the new one. Set returns
 * whether the passed value was kept; a checker registered for the key is consulted before the
 * default checker of the value's type, and having neither is an error. The fixture sets up an
 * empty data folder first and then takes the shared store, so each test starts with no saved
 * values. The last test calls the ready-made checkers directly, without a store.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "vellum/storages/AutoOverwriteValueStore.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/OverwriteCheckers.h"

namespace {

using Vellum::Storages::AutoOverwriteValueStore;
using Vellum::Storages::KeyValueStore;
using Vellum::Storages::OverwriteCheckers;

class AutoOverwriteValueStoreTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    // Members are built in the order they are declared, so data must stay above this one: the
    // shared store has to be fetched after the process resets have run.
    AutoOverwriteValueStore& store = AutoOverwriteValueStore::Default();
};

TEST_F(AutoOverwriteValueStoreTest, BestKeepsTheHigherValue) {
    EXPECT_TRUE(store.Set<int>("best", 10));
    EXPECT_FALSE(store.Set<int>("best", 8));
    EXPECT_EQ(store.Get<int>("best"), 10);
    EXPECT_TRUE(store.Set<int>("best", 12));
    EXPECT_EQ(store.Get<int>("best"), 12);

    // The value is read back through a newly fetched DefaultKVS, because the restart rebuilds the
    // storage singletons and the reference held by the fixture belongs to the time before it.
    data.Restart();
    EXPECT_EQ(KeyValueStore::Get("DefaultKVS").GetInt("best", 0), 12);
}

TEST_F(AutoOverwriteValueStoreTest, KeyCheckerWinsOverTheTypeDefault) {
    // With DoubleLess on this key the lower number wins: 9.5 is stored, 9.8 is refused, 9.1
    // replaces it. The key "highest" has no checker of its own, so the default for double applies
    // and 2.0 replaces 1.0.
    store.RegisterChecker("fastest", OverwriteCheckers::DoubleLess);
    EXPECT_TRUE(store.Set<double>("fastest", 9.5));
    EXPECT_FALSE(store.Set<double>("fastest", 9.8));
    EXPECT_TRUE(store.Set<double>("fastest", 9.1));
    EXPECT_TRUE(store.Set<double>("highest", 1.0));
    EXPECT_TRUE(store.Set<double>("highest", 2.0));
    EXPECT_EQ(store.Get<double>("fastest"), 9.1);
}

TEST_F(AutoOverwriteValueStoreTest, RefusesACheckerOfAnotherType) {
    store.RegisterChecker("count", OverwriteCheckers::IntGreater);
    try {
        store.Set<std::string>("count", "3");
        // Reached only if Set did not throw, so a silently accepted mismatch fails the test.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The text is compared character for character, so any rewording of the message in the
        // store has to be repeated here.
        EXPECT_STREQ(e.what(), "OverwriterChcker's type and passed value type aren't match'");
    }
    EXPECT_THROW(store.Set<bool>("flag", true), std::invalid_argument);  // no checker for bool
    // Registering a default for bool is what turns the same Set call from an error into a success.
    store.SetDefaultChecker<bool>(std::make_shared<Vellum::Storages::WithFuncOverwriteChcker<bool>>(
        [](const bool& stored, const bool& passed) { return stored != passed; }));
    EXPECT_TRUE(store.Set<bool>("flag", true));
    EXPECT_NE(store.GetDefaultChecker<bool>(), nullptr);
    // Asking for a default that was never registered gives null and does not throw, unlike Set.
    EXPECT_EQ(store.GetDefaultChecker<char>(), nullptr);
}

TEST(OverwriteCheckersTest, CompareStoredWithPassed) {
    using C = OverwriteCheckers;
    // The first argument is the stored value and the second the passed one, so IntGreater with 1
    // and 2 means 2 wants to replace 1. Equal values never overwrite in these cases. DoubleNotSame
    // has a tolerance: a difference of 1e-9 counts as the same and 1e-7 as a change.
    struct Case {
        const char* name;
        // Wrapping each call in a function without parameters lets checkers of different value
        // types share one table.
        std::function<bool()> needOverwrite;
        bool expected;
    } cases[] = {
        {"IntGreater up", [] { return C::IntGreater->NeedOverwrite(1, 2); }, true},
        {"IntGreater equal", [] { return C::IntGreater->NeedOverwrite(2, 2); }, false},
        {"LongGreater", [] { return C::LongGreater->NeedOverwrite(std::int64_t{1} << 40, 5); }, false},
        {"FloatGreater", [] { return C::FloatGreater->NeedOverwrite(1.f, 1.5f); }, true},
        {"DoubleGreater", [] { return C::DoubleGreater->NeedOverwrite(2.0, 1.0); }, false},
        {"IntLess", [] { return C::IntLess->NeedOverwrite(5, 4); }, true},
        {"IntLess equal", [] { return C::IntLess->NeedOverwrite(4, 4); }, false},
        {"LongLess", [] { return C::LongLess->NeedOverwrite(4, 5); }, false},
        {"FloatLess", [] { return C::FloatLess->NeedOverwrite(2.f, 1.f); }, true},
        {"DoubleLess", [] { return C::DoubleLess->NeedOverwrite(1.0, 2.0); }, false},
        {"IntNotSame", [] { return C::IntNotSame->NeedOverwrite(3, 4); }, true},
        {"LongNotSame equal", [] { return C::LongNotSame->NeedOverwrite(4, 4); }, false},
        {"FloatNotSame within epsilon", [] { return C::FloatNotSame->NeedOverwrite(1.f, 1.f + 1e-9f); }, false},
        {"FloatNotSame", [] { return C::FloatNotSame->NeedOverwrite(1.f, 1.001f); }, true},
        {"DoubleNotSame within epsilon", [] { return C::DoubleNotSame->NeedOverwrite(1.0, 1.0 + 1e-9); }, false},
        {"DoubleNotSame", [] { return C::DoubleNotSame->NeedOverwrite(1.0, 1.0 + 1e-7); }, true},
        {"StringNotSame", [] { return C::StringNotSame->NeedOverwrite("a", "A"); }, true},
        {"StringNotSame equal", [] { return C::StringNotSame->NeedOverwrite("a", "a"); }, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.needOverwrite(), c.expected) << c.name;
}

}  // namespace
