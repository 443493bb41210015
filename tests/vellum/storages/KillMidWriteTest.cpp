// A writer killed at any moment leaves every store file with its old or its new content.
#include <csignal>
#include <cstdint>
#include <random>
#include <string>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/ValueHolder.h"

namespace {

using Vellum::Storages::FixedDataPath;
using Vellum::Storages::KeyValueStoreRepository;
using Vellum::Storages::ObjectStorage;
using Vellum::Storages::ValueHolder;

constexpr int kKills = 200;
constexpr std::size_t kPayload = 128 * 1024;  // big enough that a kill often lands inside a write

// Generation g is stored as {"gen": g, "payload": 256 KiB of one letter chosen by g}; a file that
// mixes two generations or stops early fails the check.
std::string Payload(std::int64_t gen) { return std::string(kPayload, static_cast<char>('a' + gen % 26)); }

void WriteForever(ObjectStorage& storage, bool asStore, std::int64_t from) {
    KeyValueStoreRepository repo(storage);
    for (std::int64_t gen = from + 1;; ++gen) {
        if (asStore) {
            auto& store = repo.Get("Progress");
            store.SetMultiKeysScope([&] {
                store.Set("gen", gen);
                store.Set("payload", Payload(gen));
            });
        } else {
            storage.Save("Record", ValueHolder<std::string>(std::to_string(gen) + ":" + Payload(gen)));
        }
    }
}

// The generation the file holds, or -1 when it does not load as a whole generation.
std::int64_t LoadedGeneration(ObjectStorage& storage, bool asStore) {
    if (asStore) {
        KeyValueStoreRepository repo(storage);
        auto& store = repo.Get("Progress");
        auto gen = store.Get<std::int64_t>("gen");
        return store.GetString("payload", "") == Payload(gen) ? gen : -1;
    }
    auto holder = storage.Load<ValueHolder<std::string>>("Record");
    if (!holder) return -1;
    auto colon = holder->value.find(':');
    if (colon == std::string::npos) return -1;
    std::int64_t gen = std::stoll(holder->value.substr(0, colon));
    return holder->value.substr(colon + 1) == Payload(gen) ? gen : -1;
}

TEST(KillMidWriteTest, EveryKillLeavesOldOrNewContent) {
    pigtest::FreshDataDir data;
    engine::Log::SetEcho(false);
    std::mt19937 rng(2024);
    int landedAfterProgress = 0;
    for (bool asStore : {true, false}) {
        auto root = std::make_shared<FixedDataPath>(data.Root().string());
        ObjectStorage storage(asStore ? "StoreFiles" : "ObjectFiles", root);
        storage.SetEncryptData(asStore);  // one kind encrypted, one plain
        std::int64_t committed = 0;
        if (asStore) {
            KeyValueStoreRepository repo(storage);
            auto& store = repo.Get("Progress");
            store.SetMultiKeysScope([&] {
                store.Set("gen", committed);
                store.Set("payload", Payload(committed));
            });
        } else {
            storage.Save("Record", ValueHolder<std::string>("0:" + Payload(0)));
        }

        for (int i = 0; i < kKills / 2; ++i) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                WriteForever(storage, asStore, committed);
                ::_exit(0);
            }
            timespec delay{0, static_cast<long>(rng() % 40000) * 1000};  // up to 40 ms
            ::nanosleep(&delay, nullptr);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));

            std::int64_t gen = LoadedGeneration(storage, asStore);
            ASSERT_GE(gen, committed) << "kill " << i << (asStore ? " (store)" : " (object)")
                                      << ": the file holds neither the old nor a new content";
            if (gen > committed) ++landedAfterProgress;
            committed = gen;
        }
    }
    engine::Log::SetEcho(true);
    // The writers did get going, so the kills hit real writes.
    EXPECT_GT(landedAfterProgress, kKills / 10);
}

}  // namespace
