#include "game/scene/MainScene.h"

#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/effects/ConfettiFall.h"
#include "game/effects/DestroyCanvas.h"
#include "game/effects/Lesson.h"
#include "game/effects/MixTutorial.h"
#include "game/effects/PinchTutorial.h"
#include "game/effects/PopText.h"
#include "game/effects/PopTextMaker.h"
#include "game/effects/StorageNotice.h"
#include "game/effects/UIEffects.h"
#include "game/level/BackKey.h"
#include "game/level/ClearDataDialog.h"
#include "game/level/Game.h"
#include "game/level_select/LevelSelector.h"
#include "game/pacing/AndroidBackButton.h"
#include "game/painting/Palette.h"
#include "game/painting/Player.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageList.h"
#include "game/picture/StageMaker.h"
#include "game/progress/FanManager.h"
#include "game/scene/CrossPromotionCard.h"
#include "game/scene/LevelArea.h"
#include "game/scene/Panels.h"
#include "game/scene/Playfield.h"
#include "game/scene/SceneUi.h"
#include "game/skins/GameSkinSelector.h"
#include "game/skins/SkinPanels.h"
#include "game/skins/UnlockSkinDialog.h"
#include "game/text/LangLocalizer.h"
#include "game/text/LanguageSelector.h"
#include "vellum/ads/AdManager.h"

