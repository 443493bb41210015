// Where each screen's main controls lie (on the screen, clear of one another) and whether its
// full-screen layers reach the edges, at the design size, on a narrower phone and on a wider screen.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlRects.h"
#include "ScreensFixture.h"
#include "game/level/Game.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

using pigtest::ShownControl;
using Vellum::StageSystem::StageScoreManager;

struct Control {
    const char* group;  // the object the control sits under
    const char* name;
    std::size_t count = 1;  // how many the screen shows
};

struct ScreenCase {
    const char* name;
    int level;  // played after clearing every level before it
    void (ScreensFixture::*show)();
    std::vector<Control> controls;
};

const std::vector<Control> kHud = {{"GameCanvas", "palette"},
                                   {"GameCanvas", "button_levels"},
                                   {"GameCanvas", "button_zoom_in"},
                                   {"GameCanvas", "button_zoom_out"},
                                   {"GameCanvas", "button_clear"}};

std::vector<Control> With(std::vector<Control> base, const std::vector<Control>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<Control> kStars = {{"StarCanvas", "Star1"}, {"StarCanvas", "Star2"}, {"StarCanvas", "Star3"}};

const std::vector<ScreenCase> kScreens = {
    {"title", 5, &ScreensFixture::ShowTitle, With(kHud, {{"TitleCanvas", "button_language"}})},
    {"painting", 5, &ScreensFixture::ShowPainting,
     With(kHud, {{"GameCanvas", "button_skip"}, {"DoneCanvas", "button_done"}})},
    {"cleared", 5, &ScreensFixture::ShowCleared,
     With(kStars, {{"GameClearCanvas", "button_next"}, {"GameClearCanvas", "button_retry"}})},
    {"failed", 5, &ScreensFixture::ShowFailed,
     With(kStars, {{"GameFailedCanvas", "button_retry"}, {"GameFailedCanvas", "button_skip"}})},
    {"level selector",
     10,
     &ScreensFixture::ShowLevelSelector,
     {{"LevelSelectCanvas", "LevelIcon(Clone)", 9},
      {"LevelSelectCanvas", "button_page_left"},
      {"LevelSelectCanvas", "button_page_right"},
      {"LevelSelectCanvas", "button_back"}}},
    {"language selector",
     5,
     &ScreensFixture::ShowLanguageSelector,
     {{"LanguageCanvas", "English"},
      {"LanguageCanvas", "日本語"},
      {"LanguageCanvas", "中文"},
      {"LanguageCanvas", "button_back"}}},
};

struct Size {
    int width, height;
};
// The design size, a phone narrower than it and a screen wider than it.
const Size kSizes[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}};

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

class ScreenLayout : public ScreensFixture {
protected:
    // A screen of a level, on a fresh process, at a screen size.
    void Show(void (ScreensFixture::*show)(), int level, Size size) {
        engine::ProcessResets::RunAll();
        world.engine().SetScreenSize(size.width, size.height);
        StageScoreManager::Default().SetMaxClearStageID(level - 1);
        Game::CurrentLevel = level;
        (this->*show)();
    }
    // The controls a screen shows now, each named with its group.
    static std::vector<ShownControl> Controls(const std::vector<Control>& wanted) {
        std::vector<ShownControl> all;
        for (const Control& c : wanted) {
            auto found = pigtest::ShownControls(c.group, c.name);
            EXPECT_EQ(found.size(), c.count) << c.group << "/" << c.name << " shown";
            for (std::size_t i = 0; i < found.size(); ++i) {
                found[i].name = std::string(c.group) + "/" + c.name + (c.count > 1 ? "#" + std::to_string(i + 1) : "");
                all.push_back(found[i]);
            }
        }
        return all;
    }
    // Each control with all the screen it covers over a second of frames: some move while they
    // wait (the Done button wiggles).
    std::vector<ShownControl> Swept(const std::vector<Control>& wanted) {
        std::vector<ShownControl> swept = Controls(wanted);
        for (int frame = 0; frame < 60; ++frame) {
            world.Step();
            std::vector<ShownControl> now;
            for (const Control& c : wanted)
                for (const ShownControl& shown : pigtest::ShownControls(c.group, c.name)) now.push_back(shown);
            if (now.size() != swept.size()) {
                ADD_FAILURE() << "the controls shown changed while the screen rested";
                return swept;
            }
            for (std::size_t i = 0; i < now.size(); ++i)
                swept[i].screenRect = Union(swept[i].screenRect, now[i].screenRect);
        }
        return swept;
    }
};

TEST_F(ScreenLayout, MainControlsLieOnTheScreenClearOfEachOther) {
    for (const Size size : kSizes) {
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            Show(screen.show, screen.level, size);
            const std::vector<ShownControl> controls = Swept(screen.controls);
            for (const ShownControl& c : controls)
                EXPECT_TRUE(pigtest::InsideScreen(c.screenRect, size.width, size.height))
                    << c.name << " at " << pigtest::Describe(c.screenRect) << " leaves the screen";
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].screenRect.Overlaps(controls[j].screenRect))
                        << controls[i].name << " at " << pigtest::Describe(controls[i].screenRect) << " overlaps "
                        << controls[j].name << " at " << pigtest::Describe(controls[j].screenRect);
        }
    }
}

// What lies over the whole screen must reach its edges, not only the design frame's: the level's
// background leaves no bands, the load cover hides the level being set up, and a panel's dim
// keeps presses off the level under it.
TEST_F(ScreenLayout, FullScreenLayersCoverTheWholeScreen) {
    struct Layer {
        const char* name;
        void (ScreensFixture::*show)();
        Control control;
    };
    const Layer layers[] = {
        {"level background", &ScreensFixture::ShowTitle, {"BackgroundCanvas", "Background"}},
        {"load cover", &ScreensFixture::ShowLoading, {"SceneLoadCanvas", "Cover"}},
        {"level selector's dim", &ScreensFixture::ShowLevelSelector, {"LevelSelectCanvas", "Dim"}},
        {"language selector's dim", &ScreensFixture::ShowLanguageSelector, {"LanguageCanvas", "Dim"}},
    };
    for (const Size size : kSizes) {
        for (const Layer& layer : layers) {
            SCOPED_TRACE(std::string(layer.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            Show(layer.show, 5, size);
            for (const ShownControl& c : Controls({layer.control}))
                EXPECT_TRUE(pigtest::CoversScreen(c.screenRect, size.width, size.height))
                    << c.name << " spans only " << pigtest::Describe(c.screenRect);
        }
    }
}

}  // namespace
