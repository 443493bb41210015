/*
 * Builds three UI panels in code: the level selector, the language choice and the question before
 * the progress reset. The builders follow one order: make a panel frame, add the controller
 * component on a child object that is inactive, fill its fields, connect the buttons, then
 * activate the child and return the component. Button callbacks reach the controller through an
 * engine Ref that they test first, and the actions that concern the game look up the running Game
 * at the moment of the call. The panels share no state with each other; the chosen level travels
 * through the static Game::CurrentLevel.
 */
#include "game/scene/Panels.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/ClearDataDialog.h"
#include "game/level/Game.h"
#include "game/level_select/LevelIcon.h"
#include "game/level_select/LevelSelector.h"
#include "game/scene/SceneUi.h"
#include "game/text/LangLocalizer.h"
#include "game/text/LanguageSelector.h"

namespace {

// Makes the one icon that the selector receives as its template. The frame image doubles as the
// button's target graphic, and the two star sprites are stored on the icon so it can swap them
// later.
LevelIcon* IconTemplate(engine::Transform* parent, std::shared_ptr<engine::Sprite> okStar,
                        std::shared_ptr<engine::Sprite> ngStar) {
    engine::GameObject* g = sceneui::Rect("LevelIcon", parent, {}, {260, 340});
    auto* icon = g->AddComponent<LevelIcon>();
    auto* frame = g->AddComponent<engine::UIImage>();
    frame->SetColor({1.0f, 0.97f, 0.9f, 1.0f});
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);
    icon->wakuImage = frame;
    icon->button = button;
    icon->levelImage = sceneui::Picture("Picture", &g->transform(), "", {0, 40}, {230, 230});
    // Pointers to the three star fields let one loop fill them in order. The x positions come out
    // as -75, 0 and 75 for i = 0, 1 and 2, so the 66-wide stars stand 9 apart.
    std::vector<engine::Ref<engine::UIImage>*> stars = {&icon->star1, &icon->star2, &icon->star3};
    for (int i = 0; i < 3; ++i)
        *stars[static_cast<std::size_t>(i)] = sceneui::Picture("Star" + std::to_string(i + 1), &g->transform(),
                                                               "ui/ngStar", {-75.0f + 75 * i, -125}, {66, 66});
    icon->okStar = std::move(okStar);
    icon->ngStar = std::move(ngStar);
    // The template is left inactive so that it does not appear in the panel as an icon itself.
    g->SetActive(false);
    return icon;
}

}  // namespace

LevelSelector* BuildLevelSelectPanel(engine::Transform* parent, std::shared_ptr<engine::Sprite> okStar,
                                     std::shared_ptr<engine::Sprite> ngStar) {
    // Tall enough that the page label and buttons sit on the card's white, under the icons.
    engine::CanvasGroup* group = sceneui::PanelFrame("LevelSelectCanvas", parent, {1000, 1620});
    engine::Transform* root = &group->transform();
    // Low enough that the top row of icons stays clear of the back button.
    engine::GameObject* viewport = sceneui::Rect("Viewport", root, {0, 20}, {960, 1160});
    engine::GameObject* contents = sceneui::Rect("Contents", &viewport->transform(), {0, 0}, {960, 1160});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(contents->GetComponent<engine::RectTransform>());
    // With both axes off, a drag cannot move the contents; paging is left to the two page buttons.
    scroll->SetHorizontal(false);
    scroll->SetVertical(false);

    engine::GameObject* selectorObject = sceneui::Rect("LevelSelector", root);
    // Inactive before the component is added, so the selector does not become active while its
    // fields are still empty. The matching SetActive(true) must stay after the last assignment.
    selectorObject->SetActive(false);
    auto* selector = selectorObject->AddComponent<LevelSelector>();
    selector->canvasGroup = group;
    selector->contents = contents->GetComponent<engine::RectTransform>();
    selector->scrollRect = scroll;
    // The template hangs on the panel root rather than on the contents, which keeps it out of the
    // area that is paged.
    selector->levelIconTemplate = IconTemplate(root, std::move(okStar), std::move(ngStar));
    selector->pageLabel = sceneui::Text("PageLabel", root, {0, -622}, {300, 100}, 60.0f);
    // Inside the card between its top edge and the icons: shown once every picture is painted.
    selector->allPaintedText = sceneui::Text("AllPaintedText", root, {-40, 612}, {760, 96}, 36.0f);
    selector->allPaintedText->gameObject()->SetActive(false);
    // Reads the static when called, not when the panel is built, so the selector sees later level
    // changes.
    selector->currentLevel = [] { return Game::CurrentLevel; };
    // The level is stored before the reload, so the reload finds the new choice. Without a running
    // Game the choice is still stored, but nothing reloads.
    selector->playLevel = [](int level) {
        Game::CurrentLevel = level;
        // A chosen level loads like the next one: an interstitial may come first.
        if (Game* g = Game::FindInstance()) g->ReloadScene();
    };
    engine::Ref<LevelSelector> s = selector;
    selector->prevPageButton = sceneui::Button("button_page_left", root, {-330, -622},
                                               [s] {
                                                   if (s) s->ToPrevPage();
                                               },
                                               {126, 126});
    selector->nextPageButton = sceneui::Button("button_page_right", root, {330, -622},
                                               [s] {
                                                   if (s) s->ToNextPage();
                                               },
                                               {126, 126});
    sceneui::Button("button_back", root, {420, 690},
                    [s] {
                        if (s) s->Hide();
                    },
                    {130, 130});
    selectorObject->SetActive(true);
    return selector;
}