namespace {

using engine::GameObject;
using sceneui::Button;
using sceneui::Group;
using sceneui::Text;

std::shared_ptr<engine::Sprite> LoadNamed(const std::string& path, const std::string& name) {
    auto sprite = engine::Resources::LoadSprite(path);
    if (sprite) sprite->SetName(name);
    return sprite;
}

// Whether the screen is narrower than the design frame (a phone taller than 9:16).
bool NarrowerThanDesign() {
    return static_cast<float>(engine::Screen::width()) * Game::DesignHeight <
           static_cast<float>(engine::Screen::height()) * Game::DesignWidth;
}

// Every call goes through the scene's Game at the time of the press.
std::function<void()> OnGame(void (Game::*op)()) {
    return [op] {
        if (Game* g = Game::FindInstance()) (g->*op)();
    };
}

// The first picture's lesson over the red and white inks, hidden unless the stage asks for it.
GameObject* BuildMixTutorial(const Palette& layout) {
    GameObject* root = GameObject::Create("MixTutorial");
    root->SetActive(false);
    auto* tutorial = root->AddComponent<MixTutorial>();
    auto point = [root](const char* name, engine::Vector3 at) {
        GameObject* g = GameObject::Create(name, &root->transform());
        g->transform().SetLocalPosition(at);
        return g;
    };
    const engine::Vector3 red = layout.RedPoint ? layout.RedPoint->transform().position() : engine::Vector3{-3, 0, -4};
    const engine::Vector3 white =
        layout.WhitePoint ? layout.WhitePoint->transform().position() : engine::Vector3{3, 0, -4};
    tutorial->fromPoint1 = point("FromPoint1", red);
    tutorial->fromPoint2 = point("FromPoint2", white);
    tutorial->mixPoint = point("MixPoint", (red + white) * 0.5f + engine::Vector3{0, 0, -0.6f});
    auto sprite = [root](const char* name, const char* art, engine::Vector3 at, float scale, int order) {
        GameObject* g = GameObject::Create(name, &root->transform());
        g->transform().SetLocalPosition(at + engine::Vector3{0, 0.5f, 0});
        g->transform().SetLocalScale({scale, 1, scale});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite(art);
        r->sortingOrder = order;
        return r;
    };
    tutorial->sp = {sprite("HintRed", "ui/ring", red, 0.55f, 50), sprite("HintWhite", "ui/ring", white, 0.55f, 50),
                    sprite("HintMix", "ui/ring", tutorial->mixPoint->transform().localPosition(), 0.45f, 50)};
    tutorial->finger = sprite("Finger", "ui/brush", red, 0.6f, 60);
    return root;
}

// The first picture's lesson in words: a card in the band between canvas and palette, and a
// finger over the canvas for the paint step.
void BuildLesson(engine::Transform* hud) {
    engine::CanvasGroup* card = Group("LessonCard", hud);
    // Between the brush swatch at the left and, at the right, the Done control with its label
    // (the last line points at it, so it must not cover it); two lines at most.
    auto* panel = sceneui::Picture("LessonPanel", &card->transform(), "ui/panel", {-65, -265}, {580, 140});
    panel->SetPreserveAspect(false);
    auto* lesson = card->gameObject()->AddComponent<Lesson>();
    lesson->card = card;
    lesson->caption = Text("LessonText", &card->transform(), {-65, -265}, {545, 120}, 40.0f);
    GameObject* finger = GameObject::Create("LessonFinger");
    finger->transform().SetLocalScale({0.6f, 1, 0.6f});
    auto* fingerArt = finger->AddComponent<engine::SpriteRenderer>();
    fingerArt->sprite = engine::Resources::LoadSprite("ui/brush");
    fingerArt->sortingOrder = 60;
    lesson->finger = fingerArt;
    lesson->strokeFrom = playfield::CanvasCenter + engine::Vector3{-1.4f, 0, -0.4f};
    lesson->strokeTo = playfield::CanvasCenter + engine::Vector3{1.2f, 0, 0.6f};
}

// The buttons of the result screens sit on the floor, below the fans panel.
constexpr float ResultButtonsY = -755.0f;

// A button of a result screen. It is never switched off, only not yet usable while its screen
// fades in, and keeps its colour meanwhile: every frame of the fade (a screenshot too) shows it
// as the player will press it.
GameObject* ResultButton(const std::string& art, engine::Transform* parent, engine::Vector2 position,
                         std::function<void()> onClick) {
    GameObject* g = Button(art, parent, position, std::move(onClick), {210, 210});
    auto* button = g->GetComponent<engine::Button>();
    engine::ColorBlock colors = button->colors();
    colors.disabledColor = colors.normalColor;
    button->SetColors(colors);
    return g;
}

// The clear's confetti: small pieces of the ink colours falling over the whole backdrop.
GameObject* BuildConfetti(engine::Transform* backdrop) {
    GameObject* area = sceneui::Rect("Confetti", backdrop);
    area->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* fall = area->AddComponent<ConfettiFall>();
    const engine::Color colors[] = {{0.95f, 0.45f, 0.45f, 1}, {0.45f, 0.65f, 0.95f, 1}, {1.0f, 0.82f, 0.3f, 1},
                                    {0.5f, 0.8f, 0.45f, 1},   {0.75f, 0.55f, 0.9f, 1},  {0.4f, 0.8f, 0.8f, 1}};
    constexpr int count = 42;
    for (int i = 0; i < count; ++i) {
        const float w = engine::Random::Range(18.0f, 34.0f);
        const engine::Vector2 at{engine::Random::Range(-540.0f, 540.0f), engine::Random::Range(-960.0f, 960.0f)};
        GameObject* piece = sceneui::Rect("Piece", &area->transform(), at, {w, w * engine::Random::Range(0.5f, 1.6f)});
        auto* image = piece->AddComponent<engine::UIImage>();
        image->SetColor(colors[i % std::size(colors)]);
        image->SetRaycastTarget(false);
        fall->pieces.push_back({piece->GetComponent<engine::RectTransform>(), engine::Random::Range(180.0f, 420.0f),
                                engine::Random::Range(-240.0f, 240.0f)});
    }
    return area;
}

// The back key's closer of a panel: hides it when it is up and says whether it did.
template <class Panel>
std::function<bool()> CloseIfShown(engine::Ref<Panel> panel) {
    return [panel] {
        if (!panel || !panel->IsShown()) return false;
        panel->Hide();
        return true;
    };
}

}  // namespace

