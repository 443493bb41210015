#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "engine/image/Sprite.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"
#include "game/picture/StageList.h"
#include "game/scene/MainScene.h"

namespace {

// Order lines that would name a file outside the stages folder, or none at all.
const std::vector<std::string> kClimbingLines = {
    "../ui/okStar",
    "/etc/passwd",
    "sub/st_sub",
    "..\\st_win",
    "..",
    ".",
    "st_\x01"
    "bell",
};

TEST(StageListOrder, SkipsEveryLineThatIsNotAPlainNameAndKeepsTheRest) {
    std::string text = " st_first \r\n\n";
    for (const std::string& bad : kClimbingLines) text += bad + "\n";
    text += "\tst_last";  // no final line break
    std::vector<std::pair<int, std::string>> skipped;
    const auto names = StageList::ParseOrder(
        text, [&](int line, std::string_view name) { skipped.emplace_back(line, std::string(name)); });
    EXPECT_EQ(names, (std::vector<std::string>{"st_first", "st_last"}));
    ASSERT_EQ(skipped.size(), kClimbingLines.size());
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(skipped[i].first, static_cast<int>(i) + 3) << "1-based, blank lines counted";
        EXPECT_EQ(skipped[i].second, kClimbingLines[i]);
    }
    EXPECT_EQ(StageList::ParseOrder("st_a\n../x\nst_a\n", nullptr), (std::vector<std::string>{"st_a", "st_a"}));
}

// A replay chosen from the selector is the picture's level in the current round of the list, which
// is what keeps the level number counting after the last picture; it never leaves the int range.
TEST(StageListRounds, LevelOfPictureStaysInTheRoundOfTheCurrentLevel) {
    struct Case {
        int index, level, count, expected;
    };
    const std::vector<Case> cases = {
        {0, 1, 60, 1},
        {59, 1, 60, 60},
        {4, 60, 60, 5},
        {0, 61, 60, 61},
        {59, 61, 60, 120},
        {9, 130, 60, 130},
        {3, 0, 60, 4},
        {3, INT_MIN, 60, 4},
        {0, 5, 0, 0},
        // The round of the largest level would pass INT_MAX for the later pictures: the round before.
        {0, INT_MAX, 10, INT_MAX - 6},
        {9, INT_MAX, 10, INT_MAX - 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at level " + std::to_string(c.level));
        const int level = StageList::LevelOfPicture(c.index, c.level, c.count);
        EXPECT_EQ(level, c.expected);
        if (c.count > 0) {
            EXPECT_EQ(StageList::IndexOfLevel(level, c.count), c.index);
        }
    }
    struct Painted {
        int maxClear, count;
        bool all;
    };
    for (const Painted& p : std::vector<Painted>{{59, 60, false}, {60, 60, true}, {500, 60, true}, {0, 0, false}})
        EXPECT_EQ(StageList::AllPainted(p.maxClear, p.count), p.all) << p.maxClear << " of " << p.count;
}

// The game's reader on an assets folder of the test's own, whose order climbs to real pictures
// elsewhere in the assets (ui/, a sub-folder of stages): only the stages folder's own are loaded.
TEST(StageListOrder, GameLoadsOnlyPicturesOfTheStagesFolder) {
    engine::testhelp::TempFolder assets;
    engine::Application::SetAssetsPath(assets.path().string());
    const engine::Image picture(8, 8, engine::Color32{255, 0, 0, 255});
    for (const char* file : {"stages/st_first.png", "stages/st_last.png", "stages/sub/st_sub.png", "ui/okStar.png"})
        ASSERT_TRUE(engine::Png::Save(assets.File(file), picture)) << file;
    std::string order = "st_first\n";
    for (const std::string& bad : kClimbingLines) order += bad + "\n";
    order += "st_last\n";
    ASSERT_TRUE(engine::WriteFileAtomically(assets.File("stages/order.txt"), order));

    engine::LogCapture log(engine::LogLevel::Debug);
    const MainSceneAssets loaded = MainSceneAssets::Load();
    engine::Application::SetAssetsPath("");

    std::vector<std::string> names;
    for (const auto& sprite : loaded.answers) names.push_back(sprite->name());
    EXPECT_EQ(names, (std::vector<std::string>{"st_first", "st_last"}));
    for (const char* line : {"line 2: \"../ui/okStar\"", "line 3: \"/etc/passwd\"", "line 4: \"sub/st_sub\""})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(loaded.okStar) << "the star itself still loads from ui/";
}

}  // namespace
