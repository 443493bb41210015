/*
 * Checks how reading a stored file sorts trouble into missing, damaged or unavailable, and how
 * damaged files are moved aside without overwriting earlier copies. The read tests run the shared
 * table of hostile files plus two cases of their own, and the move test fixes the clock so that
 * the names can be compared exactly. The difference matters to callers: a damaged file may be
 * moved away, whereas an unavailable one may still be good.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/HostileFiles.h"
#include "engine/io/StoredFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(StoredFileRead, HostileFilesNeverHangOrAllocateAndSayWhatTheyAre) {
    testhelp::TempFolder dir;
    EXPECT_EQ(ReadStoredFile(dir.File("absent")).outcome, StoredReadOutcome::Missing);
    for (const testhelp::HostileFile& f : testhelp::HostileFiles()) {
        if (!testhelp::Runnable(f)) continue;
        SCOPED_TRACE(f.name);
        const std::string path = dir.File(std::string("store-") + f.name);
        f.make(path, "{\"good\": 1}");
        StoredRead r = ReadStoredFile(path);
        EXPECT_EQ(r.outcome, f.readOutcome) << r.reason;
        if (!r.Ok()) {
            // A failed read must not hand over partial content.
            EXPECT_TRUE(r.bytes.empty());
        }
    }
}

// Root reads any file, so "cannot open now" is shown by running out of file handles.
TEST(StoredFileRead, NoFileHandlesLeftIsUnavailableNotDamaged) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("good.json");
    std::ofstream(path) << "{}";
    // A child process is used because the lowered limit and the exhausted handles would otherwise
    // spoil the rest of the test run.
    pid_t pid = ::fork();
    if (pid == 0) {
        struct rlimit lim {
            16, 16
        };
        ::setrlimit(RLIMIT_NOFILE, &lim);
        // Opens handles until the limit of 16 stops it, and leaks them on purpose so that the read
        // below finds none free.
        while (::open("/dev/null", O_RDONLY) >= 0) {}
        _exit(ReadStoredFile(path).outcome == StoredReadOutcome::Unavailable ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(StoredFileRead, ParentThatIsAFileMeansMissing) {
    testhelp::TempFolder dir;
    std::ofstream(dir.File("data")) << "not a folder";
    EXPECT_EQ(ReadStoredFile(dir.File("data/prefs.json")).outcome, StoredReadOutcome::Missing);
}

TEST(StoredFileMoveAside, KeepsEveryDamagedCopyUnderAUtcName) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("prefs.json");
    // 17:00 on 23 December 2026, which becomes 20261223T170000Z in the name.
    const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{17};
    EXPECT_EQ(DamagedName(path, when), path + ".damaged-20261223T170000Z");

    std::ofstream(path) << "first";
    EXPECT_EQ(MoveAsideDamaged(path, when), path + ".damaged-20261223T170000Z");
    // The same moment is used again to force a name clash, which must be settled with "-2" and not
    // by replacing the first copy.
    std::ofstream(path) << "second";
    EXPECT_EQ(MoveAsideDamaged(path, when), path + ".damaged-20261223T170000Z-2");
    EXPECT_FALSE(fs::exists(path));
    std::ifstream first(path + ".damaged-20261223T170000Z");
    std::string text;
    first >> text;
    EXPECT_EQ(text, "first");

    // With nothing to move, the returned name is empty.
    EXPECT_EQ(MoveAsideDamaged(dir.File("absent")), "");

    // The inspector tells these copies from stored objects by their names alone.
    for (const std::string& copy : testhelp::DamagedCopies(path)) EXPECT_TRUE(IsDamagedCopyName(copy)) << copy;
    // These lack a full time stamp after ".damaged-" or lack that marker altogether.
    for (const char* other : {"prefs.json", "x.damaged-", "x.damaged-2026", "x.tmp.abc123"})
        EXPECT_FALSE(IsDamagedCopyName(other)) << other;
}

}  // namespace
}  // namespace engine
