/*
 * Checks that a data folder has one owning process at a time, that ownership covers paths inside
 * the folder but not its parent, and that it ends with the lock object. A forked child plays the
 * rival and hands its result back as an exit code.
 */
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/DataFolderLock.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

// flock is per open file description, so another process is the honest second instance.
DataFolderLock::Result AcquireInChild(const std::string& folder) {
    pid_t pid = ::fork();
    if (pid == 0) {
        DataFolderLock other;
        // _exit ends the child without running the test framework's exit handlers or flushing
        // copied buffers. The enum value travels in the exit status, which keeps just eight bits.
        _exit(static_cast<int>(other.Acquire(folder)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return static_cast<DataFolderLock::Result>(WEXITSTATUS(status));
}

TEST(DataFolderLock, OneOwnerAtATime) {
    testhelp::TempFolder dir;
    const std::string folder = dir.path().string();
    {
        DataFolderLock lock;
        ASSERT_EQ(lock.Acquire(folder), DataFolderLock::Result::Acquired);
        EXPECT_EQ(AcquireInChild(folder), DataFolderLock::Result::HeldByOther);
        // The path need not exist: nothing created ObjectStorage here.
        EXPECT_TRUE(DataFolderLock::HeldSince(dir.File("ObjectStorage/x")).has_value());
        EXPECT_FALSE(DataFolderLock::HeldSince(dir.path().parent_path().string()).has_value());
    }
    EXPECT_FALSE(DataFolderLock::HeldSince(folder).has_value());
    EXPECT_EQ(AcquireInChild(folder), DataFolderLock::Result::Acquired) << "the lock outlived its owner";
}

TEST(DataFolderLock, MissingFolderFailsWithAReason) {
    testhelp::TempFolder dir;
    DataFolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(dir.File("absent"), &error), DataFolderLock::Result::Failed);
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace engine
