/*
 * Checks that a file write replaces the target whole or leaves the old content, and that temporary
 * files abandoned by earlier runs are cleared without harming live ones. The write tests compare
 * content through ReadFile and count folder entries to catch leftovers. The cleanup tests plant
 * files under chosen names, set their times back, and then call the cleanup twice: before the data
 * folder lock is taken, when nothing may go, and after it, when matching names older than the lock
 * file must go.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts direct children, folders included, without descending into them.
int CountEntries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFileWrite, ReplacesContentAndLeavesNoTemporaryFiles) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("data.bin");
    // The explicit length keeps the embedded zero byte; built from the literal alone, the string
    // would end after "a".
    std::string binary("a\0b\xff\n", 5);
    const std::string big(3 * 1024 * 1024, 'x');  // larger than one write() on most systems

    // The order matters: each content goes over the previous one, so the empty string after 3 MB
    // shows that no tail of a longer file survives.
    for (const std::string& content : {std::string("first"), binary, big, std::string()}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, content, &error)) << error;
        EXPECT_EQ(ReadFile(path), content);
        // The one entry allowed is the target itself.
        EXPECT_EQ(CountEntries(dir.path()), 1) << "a temporary file was left behind";
    }
}

TEST(AtomicFileWrite, CreatesMissingParentFolders) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("a/b/c/file.json");
    ASSERT_TRUE(WriteFileAtomically(path, "{}"));
    EXPECT_EQ(ReadFile(path), "{}");
}

TEST(AtomicFileWrite, FailureKeepsOldContentAndExplains) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("keep.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    // The target name is taken by a non-empty folder: rename must fail.
    const std::string blocked = dir.File("blocked");
    // The inner folder makes the target non-empty; a rename cannot replace a folder that has
    // content.
    fs::create_directories(fs::path(blocked) / "inside");

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(blocked, "new", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), "old");
    // The two entries are keep.txt and the blocked folder.
    EXPECT_EQ(CountEntries(dir.path()), 2) << "the failed attempt left its temporary file";

    // A parent that is a regular file cannot become a folder.
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(path + "/child", "x", &error));
    EXPECT_FALSE(error.empty());
    // An empty path must come back as an ordinary failure too.
    EXPECT_FALSE(WriteFileAtomically("", "x", &error));
}

// Sets a file's modification time relative to now, so "older than the lock" needs no sleeping.
void Age(const std::string& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST(AtomicFileStaleTemporaries, RemovesOnlyThisFilesLeftoversOlderThanTheLock) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("prefs.json");
    ASSERT_TRUE(WriteFileAtomically(path, "keep"));
    // A leftover is named after its target, then ".tmp." and exactly six letters or digits, in
    // either case.
    const std::vector<std::string> stale = {"prefs.json.tmp.abc123", "prefs.json.tmp.ZZZZZZ"};
    // Each of these misses the pattern in one way: the target itself, another file's leftover, an
    // eight-character suffix, an empty suffix, and a different extension.
    const std::vector<std::string> kept = {"prefs.json", "other.json.tmp.abc123", "prefs.json.tmp.toolong1",
                                           "prefs.json.tmp.", "prefs.json.bak"};
    for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically(dir.File(name), "half"));
    for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically(dir.File(name), "keep"));
    // Ageing comes after the writes, because writing a file sets its time to now.
    for (const auto& name : stale) Age(dir.File(name), std::chrono::seconds(60));
    // The kept files are aged as well, so their names alone must save them, not their youth.
    for (const auto& name : kept) Age(dir.File(name), std::chrono::seconds(60));

    RemoveStaleTemporaryFiles(path);  // not the folder's owner yet: touches nothing
    for (const auto& name : stale) EXPECT_TRUE(fs::exists(dir.File(name))) << name;

    // The lock file is made now, a minute after the stale files' set times, and its own time
    // becomes the age limit for the cleanup.
    DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(dir.path().string()), DataFolderLock::Result::Acquired);
    // The suffix has six valid characters, so this name does match the pattern and nothing but its
    // age protects it.
    const std::string live = dir.File("prefs.json.tmp.LIVE01");  // a writer of this process, after the lock
    ASSERT_TRUE(WriteFileAtomically(live, "writing"));
    // The time is set one second past the lock file's, so the result does not hang on the file
    // system's clock resolution.
    fs::last_write_time(live, fs::last_write_time(dir.File(DataFolderLock::FileName)) + std::chrono::seconds(1));

    RemoveStaleTemporaryFiles(path);

    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
    EXPECT_TRUE(fs::exists(live)) << "a live writer's temporary file was removed";
}

// A folder of many stored files (an object storage) is cleared of every file's leftovers at once,
// under the same owner and age rule.
TEST(AtomicFileStaleTemporaries, FolderWideRemovesEveryFilesLeftoversOlderThanTheLock) {
    testhelp::TempFolder dir;
    // The folder does not exist yet; the first write below creates it as a missing parent.
    const fs::path folder = dir.path() / "ObjectStorage";
    const std::vector<std::string> stale = {"Progress.tmp.abc123", "Vellum.Storages.Record.tmp.ZZ9zz9", "a.tmp.000000"};
    // Besides wrong suffix lengths, this covers a dash among the six characters and a name with
    // nothing before ".tmp.", which belongs to no stored file.
    const std::vector<std::string> kept = {"Progress",
                                           "Progress.damaged-20260101T000000Z",
                                           "Progress.tmp.toolong1",
                                           "Progress.tmp.ab-123",
                                           ".tmp.abc123",
                                           "Progress.tmp."};
    for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically((folder / name).string(), "half"));
    for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically((folder / name).string(), "keep"));
    for (const auto& name : stale) Age((folder / name).string(), std::chrono::seconds(60));
    for (const auto& name : kept) Age((folder / name).string(), std::chrono::seconds(60));

    RemoveStaleTemporaryFilesIn(folder.string());  // not the owner: touches nothing
    for (const auto& name : stale) EXPECT_TRUE(fs::exists(folder / name)) << name;

    DataFolderLock lock;
    // The lock is taken on the parent of the cleaned folder, so ownership must reach down into
    // subfolders.
    ASSERT_EQ(lock.Acquire(dir.path().string()), DataFolderLock::Result::Acquired);
    const fs::path live = folder / "Other.tmp.LIVE01";
    ASSERT_TRUE(WriteFileAtomically(live.string(), "writing"));
    fs::last_write_time(live, fs::last_write_time(dir.File(DataFolderLock::FileName)) + std::chrono::seconds(1));

    RemoveStaleTemporaryFilesIn(folder.string());

    for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(live)) << "a live writer's temporary file was removed";
}

TEST(AtomicFileWrite, FollowsTheUmask) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("mode.json");
    ASSERT_TRUE(WriteFileAtomically(path, "x"));
    // umask can be read only by setting it, so the old value is fetched with a throwaway 0 and put
    // back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this expects 0644. A temporary file's private 0600 carried over by the
    // rename would fail here.
    EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()) & 0777, 0666 & ~mask);
}

// A folder exists but is no regular file, so it must read as nothing, just like an absent path.
TEST(AtomicFileRead, MissingOrNonRegularGivesNothing) {
    testhelp::TempFolder dir;
    EXPECT_EQ(ReadFile(dir.File("absent")), std::nullopt);
    EXPECT_EQ(ReadFile(dir.path().string()), std::nullopt);
}

}  // namespace
}  // namespace engine
