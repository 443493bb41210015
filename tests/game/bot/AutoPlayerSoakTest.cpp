#include <fstream>
#include <iostream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "BotFixture.h"
#include "engine/core/Log.h"

namespace {

// Resident set size of this process from /proc/self/statm, bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class AutoPlayerSoak : public BotFixture {
protected:
    // Captures from before the first scene frame to the end of the run.
    engine::LogCapture log{engine::LogLevel::Warning};
};

// Three hundred levels in one process: the pictures come round ten times, scenes load and unload
// three hundred times, and neither memory nor the log may show it.
TEST_F(AutoPlayerSoak, ThreeHundredLevelsKeepMemoryFlatAndTheLogClean) {
    long afterTwenty = 0;
    bot.onLevelFinished = [&](const AutoPlayer::LevelResult& r) {
        results.push_back(r);
        if (results.size() == 20) afterTwenty = ResidentBytes();
    };
    ASSERT_TRUE(Play(300, 300 * 6000)) << results.size() << " levels finished";
    const long afterThreeHundred = ResidentBytes();
    std::cout << "resident after level 20: " << afterTwenty / 1024
              << " KB, after level 300: " << afterThreeHundred / 1024 << " KB\n";
#if defined(__SANITIZE_ADDRESS__)
    // ASan holds freed blocks in its quarantine (up to 256 MB) before reusing them, so resident
    // memory grows without a leak; LeakSanitizer checks for real leaks when the process ends.
#else
    EXPECT_LT(afterThreeHundred - afterTwenty, 10L * 1024 * 1024);
#endif
    int failed = 0;
    for (const auto& r : results) failed += r.stars < 2;
    EXPECT_EQ(failed, 0);
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << "logged: " << line.text;
}

}  // namespace
