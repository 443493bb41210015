/*
 * Exercises the static PlayerPrefs store against real files: what survives a save and reload, what
 * happens to damaged or unreadable files, and how failed saves behave. The tests write through the
 * store or plant bytes on disk, open the path again, then check the values, the log lines and the
 * files left behind. A damaged file is moved aside and replaced by the next save, while a file
 * that can't be read or moved aside blocks saving. Since the store and the storage health record
 * are shared by the whole process, each test resets them. The last test calls the decoder
 * directly, without a file.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/StorageHealth.h"
#include "engine/io/StoredFile.h"
#include "engine/io/TempFolder.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

// Each test opens its own file in a fresh folder, so the static store starts empty; the process
// resets forget the storage problems the last test left.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come before Open, so anything recorded while opening belongs to this test.
        ProcessResets::RunAll();
        PlayerPrefs::Open(path);
    }
    void TearDown() override { ProcessResets::RunAll(); }
    /// Drops what is in memory and loads the file again, as a restarted app would.
    void Reload() { PlayerPrefs::Open(path); }

    // Must be declared before path, whose initialiser calls dir.File: members are initialised in
    // declaration order.
    testhelp::TempFolder dir;
    std::string path = dir.File("prefs.json");
};

TEST_F(PreferenceStoreTest, ValuesAndTheirTypesSurviveAReload) {
    // The smallest positive float, which comes back as zero if the stored text loses precision or
    // the reader flushes tiny values.
    const float tiny = std::numeric_limits<float>::denorm_min();
    PlayerPrefs::SetString("text", "quote\" backslash\\ newline\n 日本語 \xF0\x9F\x8E\xA8");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("tiny", tiny);
    PlayerPrefs::SetFloat("whole", 3.0f);  // must come back a float, not an int
    // JSON has no number for infinity or NaN, so these two need another stored form and would be
    // lost if written as plain numbers.
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();

    EXPECT_EQ(PlayerPrefs::GetString("text"), "quote\" backslash\\ newline\n 日本語 \xF0\x9F\x8E\xA8");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), tiny);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -7), -7) << "a float entry must not read as an int";
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so an equality check would fail even on a correct reload.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PreferenceStoreTest, TypeMismatchAndMissingKeysGiveTheDefault) {
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetString("s", "5");
    EXPECT_EQ(PlayerPrefs::GetString("n", "dflt"), "dflt");
    // Even an int that would fit a float exactly is not converted: the stored 5 is ignored and the
    // default 1.5 comes back.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    // Setting with another type replaces the entry and its type.
    PlayerPrefs::SetFloat("n", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("n"), 2.5f);
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that doesn't exist must neither fail nor spoil the save that follows.
    PlayerPrefs::DeleteKey("never-there");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    // Snapshot gives every value as text, so the ints appear as "1" and "3". Comparing the whole
    // map also proves that nothing else was left in the file.
    EXPECT_EQ(PlayerPrefs::Snapshot(), (std::map<std::string, std::string>{{"a", "1"}, {"c", "3"}}));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "DeleteAll reaches the file only on Save";
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreLostOnReload) {
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 2);
    Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("saved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PreferenceStoreTest, DamagedContentIsMovedAsideAndTheStoreStartsEmpty) {
    PlayerPrefs::SetString("name", "painter");
    PlayerPrefs::SetInt("stage", 12);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken from a real save, so the truncated case below is exactly one byte away from a valid
    // file.
    const std::string good = ReadFile(path).value();

    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"truncated by one byte", good.substr(0, good.size() - 1)},
        {"zero bytes", std::string(64, '\0')},
        {"wrong top-level shape", "[1, 2, 3]"},
        {"entries not an object", R"({"format":1,"entries":"x"})"},
        {"no entries", R"({"format":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the count of damaged copies from including those of earlier
        // cases.
        testhelp::TempFolder folder;
        const std::string file = folder.File("prefs.json");
        ASSERT_TRUE(WriteFileAtomically(file, c.bytes));
        // The capture has to exist before Open, because the damage is logged while the file is
        // being loaded.
        LogCapture capture(LogLevel::Debug);
        PlayerPrefs::Open(file);
        EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
        EXPECT_TRUE(capture.Contains("PlayerPrefs"));
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 0);
        // Nothing is destroyed: the damaged bytes are kept beside the new file.
        const std::vector<std::string> copies = testhelp::DamagedCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), c.bytes);
        // The store keeps working and its next save repairs the file.
        PlayerPrefs::SetInt("after", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Opening again drops the values in memory, so the check below can pass only if the
        // repaired file was written and is readable.
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    }
}

TEST_F(PreferenceStoreTest, HostileFilesNeverHangOrAbortAndAreMovedAsideWhenDamaged) {
    PlayerPrefs::SetInt("stars", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(path).value();
    for (const testhelp::HostileFile& f : testhelp::HostileFiles()) {
        // Some hostile files can't be set up in every environment, so those are skipped rather
        // than failed.
        if (!testhelp::Runnable(f)) continue;
        SCOPED_TRACE(f.name);
        // A case that can't be read ends with a refused save. Resetting here keeps its recorded
        // problems out of the next case.
        ProcessResets::RunAll();
        testhelp::TempFolder folder;
        const std::string file = folder.File("prefs.json");
        f.make(file, good);
        LogCapture capture(LogLevel::Debug);
        PlayerPrefs::Open(file);
        EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
        // Damaged content may be replaced once a copy is kept. Content that merely can't be read
        // might still be good, so it must stay in place and block saving.
        if (f.damaged) {
            EXPECT_EQ(testhelp::DamagedCopies(file).size(), 1u);
            EXPECT_GE(capture.CountAtLeast(LogLevel::Warning), 1);
            PlayerPrefs::SetInt("after", 2);
            EXPECT_TRUE(PlayerPrefs::Save());
            PlayerPrefs::Open(file);
            EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
        } else {
            // Unreadable now: left as it is, and this run must not write over it.
            EXPECT_TRUE(testhelp::DamagedCopies(file).empty());
            PlayerPrefs::SetInt("after", 2);
            EXPECT_FALSE(PlayerPrefs::Save());
            // The file must be readable again before its bytes can be compared with the original.
            std::filesystem::permissions(file, std::filesystem::perms::owner_read);
            EXPECT_EQ(ReadFile(file), good);
        }
    }
}

TEST_F(PreferenceStoreTest, DamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
    ASSERT_TRUE(WriteFileAtomically(path, "{\"format\": 1, \"entr"));
    // Every name a moved-aside copy could take in the next seconds is taken already.
    const auto now = std::chrono::system_clock::now();
    // Blocks the names for six start times one second apart: the plain name plus suffixes -2 to
    // -99, 594 files in all. The reload must happen within that window, since a later time would
    // give a free name.
    for (int s = 0; s < 6; ++s) {
        const std::string base = DamagedName(path, now + std::chrono::seconds(s));
        // The unnamed stream creates the file and closes it at the end of the statement, so the
        // loops don't use up file handles.
        std::ofstream(base) << "earlier";
        for (int n = 2; n < 100; ++n) std::ofstream(base + "-" + std::to_string(n)) << "earlier";
    }
    LogCapture capture(LogLevel::Debug);
    Reload();
    EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
    PlayerPrefs::SetInt("after", 1);
    // With no copy kept, saving would destroy the only damaged bytes, so the store has to refuse.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(path), "{\"format\": 1, \"entr");
}

// Root reads any file, so "cannot be read now" is made by running out of file handles.
TEST_F(PreferenceStoreTest, UnreadableFileIsLeftUntouchedAndNeverOverwrittenThatRun) {
    PlayerPrefs::SetInt("stars", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(path).value();
    // The handle limit and the store's refusal to save stay in the child, so the parent can still
    // open files and check the result.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture capture(LogLevel::Debug);
        struct rlimit lim {
            32, 32
        };
        ::setrlimit(RLIMIT_NOFILE, &lim);
        std::vector<int> filler;
        // Opens handles until the limit of 32 is reached and open fails. The store then can't get
        // one for its file, whatever the user's permissions.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) filler.push_back(fd);
        PlayerPrefs::Open(path);
        // Handles are freed before saving, so a failed save shows a lasting refusal rather than a
        // continuing shortage.
        for (int fd : filler) ::close(fd);
        // Each check sets its own bit, since failed expectations in the child wouldn't reach the
        // parent. An exit status of 5, for example, means the snapshot wasn't empty (1) and no
        // write failure was recorded (4). Leaving through _exit skips destructors, so the child
        // doesn't remove the folder the parent still needs.
        int failures = 0;
        if (!PlayerPrefs::Snapshot().empty()) failures |= 1;
        PlayerPrefs::SetInt("stars", 0);
        // The second Save runs only if the first was refused. Both must be refused for the error
        // count below to show that the refusal is logged just once.
        if (PlayerPrefs::Save() || PlayerPrefs::Save()) failures |= 2;  // handles are back: still refused
        if (!StorageHealth::WritesFailing()) failures |= 4;
        if (capture.CountAtLeast(LogLevel::Error) != 2) failures |= 8;  // the read once, the refusal once
        if (!testhelp::DamagedCopies(path).empty()) failures |= 16;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failure bits " << WEXITSTATUS(status);
    EXPECT_EQ(ReadFile(path), good);
}

TEST_F(PreferenceStoreTest, TamperedEntriesAreDroppedOthersKept) {
    // Ten entries, of which only "ok" and "fine-float" are valid. The value 18446744073709551615
    // is 2^64 - 1, which turns into -1 when forced into a signed 64-bit integer, and 1e300 is far
    // above the largest float, about 3.4e38.
    ASSERT_TRUE(WriteFileAtomically(path, R"({"format":1,"entries":{
        "ok": {"type":"int","value":3},
        "int-as-text": {"type":"int","value":"3"},
        "int-too-big": {"type":"int","value":99999999999},
        "int-too-small": {"type":"int","value":-99999999999},
        "int-wraps-if-read-signed": {"type":"int","value":18446744073709551615},
        "float-beyond-range": {"type":"float","value":1e300},
        "unknown-type": {"type":"bool","value":true},
        "no-value": {"type":"string"},
        "not-an-object": 5,
        "fine-float": {"type":"float","value":0.25}
    }})"));
    LogCapture capture(LogLevel::Debug);
    Reload();
    EXPECT_EQ(PlayerPrefs::Snapshot(), (std::map<std::string, std::string>{{"fine-float", "0.25"}, {"ok", "3"}}));
    EXPECT_TRUE(capture.Contains("dropped 8"));
}

TEST_F(PreferenceStoreTest, MissingFileIsAQuietFirstRun) {
    LogCapture capture(LogLevel::Debug);
    PlayerPrefs::Open(dir.File("never-written.json"));
    EXPECT_TRUE(PlayerPrefs::Snapshot().empty());
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreTest, FailedSavesKeepMemoryAreLoggedOnceAndRetried) {
    // A regular file stands where the path needs a folder, so saving beneath it fails even for
    // root.
    const std::string blocker = dir.File("file-not-folder");
    ASSERT_TRUE(WriteFileAtomically(blocker, "x"));
    const std::string file = blocker + "/prefs.json";
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("kept", 4);
    // Created after Open, so the error count covers the two saves and not the loading.
    LogCapture capture(LogLevel::Debug);
    EXPECT_FALSE(PlayerPrefs::Save());
    // Changing the value between the failures shows that the later retry writes the latest state,
    // 5, and not the 4 of the first attempt.
    PlayerPrefs::SetInt("kept", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 1) << "one line for a failure that lasts";
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
    EXPECT_TRUE(StorageHealth::WritesFailing());
    EXPECT_EQ(StorageHealth::FailingPaths(), std::vector<std::string>{file});

    // The folder comes back: the next save writes what memory kept.
    std::filesystem::remove(blocker);
    // Nothing exists at the blocker's path now, so this save also has to create the folder.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(StorageHealth::WritesFailing());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
}

// The entries the loader keeps, and the keys of the ones it drops: the save inspector shows the
// same, through the same decoding.
TEST(PreferenceFileDecode, KeepsWellFormedEntriesAndNamesTheRest) {
    struct Case {
        const char* entry;
        const char* shown;  // nullptr: dropped
    };
    // The int cases sit on the range's edge: -2147483648 is the lowest int and is kept, while
    // 2147483648 is one above the highest and is dropped. A fraction is dropped too, not rounded.
    // A float may be text only for special values such as "-inf".
    const std::vector<Case> cases = {
        {R"({"type":"int","value":-2147483648})", "-2147483648"},
        {R"({"type":"int","value":2147483648})", nullptr},
        {R"({"type":"int","value":18446744073709551615})", nullptr},  // must not wrap to -1
        {R"({"type":"int","value":1.5})", nullptr},
        {R"({"type":"float","value":0.25})", "0.25"},
        {R"({"type":"float","value":"-inf"})", "-inf"},
        {R"({"type":"float","value":"lots"})", nullptr},
        {R"({"type":"string","value":"hi"})", "hi"},
        {R"({"type":"string","value":3})", nullptr},
        {R"({"value":3})", nullptr},
        {R"([1,2])", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Wraps the entry in a valid file under the key "k". A bad entry costs only itself: the
        // outcome stays Ok and its key is listed as dropped.
        const PreferenceDecode d = DecodePreferences(std::string(R"({"format":1,"entries":{"k":)") + c.entry + "}}");
        ASSERT_EQ(d.outcome, PreferenceDecode::Outcome::Ok) << d.reason;
        if (c.shown) {
            EXPECT_EQ(PreferenceText(d.entries.at("k")), c.shown);
            EXPECT_TRUE(d.droppedKeys.empty());
        } else {
            EXPECT_TRUE(d.entries.empty());
            EXPECT_EQ(d.droppedKeys, std::vector<std::string>{"k"});
        }
    }
    // Here the file as a whole is unusable, either because it isn't valid JSON or because its
    // shape is wrong, so the outcome is Damaged and a reason is given.
    for (const char* notPrefs : {R"({"entries":[]})", "[]", "{", "\x01\xff"}) {
        const PreferenceDecode d = DecodePreferences(notPrefs);
        EXPECT_EQ(d.outcome, PreferenceDecode::Outcome::Damaged) << notPrefs;
        EXPECT_FALSE(d.reason.empty());
    }
}

}  // namespace
}  // namespace engine
