// Where each screen's main controls lie (on the screen, clear of one another) and whether its
// full-screen layers reach the edges, at the design size, on a narrower phone, a small phone and
// windows wider than the design. Each screen is also photographed at each size (screens/).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ControlRects.h"
#include "ScreensFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIText.h"
#include "game/level/Game.h"
#include "game/picture/StageMaker.h"
#include "game/scene/LevelArea.h"
#include "game/text/LangLocalizer.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/ui/BannerBackground.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

using pigtest::ShownControl;
using Vellum::StageSystem::StageScoreManager;

struct Control {
    const char* group;  // the object the control sits under; nullptr: a world sprite
    const char* name;
    std::size_t count = 1;  // how many the screen shows
    bool apart = true;      // kept clear of the others (not a part of another control)
    bool centred = false;   // its middle on the screen's middle line (a control standing alone)
};

struct ScreenCase {
    const char* name;
    int level;  // played after clearing every level before it
    void (ScreensFixture::*show)();
    std::vector<Control> controls;
};

const std::vector<Control> kHud = {{"GameCanvas", "button_palette"},
                                   {"GameCanvas", "button_levels"},
                                   {"GameCanvas", "button_zoom_in"},
                                   {"GameCanvas", "button_zoom_out"},
                                   {"GameCanvas", "button_clear"},
                                   {nullptr, "AnswerCard"}};

