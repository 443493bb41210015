// Writers killed mid-save leave temporary files beside the store files; the next run clears every
// one of them when its storage first opens the folder, and the store files still load.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolderLock.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/ValueHolder.h"

namespace {

namespace fs = std::filesystem;
using Vellum::Storages::FixedDataPath;
using Vellum::Storages::KeyValueStoreRepository;
using Vellum::Storages::ObjectStorage;
using Vellum::Storages::ValueHolder;

constexpr int kRandomKills = 60;
constexpr int kInjectedKills = 20;
constexpr std::size_t kPayload = 128 * 1024;  // big enough that a kill often lands inside a write

// Saves both files over and over until killed.
[[noreturn]] void WriteForever(ObjectStorage& storage) {
    KeyValueStoreRepository repo(storage);
    auto& store = repo.Get("Progress");
    for (std::int64_t gen = 1;; ++gen) {
        store.Set("payload", std::string(kPayload, static_cast<char>('a' + gen % 26)));
        storage.Save("Record", ValueHolder<std::string>(std::string(kPayload, 'r')));
    }
}

// A writer the kernel kills inside write(): past its file-size limit SIGXFSZ ends it, which leaves
// its temporary file behind every time.
[[noreturn]] void WriteUntilKilledBySize(ObjectStorage& storage, bool store) {
    struct rlimit noCore {
        0, 0
    };
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit size {
        kPayload / 2, kPayload / 2
    };
    ::setrlimit(RLIMIT_FSIZE, &size);
    if (store) {
        KeyValueStoreRepository repo(storage);
        repo.Get("Progress").Set("payload", std::string(kPayload, 'k'));
    } else {
        storage.Save("Record", ValueHolder<std::string>(std::string(kPayload, 'k')));
    }
    ::_exit(0);  // not reached: the write is past the limit
}

int Leftovers(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (engine::IsTemporaryFileName(entry.path().filename().string())) ++n;
    return n;
}

TEST(LeftoverTemporariesTest, NextRunClearsWhatKilledWritersLeft) {
    pigtest::FreshDataDir data;
    engine::Log::SetEcho(false);
    auto root = std::make_shared<FixedDataPath>(data.Root().string());
    const fs::path folder = data.Root() / "StoreFiles";
    {
        ObjectStorage storage("StoreFiles", root);
        KeyValueStoreRepository(storage).Get("Progress").Set("payload", std::string("first"));
        storage.Save("Record", ValueHolder<std::string>("first"));

        std::mt19937 rng(2024);
        for (int i = 0; i < kRandomKills + kInjectedKills; ++i) {
            const bool injected = i >= kRandomKills;
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (injected) WriteUntilKilledBySize(storage, i % 2 == 0);
                WriteForever(storage);
            }
            if (!injected) {
                timespec delay{0, static_cast<long>(rng() % 40000) * 1000};  // up to 40 ms
                ::nanosleep(&delay, nullptr);
                ::kill(child, SIGKILL);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "writer " << i << " was not killed";
        }
    }
    const int left = Leftovers(folder);
    EXPECT_GE(left, kInjectedKills) << "the kills did not land inside writes";

    // The next run: it owns the folder from a moment after every leftover was written.
    for (const auto& entry : fs::directory_iterator(folder))
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::seconds(60));
    engine::DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(data.Root().string()), engine::DataFolderLock::Result::Acquired);
    ObjectStorage storage("StoreFiles", root);
    KeyValueStoreRepository repo(storage);
    const std::string payload = repo.Get("Progress").GetString("payload", "");

    EXPECT_EQ(Leftovers(folder), 0) << left << " temporary files were left, and some survived the next run";
    EXPECT_FALSE(payload.empty()) << "the store file no longer loads";
    EXPECT_TRUE(storage.Load<ValueHolder<std::string>>("Record")) << "the record file no longer loads";
    engine::Log::SetEcho(true);
}

}  // namespace