MainSceneAssets MainSceneAssets::Load() {
    MainSceneAssets a;
    const std::string order = engine::Resources::LoadText("stages/order").value_or("");
    const auto names = StageList::ParseOrder(order, [](int line, std::string_view name) {
        const std::string quoted =
            nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        engine::Log::Warning("MainScene: stages/order.txt line " + std::to_string(line) + ": " + quoted +
                             " is not a picture name of the stages folder; skipped");
    });
    for (const std::string& name : names)
        if (auto s = LoadNamed("stages/" + name, name)) a.answers.push_back(s);
    for (const char* bg : {"bg_room", "bg_studio", "bg_park", "bg_sky", "bg_sunset", "bg_dots", "bg_garden"})
        if (auto s = LoadNamed(std::string("backgrounds/") + bg, bg)) a.backgrounds.push_back(s);
    a.okStar = LoadNamed("ui/okStar", "okStar");
    a.ngStar = LoadNamed("ui/ngStar", "ngStar");
    if (a.answers.empty()) engine::Log::Error("MainScene: no level pictures found in the assets.");
    return a;
}

const MainSceneAssets& MainSceneAssets::Shipped() {
    static const MainSceneAssets assets = Load();
    return assets;
}

void MainScene::Register(const MainSceneAssets& assets) {
    engine::SceneManager::RegisterScene(Game::SceneName, [&assets] { Build(assets); });
}

