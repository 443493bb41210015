// Resident memory of the game over a 30-level autoplay, run as a person would run it: within its
// bounds at its peak, and flat from level to level once the first levels have loaded what every
// level uses. Without drawing, and with a screenshot of every result screen.
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "engine/io/TempFolder.h"

namespace {

using namespace std::chrono_literals;

struct AutoplayRun {
    std::vector<double> residentAfterLevel;  // MB, one per finished level
    double peak = 0.0;                       // MB
};

AutoplayRun Autoplay(std::vector<std::string> extra) {
    engine::testhelp::TempFolder data;
    std::vector<std::string> args = {"--autoplay", "30", "--data-dir", data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    apptest::GameProcess game(args);
    EXPECT_EQ(game.Wait(500s), 0) << game.Stderr();
    AutoplayRun run;
    const std::regex level(R"(^level .* resident ([0-9.]+) MB$)"), summary(R"(peak resident memory ([0-9.]+) MB)");
    for (const std::string& line : apptest::Lines(game.Stdout())) {
        std::smatch m;
        if (std::regex_search(line, m, level)) run.residentAfterLevel.push_back(std::stod(m[1]));
        if (std::regex_search(line, m, summary)) run.peak = std::stod(m[1]);
    }
    return run;
}

TEST(AutoplayMemory, StaysWithinItsBoundsAndFlatOverThirtyLevels) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory and quarantine are not the game's";
#endif
    engine::testhelp::TempFolder shots;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        double peakMb;
    } cases[] = {
        {"without drawing", {}, 70.0},
        {"with a screenshot per level", {"--screenshot-dir", shots.path().string()}, 120.0},
    };
    for (const Case& c : cases) {
        const AutoplayRun run = Autoplay(c.args);
        ASSERT_EQ(run.residentAfterLevel.size(), 30u) << c.what;
        EXPECT_GT(run.peak, 0.0) << c.what;
        EXPECT_LE(run.peak, c.peakMb) << c.what;
        // From level 10 on nothing may pile up: the last twenty levels add at most 6 MB.
        for (std::size_t i = 10; i < 30; ++i)
            EXPECT_LE(run.residentAfterLevel[i] - run.residentAfterLevel[9], 6.0)
                << c.what << ": level " << i + 1 << " holds " << run.residentAfterLevel[i] << " MB";
    }
}

}  // namespace
