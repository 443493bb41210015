#include "engine/io/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int CountEntries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFileWrite, ReplacesContentAndLeavesNoTemporaryFiles) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("data.bin");
    std::string binary("a\0b\xff\n", 5);
    const std::string big(3 * 1024 * 1024, 'x');  // larger than one write() on most systems

    for (const std::string& content : {std::string("first"), binary, big, std::string()}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, content, &error)) << error;
        EXPECT_EQ(ReadFile(path), content);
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
    fs::create_directories(fs::path(blocked) / "inside");

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(blocked, "new", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(CountEntries(dir.path()), 2) << "the failed attempt left its temporary file";

    // A parent that is a regular file cannot become a folder.
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(path + "/child", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteFileAtomically("", "x", &error));
}

TEST(AtomicFileStaleTemporaries, RemovesOnlyThisFilesLeftovers) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("prefs.json");
    ASSERT_TRUE(WriteFileAtomically(path, "keep"));
    const std::vector<std::string> stale = {"prefs.json.tmp.abc123", "prefs.json.tmp.ZZZZZZ"};
    const std::vector<std::string> kept = {"prefs.json", "other.json.tmp.abc123", "prefs.json.tmp.toolong1",
                                           "prefs.json.tmp.", "prefs.json.bak"};
    for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically(dir.File(name), "half"));
    for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically(dir.File(name), "keep"));

    RemoveStaleTemporaryFiles(path);

    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
}

TEST(AtomicFileRead, MissingOrNonRegularGivesNothing) {
    testhelp::TempFolder dir;
    EXPECT_EQ(ReadFile(dir.File("absent")), std::nullopt);
    EXPECT_EQ(ReadFile(dir.path().string()), std::nullopt);
}

}  // namespace
}  // namespace engine