void MainScene::Build(const MainSceneAssets& assets) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // The level's background lies under the playfield: a backdrop canvas drawn before the world.
    // It covers the screen, cut at the sides of a narrow one rather than leaving bands above and
    // below; the UI instead fits the design frame whole on the screen, as the camera's view does
    // (Game::Awake), so no control is cut off and the UI stays over the world it points at.
    const bool narrow = NarrowerThanDesign();
    GameObject* backdrop = sceneui::Rect("BackgroundCanvas", nullptr);
    auto* backdropCanvas = backdrop->AddComponent<engine::Canvas>();
    backdropCanvas->SetSortingOrder(-1);
    backdropCanvas->SetMatchWidthOrHeight(narrow ? 1.0f : 0.0f);
    auto* background = sceneui::Rect("Background", &backdrop->transform())->AddComponent<engine::UIImage>();
    background->SetRaycastTarget(false);

    GameObject* canvasObject = sceneui::Rect("Canvas", nullptr);
    // The level's UI fits the screen less the banner's strip, as the camera's view does.
    const LevelArea area = LevelArea::Current();
    area.FitCanvas(*canvasObject->AddComponent<engine::Canvas>());
    GameObject* levelFrame = sceneui::Rect("LevelFrame", &canvasObject->transform());
    area.FitFrame(*levelFrame->GetComponent<engine::RectTransform>());
    engine::Transform* ui = &levelFrame->transform();

    engine::CanvasGroup* gameGroup = Group("GameCanvas", ui);
    PlayfieldDef pdef;
    pdef.uiParent = &gameGroup->transform();
    Playfield field = BuildPlayfield(pdef);
    engine::Ref<paint::Painter> painter = field.painter;
    // The overlays and the finish frame belong to the painting: when the result screen moves and
    // shrinks the canvas, they go with it.
    engine::Transform* canvasTransform = &field.canvas->transform();
    for (engine::SpriteRenderer* overlay : {field.mask, field.line, field.waku})
        if (overlay) overlay->transform().SetParent(canvasTransform, true);
    GameObject* canvasBackground = GameObject::Create("CanvasBackground");
    canvasBackground->transform().SetPosition(canvasTransform->position());

    engine::Transform* hud = &gameGroup->transform();
    // Top row: the target picture sits at the left; the controls line up on the right.
    GameObject* paletteButton = Button("button_palette", hud, {70, 830}, [] {}, {160, 160});
    GameObject* stageSelect = Button("button_levels", hud, {250, 830}, [] {}, {160, 160});
    GameObject* skip = Button("button_skip", hud, {430, 830}, OnGame(&Game::SkipLevel), {160, 160});
    Button("button_zoom_in", hud, {-465, 470}, [] { UIEffects::Instance()->ZoomIn(); }, {130, 130});
    Button("button_zoom_out", hud, {-465, 320}, [] { UIEffects::Instance()->ZoomOut(); }, {130, 130});
    Button("button_clear", hud, {430, -360}, OnGame(&Game::ClearPalette), {150, 150});
    BuildLesson(hud);
    // Made before the controls, it would pass under the clear control next to the white ink.
    if (field.mixSwatch) field.mixSwatch->transform().SetAsLastSibling();

    engine::CanvasGroup* title = Group("TitleCanvas", ui);
    // It stays up until the first press, so it keeps off the canvas (the top of the picture to
    // paint would hide under it): in the band between the top-right controls and the canvas,
    // under those controls and right of the target picture's card.
    auto* banner = sceneui::Picture("Banner", &title->transform(), "ui/panel", {250, 696}, {520, 100});
    banner->SetPreserveAspect(false);
    banner->SetRaycastTarget(false);
    Text("Title", &title->transform(), {250, 699}, {500, 92}, 76.0f, {0.93f, 0.36f, 0.33f, 1.0f})->SetText("Pigmentus");
    GameObject* languageButton = Button("button_language", &title->transform(), {430, 830}, [] {}, {160, 160});

    engine::CanvasGroup* done = Group("DoneCanvas", ui);
    // Far enough from the edge that its wiggle to the right stays on the screen.
    GameObject* doneButton =
        Button("button_done", &done->transform(), {380, -110}, OnGame(&Game::GameClear), {230, 230});
    // Clear of the button's rim and shadow, which hid the word's top half, and above the trash.
    auto* doneText = Text("DoneText", &doneButton->transform(), {0, -142}, {300, 60}, 50.0f);

    // The clear's back light and falling confetti lie on the backdrop, behind the paintings.
    engine::CanvasGroup* backLight = Group("BackLightCanvas", &backdrop->transform());
    sceneui::Picture("BackLight", &backLight->transform(), "ui/confetti", {0, 480}, {900, 500});
    GameObject* confetti = BuildConfetti(&backdrop->transform());
    engine::CanvasGroup* starGroup = Group("StarCanvas", ui);
    std::vector<engine::Ref<engine::UIImage>> starImages;
    for (int i = 0; i < 3; ++i)
        starImages.emplace_back(sceneui::Picture("Star" + std::to_string(i + 1), &starGroup->transform(), "ui/ngStar",
                                                 {-250.0f + 250 * i, i == 1 ? 560.0f : 510.0f}, {230, 230}));

    engine::CanvasGroup* cleared = Group("GameClearCanvas", ui);
    ResultButton("button_next", &cleared->transform(), {170, ResultButtonsY}, OnGame(&Game::GoToNextLevel));
    ResultButton("button_retry", &cleared->transform(), {-170, ResultButtonsY}, OnGame(&Game::Retry));
    // Once every picture is painted: a line saying so, and the way to the selector, over the stars
    // where the hidden top row of controls was.
    GameObject* allPainted = sceneui::Rect("AllPaintedNote", &cleared->transform(), {0, 790}, {1000, 150});
    auto* allPaintedText = Text("AllPaintedText", &allPainted->transform(), {-80, 0}, {800, 130}, 46.0f);
    GameObject* pickPicture = Button("button_levels", &allPainted->transform(), {420, 0}, [] {}, {130, 130});
    engine::CanvasGroup* failed = Group("GameFailedCanvas", ui);
    // Between the stars and the paintings.
    auto* tooDifferent = Text("TooDifferentText", &failed->transform(), {0, 296}, {900, 150}, 92.0f);
    // Retry's place beside Skip; alone it stands in the middle (UIEffects).
    GameObject* failedRetry =
        ResultButton("button_retry", &failed->transform(), {-170, ResultButtonsY}, OnGame(&Game::ReloadScene));
    GameObject* failedSkip =
        ResultButton("button_skip", &failed->transform(), {170, ResultButtonsY}, OnGame(&Game::SkipLevel));

    // Under the finished paintings, on a card of its own so it reads over the floor and its band.
    GameObject* fansObject = sceneui::Rect("FansPanel", ui, {0, -505}, {920, 240});
    auto* fansGroup = fansObject->AddComponent<engine::CanvasGroup>();
    auto* fansCard = sceneui::Picture("Card", &fansObject->transform(), "ui/panel", {0, 0}, {920, 240});
    fansCard->SetPreserveAspect(false);
    // The badge at the left; the rank title and, under it, the heart with the fan count.
    // Each has room for its pulse to half as big again.
    auto* rankBadge = sceneui::Picture("RankBadge", &fansObject->transform(), "ui/rank_1", {-335, 4}, {180, 180});
    auto* fansTitle = Text("RankTitle", &fansObject->transform(), {145, 48}, {590, 96}, 66.0f);
    auto* heart = sceneui::Picture("Heart", &fansObject->transform(), "ui/heart", {-125, -52}, {76, 76});
    auto* fansNumber = Text("FansNumber", &fansObject->transform(), {165, -52}, {430, 90}, 58.0f);
    // The zoom lesson of level 4: a card over the canvas that a tap puts away.
    GameObject* pinchTemplate = sceneui::Rect("PinchTutorialCanvas", ui);
    pinchTemplate->SetActive(false);
    auto* pinchGroup = pinchTemplate->AddComponent<engine::CanvasGroup>();
    // It lets every press through to the level and goes with the first one, so the press that
    // dismisses it also paints or mixes.
    // Under the title, which stays up with it until the first press.
    auto* pinchCardImage = sceneui::Picture("TapToClose", &pinchTemplate->transform(), "ui/panel", {0, 250}, {760, 300});
    pinchCardImage->SetPreserveAspect(false);
    GameObject* pinchCard = pinchCardImage->gameObject();
    sceneui::Picture("PinchIcon", &pinchCard->transform(), "ui/button_zoom_in", {-260, 0}, {150, 150});
    auto* pinch = pinchTemplate->AddComponent<PinchTutorial>();
    pinch->text = Text("PinchText", &pinchCard->transform(), {70, 45}, {520, 110}, 76.0f);
    pinch->hint = Text("PinchHint", &pinchCard->transform(), {70, -75}, {540, 100}, 40.0f);
    auto* pinchDismiss = pinchTemplate->AddComponent<DestroyCanvas>();
    pinchDismiss->canvasGroup = pinchGroup;
    pinchDismiss->dismissOnAnyPress = true;

    // The match pop-up: a star that jumps off the brush when a mix hits a colour of the picture.
    GameObject* popObject = sceneui::Rect("PopTextMaker", ui);
    auto* popMaker = popObject->AddComponent<PopTextMaker>();
    GameObject* matchObject = sceneui::Rect("MatchPop", ui, {}, {200, 200});
    auto* matchPop = matchObject->AddComponent<PopText>();
    matchPop->text = sceneui::Picture("Star", &matchObject->transform(), "ui/okStar", {}, {200, 200});
    matchObject->SetActive(false);
    popMaker->canvas = popObject->GetComponent<engine::RectTransform>();
    popMaker->matchTemplate = matchPop;

    // The cross-promotion card belongs to the level's controls: a panel or an offer opened over
    // the level covers it, so it never hides their close controls.
    auto* cross = BuildCrossPromotionCard(ui);
    // Lesson cards lie over the level and under every panel the player opens.
    GameObject* topCanvas = sceneui::Rect("TopCanvas", ui);
    LevelSelector* levels = BuildLevelSelectPanel(ui, assets.okStar, assets.ngStar);
    // The reset question opens over the language panel that holds its button, so it is built
    // after it; the button finds it through this handle.
    auto clearDataRef = std::make_shared<engine::Ref<ClearDataDialog>>();
    LanguageSelector* languages = BuildLanguagePanel(ui, [clearDataRef] {
        if (*clearDataRef) (*clearDataRef)->Show();
    });
    ClearDataDialog* clearData = BuildClearDataDialog(ui);
    *clearDataRef = clearData;
    engine::Ref<LevelSelector> levelsRef = levels;
    engine::Ref<LanguageSelector> languagesRef = languages;
    for (GameObject* opener : {stageSelect, pickPicture})
        opener->GetComponent<engine::Button>()->onClick.AddListener([levelsRef] {
            if (levelsRef) levelsRef->Show();
        });
    languageButton->GetComponent<engine::Button>()->onClick.AddListener([languagesRef] {
        if (languagesRef) languagesRef->Show();
    });

    // The palette skins: the board shows the skin in use from the first frame; the selector opens
    // from the palette control and the unlock offer over everything but the cover.
    GameSkinSelector* skins = BuildSkinSelector(ui, field.paletteBoard->GetComponent<engine::SpriteRenderer>());
    engine::Ref<GameSkinSelector> skinsRef = skins;
    paletteButton->GetComponent<engine::Button>()->onClick.AddListener([skinsRef] {
        if (skinsRef) skinsRef->Show();
    });
    engine::Ref<UnlockSkinDialog> offer = skins->unlockSkinDialog;

    // The cover goes last so it draws over everything while the level loads.
    engine::CanvasGroup* cover = Group("SceneLoadCanvas", ui);
    area.CoverStrips(*cover->GetComponent<engine::RectTransform>());  // the whole screen, not the design frame
    GameObject* coverImage = sceneui::Rect("Cover", &cover->transform());
    coverImage->GetComponent<engine::RectTransform>()->StretchToParent();
    coverImage->AddComponent<engine::UIImage>()->SetColor({1.0f, 0.96f, 0.9f, 1.0f});
    // Over the cover too: the player must see that progress is not being kept, whatever is up.
    // Along the bottom edge, under the palette, where nothing is pressed.
    GameObject* noticeObject = sceneui::Rect("StorageNotice", ui, {0, -912}, {1080, 96});
    GameObject* badge = sceneui::Rect("Badge", &noticeObject->transform(), {}, {1000, 84});
    badge->SetActive(false);
    auto* plate = badge->AddComponent<engine::UIImage>();
    plate->SetColor({0.24f, 0.17f, 0.13f, 0.88f});
    plate->SetRaycastTarget(false);
    auto* notice = noticeObject->AddComponent<StorageNotice>();
    notice->badge = badge;
    notice->text = Text("Text", &badge->transform(), {}, {980, 84}, 46.0f, {1.0f, 0.97f, 0.92f, 1.0f});
    // Last of the screens, so the quit dialog draws over everything, the cover included.
    auto* quitDialog = GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>();
    quitDialog->dialogParent = canvasObject;
    quitDialog->readsBackKey = false;  // the back key below hands it the presses nothing else took

    // The back key closes the topmost thing open: the reset question, a panel, a lesson card;
    // with nothing open it asks to quit.
    auto* backKey = GameObject::Create("BackKey")->AddComponent<BackKey>();
    engine::Ref<ClearDataDialog> clearDataDialog = clearData;
    engine::Ref<GameObject> lessons = topCanvas;
    backKey->closers = {
        CloseIfShown(clearDataDialog),
        CloseIfShown(languagesRef),
        CloseIfShown(levelsRef),
        CloseIfShown(skinsRef),
        // The offer takes the back key as its "No Thanks" once that shows, and swallows it before.
        [offer] {
            if (!offer || !offer->IsShown()) return false;
            if (offer->NoThanksShown()) offer->NoThanks();
            return true;
        },
        [lessons] {
            if (!lessons) return false;
            for (DestroyCanvas* card : lessons->GetComponentsInChildren<DestroyCanvas>())
                if (!card->dismissed()) {
                    card->OnTap();
                    return true;
                }
            return false;
        },
    };
    engine::Ref<AndroidBackButton> quit = quitDialog;
    backKey->askToQuit = [quit] {
        if (quit) quit->OnBackPressed();
    };

    ColorChecker& checker = *ColorChecker::Instance();
    GameObject* fansManagerObject = GameObject::Create("FanManager");
    fansManagerObject->SetActive(false);
    auto* fans = fansManagerObject->AddComponent<FanManager>();
    fans->canvasGroup = fansGroup;
    fans->titleTextUI = fansTitle;
    fans->fansNumberTextUI = fansNumber;
    fans->rankImage = rankBadge;
    fans->heartImage = heart;
    for (int rank = 1; rank <= 7; ++rank)
        fans->rankSprites.push_back(engine::Resources::LoadSprite("ui/rank_" + std::to_string(rank)));
    fansManagerObject->SetActive(true);

    StageMaker& stage = *StageMaker::Instance();
    stage.answers = assets.answers;
    stage.backgrounds = assets.backgrounds;
    stage.backgroundImage1 = background;
    stage.answer = field.answer;
    stage.line = field.line;
    stage.mask = field.mask;
    stage.colorChecker = &checker;
    const Palette* skinLayout = skins->CurrentPaletteSetting();
    stage.mixTutorial = BuildMixTutorial(skinLayout ? *skinLayout : *field.paletteSetting);

    GameObject* effectsObject = GameObject::Create("UIEffects");
    effectsObject->SetActive(false);
    auto* effects = effectsObject->AddComponent<UIEffects>();
    effects->doneButton = doneButton;
    effects->answer = field.answer->gameObject();
    effects->inkCanvas = field.canvas->gameObject();
    effects->inkCanvasBackground = canvasBackground;
    effects->easel = field.easel->GetComponent<engine::SpriteRenderer>();
    effects->skipButton = skip->GetComponent<engine::Button>();
    effects->clearFrameHalfWidth = 3.5f;  // the finish frame is 7 units across
    effects->failedSkipButton = failedSkip->GetComponent<engine::Button>();
    effects->failedRetryButton = failedRetry->GetComponent<engine::Button>();
    effects->isRewardedAdLoaded = [] { return Vellum::Ads::AdManager::Instance().IsRewardBasedVideoLoaded(); };
    effects->setBrushScale = [painter](float scale) {
        if (painter) painter->brush.scale = scale;
    };

    // Like an authored scene, the level flow wakes only once all its references are in place.
    GameObject* gameObject = GameObject::Create("Game");
    gameObject->SetActive(false);
    Game* game = gameObject->AddComponent<Game>();
    game->topCanvas = topCanvas;
    game->titleCanvas = title;
    game->gameCanvas = gameGroup;
    game->gameClearCanvas = cleared;
    game->gameFailedCanvas = failed;
    game->doneCanvas = done;
    game->sceneLoadCanvas = cover;
    game->starCanvas = starGroup;
    game->backLightCanvas = backLight;
    game->pinchTutorialCanvasTemplate = pinchGroup;
    game->confetti = confetti;
    game->stageSelectButton = stageSelect;
    game->paletteButton = paletteButton;
    game->crossPlayer = cross;
    game->stars = starImages;
    game->doneText = doneText;
    game->tooDifferentText = tooDifferent;
    game->allPaintedNote = allPainted;
    game->allPaintedText = allPaintedText;
    game->okStar = assets.okStar;
    game->ngStar = assets.ngStar;
    // The controllers reach one another as the scene's singletons (Game, Player, UIEffects,
    // StageMaker, PopTextMaker, FanManager); what is wired here are the calls beyond the scene.
    // There is no vibration manager yet: Player's and UIEffects' vibrations stay unwired, and say so.
    effectsObject->SetActive(true);
    gameObject->SetActive(true);
}