// The scene reload given to this selector is the one without an interstitial, unlike the level
// selector's. Language rows are 190 high and 260 apart, which leaves a gap of 70 between them.
LanguageSelector* BuildLanguagePanel(engine::Transform* parent, std::function<void()> onReset) {
    engine::CanvasGroup* group = sceneui::PanelFrame("LanguageCanvas", parent, {860, 1260});
    engine::Transform* root = &group->transform();
    engine::GameObject* selectorObject = sceneui::Rect("LanguageSelector", root);
    selectorObject->SetActive(false);
    auto* selector = selectorObject->AddComponent<LanguageSelector>();
    selector->canvasGroup = group;
    selector->reloadScene = [] {
        if (Game* g = Game::FindInstance()) g->NoInterstitialReloadScene();
    };
    engine::Ref<LanguageSelector> s = selector;
    // Each language names itself, so a player who cannot read the current one still finds theirs.
    struct Choice {
        const char* caption;
        void (LanguageSelector::*select)();
        float y;
    };
    // Below the back button in the card's corner.
    for (const Choice& c : {Choice{"English", &LanguageSelector::SelectEnglish, 230},
                            Choice{"日本語", &LanguageSelector::SelectJapanese, -30},
                            Choice{"中文", &LanguageSelector::SelectChinese, -290}}) {
        engine::GameObject* b = sceneui::Rect(c.caption, root, {0, c.y}, {600, 190});
        auto* plate = b->AddComponent<engine::UIImage>();
        plate->SetColor({1.0f, 0.85f, 0.62f, 1.0f});
        auto* button = b->AddComponent<engine::Button>();
        button->SetTargetGraphic(plate);
        // Copied out of the loop's temporary list, which is gone once the loop ends; capturing c
        // by reference would leave the callback with a dangling reference.
        auto select = c.select;
        button->onClick.AddListener([s, select] {
            if (s) ((*s).*select)();
        });
        sceneui::Text("Caption", &b->transform(), {0, 0}, {560, 160}, 76.0f)->SetText(c.caption);
    }
    sceneui::Button("button_back", root, {340, 520},
                    [s] {
                        if (s) s->Hide();
                    },
                    {120, 120});
    // The progress reset sits apart from the languages, small, and asks before it erases.
    engine::GameObject* reset = sceneui::Rect("button_reset", root, {0, -450}, {520, 100});
    auto* resetPlate = reset->AddComponent<engine::UIImage>();
    resetPlate->SetColor({0.93f, 0.87f, 0.82f, 1.0f});
    auto* resetButton = reset->AddComponent<engine::Button>();
    resetButton->SetTargetGraphic(resetPlate);
    resetButton->onClick.AddListener(std::move(onReset));
    // Looked up once, while the panel is built, in the language current at that time.
    sceneui::Text("Caption", &reset->transform(), {0, 0}, {500, 100}, 50.0f)->SetText(LangLocalizer::Loc("reset.button"));
    selectorObject->SetActive(true);
    return selector;
}

// Both answers go through one loop that pairs a button with a ClearDataDialog method: Hide for
// keeping the progress, Confirm for erasing it. The erase itself is handed in as a callback, so
// the dialog needs no reference to Game.
ClearDataDialog* BuildClearDataDialog(engine::Transform* parent) {
    engine::CanvasGroup* group = sceneui::PanelFrame("ClearDataCanvas", parent, {860, 640});
    engine::Transform* root = &group->transform();
    engine::GameObject* dialogObject = sceneui::Rect("ClearDataDialog", root);
    dialogObject->SetActive(false);
    auto* dialog = dialogObject->AddComponent<ClearDataDialog>();
    dialog->canvasGroup = group;
    dialog->clearData = [] {
        if (Game* g = Game::FindInstance()) g->ClearData();
    };
    auto* question = sceneui::Text("Question", root, {0, 110}, {760, 260}, 60.0f);
    question->SetWrap(true);
    question->SetText(LangLocalizer::Loc("reset.confirm"));
    engine::Ref<ClearDataDialog> d = dialog;
    struct Choice {
        const char* name;
        // A localization key passed to Loc, not the text shown, unlike the caption in the language
        // panel.
        const char* caption;
        float x;
        engine::Color color;
        void (ClearDataDialog::*press)();
    };
    // At x = -200 and 200 with a width of 340, the buttons leave 60 between them. The erasing one
    // has the redder plate to set it apart.
    for (const Choice& c : {Choice{"button_reset_no", "reset.no", -200, {1.0f, 0.85f, 0.62f, 1.0f}, &ClearDataDialog::Hide},
                            Choice{"button_reset_yes", "reset.yes", 200, {0.93f, 0.55f, 0.5f, 1.0f},
                                   &ClearDataDialog::Confirm}}) {
        engine::GameObject* b = sceneui::Rect(c.name, root, {c.x, -170}, {340, 150});
        auto* plate = b->AddComponent<engine::UIImage>();
        plate->SetColor(c.color);
        auto* button = b->AddComponent<engine::Button>();
        button->SetTargetGraphic(plate);
        auto press = c.press;
        button->onClick.AddListener([d, press] {
            if (d) ((*d).*press)();
        });
        sceneui::Text("Caption", &b->transform(), {0, 0}, {320, 130}, 64.0f)->SetText(LangLocalizer::Loc(c.caption));
    }
    // Activated last, once the group, the callback and both buttons are in place.
    dialogObject->SetActive(true);
    return dialog;
}
