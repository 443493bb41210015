// Whatever stands where a store file should be, a storage never destroys what may be good data: a
// damaged file is moved aside before defaults are used, and one that cannot be read now is left as
// it is and not written over for the rest of the run.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/HostileFiles.h"
#include "vellum/stage_system/ScoreSet.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/ObjectStorage.h"

namespace {

namespace fs = std::filesystem;
using engine::testhelp::DamagedCopies;
using engine::testhelp::HostileFile;
using engine::testhelp::HostileFiles;
using engine::testhelp::Runnable;
using Vellum::StageSystem::ScoreSet;
using Vellum::Storages::FixedDataPath;
using Vellum::Storages::KeyValueStoreRepository;
using Vellum::Storages::ObjectStorage;

// The two kinds of object-storage file: a key-value store and a plain serialised object.
constexpr const char* kStoreKey = "Progress";
constexpr const char* kRecordKey = "Record";

// A forked child reports through its exit code: 0, or the 1-based number of its first failed check.
int FirstFailure(std::initializer_list<bool> checks) {
    int n = 1;
    for (bool ok : checks) {
        if (!ok) return n;
        ++n;
    }
    return 0;
}

class UnreadableFilesTest : public testing::Test {
protected:
    pigtest::FreshDataDir data;
    engine::LogCapture log{engine::LogLevel::Debug};
    std::shared_ptr<FixedDataPath> root = std::make_shared<FixedDataPath>(data.Root().string());

    /// Writes the good files of a run that reached stage 10 into dir; returns their contents.
    std::pair<std::string, std::string> WriteGoodFiles(const std::string& dir) {
        ObjectStorage storage(dir, root);
        KeyValueStoreRepository repo(storage);
        repo.Get(kStoreKey).Set("highestClearedStage", 10);
        ScoreSet record;
        record.clearCount = 10;
        storage.Save(kRecordKey, record);
        return {pigtest::FreshDataDir::Read(storage.GetPath(kStoreKey)),
                pigtest::FreshDataDir::Read(storage.GetPath(kRecordKey))};
    }

    /// What a new run reads from dir: the stage and the record's clear count (-1 when absent).
    std::pair<int, int> ReadBack(const std::string& dir) {
        ObjectStorage storage(dir, root);
        KeyValueStoreRepository repo(storage);
        auto record = storage.Load<ScoreSet>(kRecordKey);
        return {repo.Get(kStoreKey).GetInt("highestClearedStage", -1), record ? record->clearCount : -1};
    }
};

TEST_F(UnreadableFilesTest, HostileFilesAreMovedAsideOrLeftAloneNeverOverwritten) {
    int row = 0;
    for (const HostileFile& f : HostileFiles()) {
        ++row;
        if (!Runnable(f)) continue;
        SCOPED_TRACE(f.name);
        const std::string dir = "HostileRow" + std::to_string(row);
        const auto [goodStore, goodRecord] = WriteGoodFiles(dir);
        const std::string storePath = (data.Root() / dir / kStoreKey).string();
        const std::string recordPath = (data.Root() / dir / kRecordKey).string();
        for (const auto& [path, good] : {std::pair{storePath, goodStore}, std::pair{recordPath, goodRecord}}) {
            fs::remove(path);
            f.make(path, good);
        }
        log.Clear();

        {  // a new run: both loads give defaults, then the player reaches stage 2
            ObjectStorage storage(dir, root);
            KeyValueStoreRepository repo(storage);
            auto& store = repo.Get(kStoreKey);
            EXPECT_EQ(store.GetInt("highestClearedStage", -1), -1);
            EXPECT_FALSE(storage.Load<ScoreSet>(kRecordKey));
            store.Set("highestClearedStage", 2);
            ScoreSet record;
            record.clearCount = 2;
            storage.Save(kRecordKey, record);
            EXPECT_EQ(store.GetInt("highestClearedStage", -1), 2) << "the run goes on in memory";
        }

        if (f.damaged) {
            EXPECT_EQ(DamagedCopies(storePath).size(), 1u) << "the damaged store file was not kept";
            EXPECT_EQ(DamagedCopies(recordPath).size(), 1u) << "the damaged record file was not kept";
            EXPECT_TRUE(log.Contains("Fail to parse json for key:Progress ("));
            EXPECT_TRUE(log.Contains("Fail to parse json for key:Record ("));
            EXPECT_EQ(ReadBack(dir), std::pair(2, 2)) << "a fresh file replaces the damaged one";
        } else {
            for (const auto& path : {storePath, recordPath})
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(pigtest::FreshDataDir::Read(storePath), goodStore)
                << "the unreadable store file was written over";
            EXPECT_EQ(pigtest::FreshDataDir::Read(recordPath), goodRecord)
                << "the unreadable record file was written over";
            EXPECT_TRUE(DamagedCopies(storePath).empty());
            EXPECT_TRUE(DamagedCopies(recordPath).empty());
            EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 2) << "one line per unreadable file";
            EXPECT_EQ(ReadBack(dir), std::pair(10, 10));
        }
    }
}

// The measured loss: a run started with no file handles left read the store as empty and saved
// stage 2 over stage 10. Root reads any file, so running out of handles is how this shows for root.
TEST_F(UnreadableFilesTest, NoFileHandlesLeftKeepsTheStoreFileAsItIs) {
    const std::string dir = "HandlesGone";
    const auto [goodStore, goodRecord] = WriteGoodFiles(dir);

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ObjectStorage storage(dir, root);
        engine::LogCapture childLog(engine::LogLevel::Debug);
        struct rlimit lim {
            32, 32
        };
        ::setrlimit(RLIMIT_NOFILE, &lim);
        std::vector<int> hogs;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) hogs.push_back(fd);
        KeyValueStoreRepository repo(storage);
        auto& store = repo.Get(kStoreKey);
        const bool readDefault = store.GetInt("highestClearedStage", -1) == -1 && !storage.Load<ScoreSet>(kRecordKey);
        for (int fd : hogs) ::close(fd);  // handles are back, but this run must still not write

        store.Set("highestClearedStage", 2);
        ScoreSet record;
        record.clearCount = 2;
        storage.Save(kRecordKey, record);
        const bool refused = store.IsDirty();
        const bool inMemory = store.GetInt("highestClearedStage", -1) == 2;
        const bool loggedOncePerFile = childLog.CountAtLeast(engine::LogLevel::Error) == 2;
        ::_exit(FirstFailure({readDefault, refused, inMemory, loggedOncePerFile}));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const char* failures[] = {"", "the loads did not give defaults", "the storage would write over the file",
                              "the change did not stay in memory", "not one error line per file"};
    ASSERT_LT(WEXITSTATUS(status), 5);
    EXPECT_EQ(WEXITSTATUS(status), 0) << failures[WEXITSTATUS(status)];

    EXPECT_EQ(pigtest::FreshDataDir::Read(data.Root() / dir / kStoreKey), goodStore);
    EXPECT_EQ(pigtest::FreshDataDir::Read(data.Root() / dir / kRecordKey), goodRecord);
    EXPECT_TRUE(DamagedCopies((data.Root() / dir / kStoreKey).string()).empty());
    EXPECT_EQ(ReadBack(dir), std::pair(10, 10));
}

}  // namespace