std::vector<Control> With(std::vector<Control> base, const std::vector<Control>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<Control> kStars = {{"StarCanvas", "Star1"}, {"StarCanvas", "Star2"}, {"StarCanvas", "Star3"}};
// The two paintings of a result screen: the target on its card and the framed canvas.
const std::vector<Control> kPaintings = {{nullptr, "AnswerCard"}, {nullptr, "Waku"}};

const std::vector<ScreenCase> kScreens = {
    // The title stays up until the first press: it must leave the picture to paint (the canvas
    // under its outline) in sight.
    {"title", 5, &ScreensFixture::ShowTitle,
     With(kHud, {{"TitleCanvas", "button_language"}, {"TitleCanvas", "Banner"}, {nullptr, "Line"}})},
    // Level 4 teaches zooming with a card over the canvas, up with the title.
    {"title with the zoom lesson", 4, &ScreensFixture::ShowTitle,
     With(kHud, {{"TitleCanvas", "button_language"}, {"TitleCanvas", "Banner"}, {"TopCanvas", "TapToClose"}})},
    // The first picture's lesson card stays up while Done shows, and must leave it free.
    {"painting the first picture",
     1,
     &ScreensFixture::ShowPainting,
     {{"GameCanvas", "LessonPanel"},
      {"GameCanvas", "button_clear"},
      {"DoneCanvas", "button_done"},
      {nullptr, "AnswerCard"}}},
    {"painting", 5, &ScreensFixture::ShowPainting,
     With(kHud, {{"GameCanvas", "button_skip"}, {"DoneCanvas", "button_done"}})},
    {"cleared", 5, &ScreensFixture::ShowCleared,
     With(With(kStars, kPaintings), {{"GameClearCanvas", "button_next"},
                                     {"GameClearCanvas", "button_retry"},
                                     {"FansPanel", "RankBadge"},
                                     {"FansPanel", "RankTitle"},
                                     {"FansPanel", "Heart"},
                                     {"FansPanel", "FansNumber"}})},
    // No rewarded video is loaded: the skip control stays out and Retry stands alone.
    {"failed", 5, &ScreensFixture::ShowFailed,
     With(With(kStars, kPaintings),
          {{"GameFailedCanvas", "button_retry", 1, true, true}, {"GameFailedCanvas", "TooDifferentText"}})},
    {"failed with a rewarded video", 5, &ScreensFixture::ShowFailedWithRewardedVideo,
     With(With(kStars, kPaintings), {{"GameFailedCanvas", "button_retry"},
                                     {"GameFailedCanvas", "button_skip"},
                                     {"GameFailedCanvas", "TooDifferentText"}})},
    // Page 2 of several: both page buttons.
    {"level selector",
     10,
     &ScreensFixture::ShowLevelSelector,
     {{"LevelSelectCanvas", "LevelIcon(Clone)", 9},
      {"LevelSelectCanvas", "Picture", 9, false},
      {"LevelSelectCanvas", "Star1", 9, false},
      {"LevelSelectCanvas", "Star2", 9, false},
      {"LevelSelectCanvas", "Star3", 9, false},
      {"LevelSelectCanvas", "button_page_left"},
      {"LevelSelectCanvas", "button_page_right"},
      {"LevelSelectCanvas", "PageLabel"},
      {"LevelSelectCanvas", "button_back"}}},
    {"language selector",
     5,
     &ScreensFixture::ShowLanguageSelector,
     {{"LanguageCanvas", "English"},
      {"LanguageCanvas", "日本語"},
      {"LanguageCanvas", "中文"},
      {"LanguageCanvas", "button_reset"},
      {"LanguageCanvas", "button_back"}}},
};

struct Size {
    int width, height;
    bool banner = false;  // a release run showing banners: the level keeps the bottom strip free
};
std::string NameOf(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + (s.banner ? "_banner" : "");
}
// The design size, a phone narrower than it, a small phone and a landscape window; each without
// and with the banner's strip.
const Size kSizes[] = {{1080, 1920}, {1080, 2400}, {360, 640}, {900, 700}, {700, 900},
                       {1080, 1920, true}, {1080, 2400, true}, {360, 640, true}, {900, 700, true}, {700, 900, true}};

// What must stay clear of the banner's strip besides the controls: the canvas's frame (a world
// sprite) and the palette board, whose art is 10 x 5.6 units on the playfield.
const std::vector<Control> kPlayfield = {{nullptr, "Waku"}};
std::optional<engine::Rect> PaletteBoardRect() {
    const engine::GameObject* board = engine::Find("Palette");
    const engine::Camera* camera = engine::Camera::main();
    if (!board || !camera) return std::nullopt;
    const engine::Vector3 c = board->transform().position(), scale = board->transform().lossyScale();
    const engine::Vector3 a = camera->WorldToScreenPoint({c.x - 5.0f * scale.x, c.y, c.z - 2.8f * scale.z});
    const engine::Vector3 b = camera->WorldToScreenPoint({c.x + 5.0f * scale.x, c.y, c.z + 2.8f * scale.z});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// One case per screen size, named by it.
class ScreenLayout : public ScreensFixture, public ::testing::WithParamInterface<Size> {
protected:
    // A screen of a level, on a fresh process, at the case's screen size (and in a language).
    void Show(void (ScreensFixture::*show)(), int level, int language = 0) {
        engine::ProcessResets::RunAll();
        if (language) LangLocalizer::SetRunLanguage(language);
        world.engine().SetScreenSize(GetParam().width, GetParam().height);
        Vellum::Ads::AdManager::Instance().usesBanner = GetParam().banner;
        if (GetParam().banner) ShowBannerBackdrop();
        StageScoreManager::Default().SetMaxClearStageID(level - 1);
        Game::CurrentLevel = level;
        (this->*show)();
    }
    // The strip the level keeps free, pixels from the bottom edge (0 without a banner).
    static float Strip() { return static_cast<float>(LevelArea::Current().bottom); }
    // The backdrop the banner sits on (kept across the scene loads of one test: one at a time).
    static void ShowBannerBackdrop() {
        if (engine::GameObject* old = engine::Find(Vellum::Ads::BannerBackground::ObjectName))
            engine::Destroy(old);
        Vellum::Ads::AdManager::Instance().GetBannerBackground()->Show(engine::Color::white());
    }
    static engine::Rect BackdropRect() {
        const auto* backdrop = Vellum::Ads::AdManager::Instance().GetBannerBackground();
        return backdrop->_innerCover->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    static std::vector<ShownControl> Find(const Control& c) {
        if (c.group) return pigtest::ShownControls(c.group, c.name);
        if (auto r = pigtest::WorldSpriteRect(c.name)) return {{c.name, *r}};
        return {};
    }
    // The controls a screen shows now, each named with its group.
    static std::vector<ShownControl> Controls(const std::vector<Control>& wanted) {
        std::vector<ShownControl> all;
        for (const Control& c : wanted) {
            auto found = Find(c);
            const std::string group = c.group ? c.group : "world";
            EXPECT_EQ(found.size(), c.count) << group << "/" << c.name << " shown";
            for (std::size_t i = 0; i < found.size(); ++i) {
                found[i].name = group + "/" + c.name + (c.count > 1 ? "#" + std::to_string(i + 1) : "");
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
                for (const ShownControl& shown : Find(c)) now.push_back(shown);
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

TEST_P(ScreenLayout, MainControlsLieOnTheScreenClearOfEachOther) {
    const Size size = GetParam();
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Show(screen.show, screen.level);
        const std::vector<ShownControl> controls = Swept(screen.controls);
        // Which of the controls shown are kept apart, and which centred (the order is that of the table).
        std::vector<bool> apart, centred;
        for (const Control& c : screen.controls)
            for (std::size_t i = 0; i < Find(c).size(); ++i) {
                apart.push_back(c.apart);
                centred.push_back(c.centred);
            }
        ASSERT_EQ(apart.size(), controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ShownControl& c = controls[i];
            EXPECT_TRUE(pigtest::InsideScreen(c.screenRect, size.width, size.height))
                << c.name << " at " << pigtest::Describe(c.screenRect) << " leaves the screen";
            if (centred[i]) {
                EXPECT_NEAR(c.screenRect.center().x, size.width / 2.0f, 1.0f)
                    << c.name << " at " << pigtest::Describe(c.screenRect) << " is off the middle";
            }
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (!apart[i] || !apart[j]) continue;
                EXPECT_FALSE(controls[i].screenRect.Overlaps(controls[j].screenRect))
                    << controls[i].name << " at " << pigtest::Describe(controls[i].screenRect) << " overlaps "
                    << controls[j].name << " at " << pigtest::Describe(controls[j].screenRect);
            }
        if (size.banner) {
            // Nothing of the level lies in the banner's strip, which the backdrop fills.
            ASSERT_GT(Strip(), 0.0f);
            std::vector<ShownControl> clear = controls;
            for (const Control& c : kPlayfield)
                for (const ShownControl& shown : Find(c)) clear.push_back({std::string("world/") + c.name, shown.screenRect});
            const auto board = PaletteBoardRect();
            ASSERT_TRUE(board.has_value());
            clear.push_back({"world/Palette", *board});
            // (The result screens move the camera up, off the palette: what lies wholly below
            // the screen's edge is out of sight, not under the banner.)
            for (const ShownControl& c : clear)
                EXPECT_TRUE(c.screenRect.yMin() >= Strip() - 0.5f || c.screenRect.yMax() <= 0.0f)
                    << c.name << " at " << pigtest::Describe(c.screenRect) << " reaches into the banner's strip";
            const engine::Rect backdrop = BackdropRect();
            EXPECT_TRUE(pigtest::InsideScreen(backdrop, size.width, size.height));
            EXPECT_NEAR(backdrop.yMin(), 0.0f, 0.5f);
            EXPECT_NEAR(backdrop.yMax(), Strip(), 0.5f);
            EXPECT_NEAR(backdrop.width, static_cast<float>(size.width), 0.5f);
        }
        ShotAtScreenSize(std::string(screen.name) + "_" + NameOf(size));
    }
}

// What lies over the whole screen must reach its edges, not only the design frame's: the level's
// background leaves no bands, the load cover hides the level being set up, and a panel's dim
// keeps presses off the level under it.
TEST_P(ScreenLayout, FullScreenLayersCoverTheWholeScreen) {
    const Size size = GetParam();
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
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        Show(layer.show, 5);
        for (ShownControl c : Controls({layer.control})) {
            // With a banner, the backdrop takes the strip: the layer must reach down to it.
            if (size.banner) c.screenRect = Union(c.screenRect, BackdropRect());
            EXPECT_TRUE(pigtest::CoversScreen(c.screenRect, size.width, size.height))
                << c.name << " spans only " << pigtest::Describe(c.screenRect);
        }
    }
}

// The first picture's lesson card holds two lines: in every language and at every size they
// come out even, and neither holds a lone word (a short last line reads as a stray).
TEST_P(ScreenLayout, LessonLinesComeOutEven) {
    const Size size = GetParam();
    const std::pair<int, const char*> languages[] = {
        {LangLocalizer::English, "en"}, {LangLocalizer::Japanese, "ja"}, {LangLocalizer::Chinese, "zh"}};
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        Show(&ScreensFixture::ShowTitle, 1, language);
        // Drawn, so the lines are measured with the font they are drawn in.
        world.engine().SetRenderer(&renderer);
        for (const char* step : {"mix", "paint"}) {
            SCOPED_TRACE(step);
            world.Step(2);
            const auto* caption = engine::Find("LessonText")->GetComponent<engine::UIText>();
            const auto* panel = engine::Find("LessonPanel")->GetComponent<engine::RectTransform>();
            ASSERT_EQ(caption->text(), LangLocalizer::Loc(std::string("lesson.") + step));
            const float scale = engine::Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
            const engine::TextLayout layout = caption->Layout(scale, caption->rectTransform()->ScreenRect().width);
            ASSERT_LE(layout.lines.size(), 2u);
            EXPECT_LE(layout.height, panel->ScreenRect().height);
            if (layout.lines.size() == 2) {
                const float shorter = std::min(layout.lines[0].width, layout.lines[1].width);
                EXPECT_GE(shorter, 0.4f * layout.width)
                    << "\"" << layout.lines[0].text << "\" / \"" << layout.lines[1].text << "\"";
                if (language == LangLocalizer::English) {
                    for (const engine::TextLine& line : layout.lines)
                        EXPECT_NE(line.text.find(' '), std::string::npos) << "\"" << line.text << "\" is one word";
                }
            }
            ShotAtScreenSize(std::string("lesson ") + step + "_" + code + "_" + NameOf(size));
            world.engine().SetRenderer(&renderer);
            // The mix is done: the paint line follows.
            StageMaker::Instance()->mixTutorial->SetActive(false);
        }
        world.engine().SetRenderer(&world.renderer());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) { return NameOf(info.param); });

}  // namespace
