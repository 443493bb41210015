// A writer killed at any moment leaves every store file with its old or its new content.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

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
using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
constexpr std::size_t kPayload = 128 * 1024;  // big enough that a write takes a while

// Generation g is stored as {"gen": g, "payload": 128 KiB of one letter chosen by g}; a file that
// mixes two generations or stops early fails the check.
std::string Payload(std::int64_t gen) { return std::string(kPayload, static_cast<char>('a' + gen % 26)); }

// Writes generation after generation, telling the parent through reportFd each one that is saved.
[[noreturn]] void WriteForever(ObjectStorage& storage, bool asStore, std::int64_t from, int reportFd) {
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
        if (::write(reportFd, &gen, sizeof gen) != sizeof gen) ::_exit(3);
    }
}

// The next generation the writer reported, or nothing once it is gone and all was read.
std::optional<std::int64_t> ReadReport(int fd) {
    std::int64_t gen = 0;
    auto* p = reinterpret_cast<char*>(&gen);
    std::size_t got = 0;
    while (got < sizeof gen) {
        ssize_t n = ::read(fd, p + got, sizeof gen - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return gen;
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

bool IsTemporary(const std::string& name) { return name.find(".tmp.") != std::string::npos; }

// Half-written files a killed writer left behind (the storage does not clear them).
int CountTemporaries(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += IsTemporary(e.path().filename().string());
    return n;
}

// Watches a storage folder for the writer's temporary files, so the test sees each write's file
// phase as it happens.
class WriteWatch {
public:
    explicit WriteWatch(const std::string& folder) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ok_ = fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_FROM) >= 0;
    }
    ~WriteWatch() { ::close(fd_); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    bool Ok() const { return ok_; }

    enum class Event {
        Started,
        Landed,
        Lost
    };

    // Blocks until a temporary file is created (a write starts putting bytes down) or renamed away
    // (the write landed).
    Event Next() {
        for (;;) {
            if (pending_ == end_) {
                // A watchdog, not a pace: no write of a few hundred KiB takes a minute.
                pollfd p{fd_, POLLIN, 0};
                int ready = ::poll(&p, 1, 60'000);
                if (ready < 0 && errno == EINTR) continue;
                if (ready <= 0) return Event::Lost;
                ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return Event::Lost;
                pending_ = buffer_;
                end_ = buffer_ + n;
            }
            const auto* e = reinterpret_cast<const inotify_event*>(pending_);
            pending_ += sizeof(inotify_event) + e->len;
            if (e->len > 0 && IsTemporary(e->name)) return (e->mask & IN_CREATE) ? Event::Started : Event::Landed;
        }
    }

private:
    int fd_;
    bool ok_ = false;
    alignas(inotify_event) char buffer_[16 * 1024];
    char* pending_ = buffer_;
    char* end_ = buffer_;
};

// Kills a writer that a failed check left running.
struct ReapOnExit {
    pid_t pid;
    ~ReapOnExit() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// Each kill waits until the writer has landed one or two writes, then comes at a random point of
// the next one's file phase, scaled by how long the last one took: a slow build is hit inside its
// writes as often as a fast one. A share of kills comes after the rename, while the folder is
// synced or the next generation is prepared.
TEST(KillMidWriteTest, EveryKillLeavesOldOrNewContent) {
    using Event = WriteWatch::Event;
    pigtest::FreshDataDir data;
    engine::Log::SetEcho(false);
    std::mt19937 rng(2024);  // fixed seed: the same schedule of write counts and phases every run
    std::uniform_int_distribution<int> writesBeforeKill(1, 2);
    std::uniform_real_distribution<double> phase(0.0, 1.5);
    int killsInsideAWrite = 0;
    for (bool asStore : {true, false}) {
        auto root = std::make_shared<FixedDataPath>(data.Root().string());
        const std::string dir = asStore ? "StoreFiles" : "ObjectFiles";
        ObjectStorage storage(dir, root);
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
        const std::string folder = (data.Root() / dir).string();

        for (int i = 0; i < kKills / 2; ++i) {
            const std::string which = "kill " + std::to_string(i) + (asStore ? " (store)" : " (object)");
            WriteWatch watch(folder);
            ASSERT_TRUE(watch.Ok()) << "cannot watch " << folder;
            const int temporariesBefore = CountTemporaries(folder);
            int report[2];
            ASSERT_EQ(::pipe(report), 0);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(report[0]);
                WriteForever(storage, asStore, committed, report[1]);
            }
            ::close(report[1]);
            ReapOnExit reap{child};

            Clock::duration lastFilePhase{};
            Clock::time_point started{};
            for (int landed = 0, wanted = writesBeforeKill(rng); landed < wanted;) {
                Event e = watch.Next();
                ASSERT_NE(e, Event::Lost) << which << ": no write went through a temporary file in " << folder;
                if (e == Event::Started) {
                    started = Clock::now();
                } else {
                    lastFilePhase = Clock::now() - started;
                    ++landed;
                }
            }
            ASSERT_EQ(watch.Next(), Event::Started) << which << ": the next write did not start";
            std::this_thread::sleep_for(phase(rng) * lastFilePhase);
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            reap.pid = 0;
            ASSERT_TRUE(WIFSIGNALED(status)) << which << ": writer ended on its own, status " << status;
            std::int64_t lastSaved = committed;
            while (auto gen = ReadReport(report[0])) lastSaved = *gen;
            ::close(report[0]);
            ASSERT_GT(lastSaved, committed) << which << ": the writer reported no save before the kill";

            // The write under way when the kill came either landed whole or not at all.
            std::int64_t gen = LoadedGeneration(storage, asStore);
            ASSERT_TRUE(gen == lastSaved || gen == lastSaved + 1)
                << which << ": the file holds generation " << gen << " after generation " << lastSaved
                << " was reported saved (-1: a mix of generations)";
            if (CountTemporaries(folder) > temporariesBefore) ++killsInsideAWrite;
            committed = gen;
        }
    }
    engine::Log::SetEcho(true);
    // Guard against a test that passes without testing: kills must land between a temporary file's
    // creation and its rename, the moment a non-atomic write would break the file.
    EXPECT_GT(killsInsideAWrite, kKills / 4);
    RecordProperty("kills_inside_a_write", killsInsideAWrite);
}

}  // namespace
