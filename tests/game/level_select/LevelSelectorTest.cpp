/*
 * Drives a level selector built by hand and checks its paging, locking, stars, replay rounds and
 * fading. MakeSelector sets the picture list and the stage progress, then wires the panel with two
 * callbacks: one answers a fixed current level, the other logs tapped levels in played_ instead of
 * starting them. Tests then call Show, turn pages through the selector's own methods, and read the
 * result from the icons, the label and the note. Destroyed objects go at the end of a frame, so a
 * world step must come before anything that counts on their absence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/level_select/LevelIcon.h"
#include "game/level_select/LevelSelectFixture.h"
#include "game/level_select/LevelSelector.h"
#include "game/progress/Stars.h"
#include "game/text/LangLocalizer.h"
#include "vellum/stage_system/StageScoreManager.h"

namespace {

class LevelSelectorTest : public LevelSelectFixture {
protected:
    // Call it again only after destroying the previous selector and stepping the world. The
    // members group_, label_, note_, prev_ and next_ follow the newest panel, while played_ keeps
    // growing until a test clears it.
    LevelSelector* MakeSelector(int pictures, int maxClear, int currentLevel) {
        SetPictures(pictures);
        Vellum::StageSystem::StageScoreManager::Default().SetMaxClearStageID(maxClear);
        // The page button test looks up "LevelSelector/Contents" under the canvas, so these two
        // object names matter.
        auto* panel = engine::CreateUIObject("LevelSelector", canvas_);
        panel->SetSizeDelta({1000, 1000});
        auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* scroll = panel->gameObject()->AddComponent<engine::ScrollRect>();
        auto* contents = engine::CreateUIObject("Contents", panel);
        // Taller than the panel, so there is a distance to scroll and the normalized position
        // means something.
        contents->SetSizeDelta({1000, 3000});
        scroll->SetContent(contents);
        auto* label = engine::CreateUIObject("Page", panel)->gameObject()->AddComponent<engine::UIText>();
        auto* note = engine::CreateUIObject("AllPainted", panel)->gameObject()->AddComponent<engine::UIText>();
        auto* selector = panel->gameObject()->AddComponent<LevelSelector>();
        selector->canvasGroup = group;
        selector->contents = contents;
        selector->levelIconTemplate = iconTemplate_;
        selector->scrollRect = scroll;
        selector->pageLabel = label;
        selector->allPaintedText = note;
        // Plain objects without a Button: the tests call the page methods directly and look only
        // at whether these are active.
        selector->prevPageButton = prev_ = engine::CreateUIObject("Prev", panel)->gameObject();
        selector->nextPageButton = next_ = engine::CreateUIObject("Next", panel)->gameObject();
        // The number is captured by value, so a tap does not move the current level.
        selector->currentLevel = [currentLevel] { return currentLevel; };
        selector->playLevel = [this](int level) { played_.push_back(level); };
        group_ = group;
        label_ = label;
        note_ = note;
        return selector;
    }
    // Returns the icons of the shown page in level order, skipping empty entries, so the size is
    // the number of pictures on that page.
    std::vector<LevelIcon*> Icons(LevelSelector* s) {
        std::vector<LevelIcon*> out;
        for (auto& g : s->visibleIcons)
            if (g) out.push_back(g->GetComponent<LevelIcon>());
        return out;
    }

    std::vector<int> played_;
    engine::CanvasGroup* group_ = nullptr;
    engine::UIText* label_ = nullptr;
    engine::UIText* note_ = nullptr;
    engine::GameObject* prev_ = nullptr;
    engine::GameObject* next_ = nullptr;
};

TEST_F(LevelSelectorTest, FirstOpeningShowsThePageOfTheCurrentLevel) {
    struct Case {
        int pictures, maxClear, currentLevel;
        int maxPage, page, icons;
        const char* label;
        float vertical;
    };
    // With nine icons a page, level 10 opens page (10 - 1) / 9 + 1 = 2 and level 9 still page 1.
    // Twenty pictures need three pages, the last holding 20 - 18 = 2. Level 500 belongs on page 3
    // whether it is wrapped round to picture 20 or held to the last page, and level 0 falls back
    // to page 1. The expected scroll position goes with the cleared count, not the current level:
    // 4 cleared gives 1 - 4/9, while 0 and 9 both give the top, 1.0.
    const std::vector<Case> cases = {
        {20, 9, 10, 3, 2, 9, "2/3", 1.0f},
        {20, 9, 9, 3, 1, 9, "1/3", 1.0f},
        {20, 4, 20, 3, 3, 2, "3/3", 1.0f - 4.0f / 9.0f},
        {20, 0, 500, 3, 3, 2, "3/3", 1.0f},
        {20, 0, 0, 3, 1, 9, "1/3", 1.0f},
        {9, 0, 1, 1, 1, 9, "1/1", 1.0f},
        {10, 0, 1, 2, 1, 9, "1/2", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures, level " + std::to_string(c.currentLevel));
        LevelSelector* selector = MakeSelector(c.pictures, c.maxClear, c.currentLevel);
        selector->Show();
        EXPECT_EQ(selector->maxPage, c.maxPage);
        EXPECT_EQ(selector->currentPage, c.page);
        EXPECT_EQ(Icons(selector).size(), static_cast<std::size_t>(c.icons));
        EXPECT_EQ(label_->text(), c.label);
        EXPECT_NEAR(selector->scrollRect->verticalNormalizedPosition(), c.vertical, 1e-4f);
        // Destruction waits for the end of the frame, so the step clears this panel away before
        // the next case builds its own.
        engine::Destroy(selector->gameObject());
        world_.Step();
    }
}

TEST_F(LevelSelectorTest, LevelsUpToOnePastTheLastClearArePlayableAndDarkOnesIgnoreTaps) {
    LevelSelector* selector = MakeSelector(20, 9, 10);
    selector->Show();  // page 2: levels 10 .. 18
    std::vector<LevelIcon*> icons = Icons(selector);
    ASSERT_EQ(icons.size(), 9u);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int level = 10 + static_cast<int>(i);
        SCOPED_TRACE(level);
        icons[i]->button->onClick.Invoke();
        const bool playable = level <= 10;
        // Level 10 comes first and is the one playable icon here, so after each dark tap the last
        // entry must still be 10.
        EXPECT_EQ(played_.empty() ? 0 : played_.back(), playable ? level : 10);
        EXPECT_EQ(icons[i]->levelImage->color(), playable ? engine::Color::white() : LevelIcon::DisableImageColor);
        EXPECT_EQ(icons[i]->wakuImage->color(), playable ? engine::Color::white() : LevelIcon::DisableButtonColor);
    }
    // The check on the last entry would miss a dark icon that played level 10 again; comparing the
    // whole log catches it.
    EXPECT_EQ(played_, std::vector<int>{10});

    selector->ToPrevPage();  // levels 1 .. 9, all playable
    for (LevelIcon* icon : Icons(selector)) icon->button->onClick.Invoke();
    EXPECT_EQ(played_, (std::vector<int>{10, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Sixty pictures: seven pages, the last with six; each icon shows its own picture, the locked ones
// as its dark silhouette.
TEST_F(LevelSelectorTest, SixtyPicturesPageThroughToTheLast) {
    // Level 41 is on page (41 - 1) / 9 + 1 = 5, which shows levels 37 to 45. With 40 cleared, 41
    // is playable and 42 onwards are dark.
    LevelSelector* selector = MakeSelector(60, 40, 41);
    selector->Show();
    EXPECT_EQ(label_->text(), "5/7");
    for (int page = 5; page <= 7; ++page) {
        SCOPED_TRACE(page);
        const std::vector<LevelIcon*> icons = Icons(selector);
        ASSERT_EQ(icons.size(), page == 7 ? 6u : 9u);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // The last icon of page 7 has i = 5, which gives 9 * 6 + 5 + 1 = 60.
            const int level = 9 * (page - 1) + static_cast<int>(i) + 1;
            EXPECT_EQ(icons[i]->levelImage->sprite()->name(), "st_" + std::to_string(level));
            EXPECT_EQ(icons[i]->levelImage->color(),
                      level <= 41 ? engine::Color::white() : LevelIcon::DisableImageColor);
        }
        // The third pass presses next on the last page, so the label check after the loop also
        // proves that the page stays at 7.
        selector->ToNextPage();
        world_.Step();
    }
    EXPECT_EQ(label_->text(), "7/7");
    EXPECT_FALSE(note_->gameObject()->activeSelf());
}

// After the last picture the level number goes on counting (level 61 plays the first picture):
// the selector says every picture is painted, opens on the current picture's page, and a tap
// plays that picture's level of the current round instead of starting the count again.
TEST_F(LevelSelectorTest, AfterTheLastPictureAnyReplaysInTheCurrentRound) {
    struct Case {
        int maxClear, currentLevel;
        bool allPainted;
        const char* label;
        int firstShown;  // picture number of the first icon of the page
        int tapFirst;    // level its tap plays
    };
    // The picture is (level - 1) % 60 + 1 and the tap adds the rounds already finished. Level 81
    // is picture 21 on page 3, whose first icon is picture 19, and its tap plays 60 + 19 = 79.
    // Level 120 is still picture 60 of the second round, so its page starts at 55 and plays 115.
    // There the round follows the current level: counting from the 130 cleared would give 175.
    const std::vector<Case> cases = {
        {59, 60, false, "7/7", 55, 55}, {60, 61, true, "1/7", 1, 61},     {60, 65, true, "1/7", 1, 61},
        {80, 81, true, "3/7", 19, 79},  {130, 120, true, "7/7", 55, 115}, {200, 181, true, "1/7", 1, 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.maxClear) + ", level " + std::to_string(c.currentLevel));
        // The log is shared by the cases, and the checks below compare it from index 0.
        played_.clear();
        LevelSelector* selector = MakeSelector(60, c.maxClear, c.currentLevel);
        selector->Show();
        EXPECT_EQ(label_->text(), c.label);
        EXPECT_EQ(note_->gameObject()->activeSelf(), c.allPainted);
        if (c.allPainted) {
            EXPECT_EQ(note_->text(), LangLocalizer::Loc("levels.all_painted"));
        }
        std::vector<LevelIcon*> icons = Icons(selector);
        EXPECT_EQ(icons.front()->levelImage->sprite()->name(), "st_" + std::to_string(c.firstShown));
        for (LevelIcon* icon : icons) {
            EXPECT_EQ(icon->levelImage->color(), engine::Color::white());
            icon->button->onClick.Invoke();
        }
        // One entry per icon: no tap was ignored and none played twice. This also keeps the loop
        // below within the page.
        ASSERT_EQ(played_.size(), icons.size());
        for (std::size_t i = 0; i < played_.size(); ++i) EXPECT_EQ(played_[i], c.tapFirst + static_cast<int>(i));
        engine::Destroy(selector->gameObject());
        world_.Step();
    }
}

// Two levels are cleared, so level 3 is the last playable one and level 4 stands for a locked
// picture with nothing recorded.
TEST_F(LevelSelectorTest, StarsAreTheLastRecordedForThePicture) {
    Stars::EarnStar("st_1", 3);
    Stars::EarnStar("st_2", 2);
    Stars::EarnStar("st_3", 1);   // a failure: nothing earned
    Stars::EarnStar("st_15", 3);  // locked: shown without stars
    LevelSelector* selector = MakeSelector(20, 2, 1);
    selector->Show();
    struct Case {
        int level;
        int earned;
    };
    const std::vector<Case> cases = {{1, 3}, {2, 2}, {3, 0}, {4, 0}};
    std::vector<LevelIcon*> icons = Icons(selector);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelIcon* icon = icons[static_cast<std::size_t>(c.level - 1)];
        engine::UIImage* stars[] = {icon->star1.get(), icon->star2.get(), icon->star3.get()};
        for (int k = 0; k < 3; ++k) {
            // Stars fill from the first: two earned stars light k = 0 and 1 and leave k = 2 dark.
            EXPECT_EQ(stars[k]->sprite(), k < c.earned ? okStar_ : ngStar_);
            EXPECT_EQ(stars[k]->color(), k < c.earned ? LevelIcon::OkStarColor : LevelIcon::DisableStarColor);
        }
    }
    selector->ToNextPage();
    // Page 2 starts at level 10, so index 5 is level 15. Its three recorded stars must not show
    // while it is locked.
    LevelIcon* locked = Icons(selector)[5];  // level 15
    EXPECT_EQ(locked->star1->sprite(), ngStar_);
    EXPECT_EQ(locked->star3->color(), LevelIcon::DisableStarColor);
}

TEST_F(LevelSelectorTest, PageButtonsStopAtBothEnds) {
    LevelSelector* selector = MakeSelector(20, 0, 1);
    selector->Show();
    struct Step {
        void (LevelSelector::*button)();
        int page;
        const char* label;
        int firstLevelShown;
    };
    // The first step presses previous on page 1 and the fourth presses next on page 3; both must
    // leave everything as it was.
    const std::vector<Step> steps = {
        {&LevelSelector::ToPrevPage, 1, "1/3", 1},  {&LevelSelector::ToNextPage, 2, "2/3", 10},
        {&LevelSelector::ToNextPage, 3, "3/3", 19}, {&LevelSelector::ToNextPage, 3, "3/3", 19},
        {&LevelSelector::ToPrevPage, 2, "2/3", 10},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        (selector->*steps[i].button)();
        world_.Step();  // the replaced icons go at the end of the frame
        EXPECT_EQ(selector->currentPage, steps[i].page);
        EXPECT_EQ(label_->text(), steps[i].label);
        EXPECT_EQ(Icons(selector).front()->levelImage->sprite()->name(),
                  "st_" + std::to_string(steps[i].firstLevelShown));
        // Counts the real children, so icons of an earlier page left behind in the contents would
        // show up here.
        EXPECT_EQ(canvas_->transform().Find("LevelSelector/Contents")->childCount(),
                  static_cast<int>(Icons(selector).size()));
        // A page button shows only where there is a page to go to.
        EXPECT_EQ(prev_->activeSelf(), steps[i].page > 1);
        EXPECT_EQ(next_->activeSelf(), steps[i].page < 3);
    }
}

TEST_F(LevelSelectorTest, HiddenWhenCreatedAndFadesInAFrameAfterShow) {
    LevelSelector* selector = MakeSelector(20, 0, 1);
    world_.Step();
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts());
    selector->Show();
    // Show alone does not raise the alpha; the fade needs frames to run, and thirty are enough to
    // finish it.
    EXPECT_EQ(group_->alpha(), 0.0f);
    world_.Step(30);
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(group_->interactable());
    selector->Hide();
    // Hide stops input at once, before the fade has run, so a panel on its way out cannot be used.
    EXPECT_FALSE(group_->interactable());
    world_.Step(30);
    EXPECT_EQ(group_->alpha(), 0.0f);
}

}  // namespace
