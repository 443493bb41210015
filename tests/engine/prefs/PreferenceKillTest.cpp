// A writer killed with SIGKILL at any moment of a save must leave the old or the new file.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/TempFolder.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFillerBytes = 256 * 1024;  // large enough that a save takes a while

// The value written by generation n; two keys so a reader can tell that both come from one save.
std::string ValueOf(int n) {
    return "gen:" + std::to_string(n) + ":" + std::string(kFillerBytes, static_cast<char>('a' + n % 26)) + ":end";
}

// Tells the parent through readyFd once loading is done, so the kill lands among the saves.
[[noreturn]] void WriteForever(const std::string& path, int readyFd) {
    PlayerPrefs::Open(path);
    const char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) ::_exit(4);
    for (int n = PlayerPrefs::GetInt("generation") + 1;; ++n) {
        PlayerPrefs::SetInt("generation", n);
        PlayerPrefs::SetString("payload", ValueOf(n));
        if (!PlayerPrefs::Save()) ::_exit(3);
    }
}

int CountTemporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    }
    return n;
}

TEST(PreferenceStoreKill, KilledWriterLeavesOldOrNewValueNeverABrokenFile) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("prefs.json");
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("generation", 0);
    PlayerPrefs::SetString("payload", ValueOf(0));
    ASSERT_TRUE(PlayerPrefs::Save());

    // Kill moments spread over about three saves, whatever the build's speed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 rng(20240611);  // fixed seed: the same kill schedule every run
    std::uniform_int_distribution<long long> delayMicros(0, 3 * saveMicros + 200);
    constexpr int kKills = 120;
    int lastGeneration = 0;
    int killsThatAdvanced = 0;
    int killsMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteForever(path, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own, status " << status;

        if (CountTemporaries(dir.path()) > 0) ++killsMidSave;
        // The next game to own the folder: its lock must be stamped on a later file-time tick
        // than the dead writer's last write (coarse timestamps tick every few milliseconds).
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        DataFolderLock owner;
        ASSERT_EQ(owner.Acquire(dir.path().string()), DataFolderLock::Result::Acquired);
        LogCapture capture(LogLevel::Debug);
        PlayerPrefs::Open(path);
        ASSERT_EQ(capture.CountAtLeast(LogLevel::Warning), 0) << "kill " << kill << " broke the file";
        const int generation = PlayerPrefs::GetInt("generation", -1);
        ASSERT_GE(generation, lastGeneration) << "kill " << kill << " went back in time";
        ASSERT_TRUE(PlayerPrefs::GetString("payload") == ValueOf(generation))
            << "kill " << kill << ": payload does not belong to generation " << generation;
        if (generation > lastGeneration) ++killsThatAdvanced;
        lastGeneration = generation;
        EXPECT_EQ(CountTemporaries(dir.path()), 0) << "opening the store clears dead writers' leftovers";
    }
    // Guard against a test that passes without testing: kills must land both between and inside saves.
    EXPECT_GT(killsThatAdvanced, 0);
    EXPECT_GT(killsMidSave, 0);
    RecordProperty("kills_mid_save", killsMidSave);
    RecordProperty("final_generation", lastGeneration);
}

}  // namespace
}  // namespace engine
