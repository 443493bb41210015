#include "game/scene/MainScene.h"

#include <sstream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ColorChecker.h"
#include "game/FanManager.h"
#include "game/Game.h"
#include "game/StageMaker.h"

namespace {

using engine::GameObject;

std::shared_ptr<engine::Sprite> LoadNamed(const std::string& path, const std::string& name) {
    auto sprite = engine::Resources::LoadSprite(path);
    if (sprite) sprite->SetName(name);
    return sprite;
}

GameObject* UiObject(const std::string& name, engine::Transform* parent, engine::Vector2 position = {},
                     engine::Vector2 size = {1080, 1920}) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return g;
}

engine::CanvasGroup* Group(const std::string& name, engine::Transform* parent) {
    return UiObject(name, parent)->AddComponent<engine::CanvasGroup>();
}

engine::UIText* Text(const std::string& name, engine::Transform* parent, engine::Vector2 position) {
    return UiObject(name, parent, position, {800, 120})->AddComponent<engine::UIText>();
}

// `art` is the sprite under ui/.
GameObject* ButtonObject(const std::string& art, engine::Transform* parent, engine::Vector2 position,
                         std::function<void()> onClick) {
    GameObject* g = UiObject(art, parent, position, {220, 220});
    g->AddComponent<engine::UIImage>()->SetSprite(engine::Resources::LoadSprite("ui/" + art));
    g->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    return g;
}

// Every call goes through the scene's Game at the time of the press.
std::function<void()> OnGame(void (Game::*op)()) {
    return [op] {
        if (Game* g = Game::FindInstance()) (g->*op)();
    };
}

}  // namespace

const MainSceneAssets& MainSceneAssets::Shipped() {
    static const MainSceneAssets assets = [] {
        MainSceneAssets a;
        std::istringstream order(engine::Resources::LoadText("stages/order").value_or(""));
        for (std::string name; std::getline(order, name);) {
            while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
            if (name.empty()) continue;
            if (auto s = LoadNamed("stages/" + name, name)) a.answers.push_back(s);
        }
        for (const char* bg : {"bg_room", "bg_studio", "bg_park", "bg_sky", "bg_sunset", "bg_dots", "bg_garden"})
            if (auto s = LoadNamed(std::string("backgrounds/") + bg, bg)) a.backgrounds.push_back(s);
        a.okStar = LoadNamed("ui/okStar", "okStar");
        a.ngStar = LoadNamed("ui/ngStar", "ngStar");
        if (a.answers.empty()) engine::Log::Error("MainScene: no level pictures found in the assets.");
        return a;
    }();
    return assets;
}

void MainScene::Register(const MainSceneAssets& assets) {
    engine::SceneManager::RegisterScene(Game::SceneName, [&assets] { Build(assets); });
}

void MainScene::Build(const MainSceneAssets& assets) {
    // The camera looks down the y axis at the playfield (screen right = +x, screen up = +z).
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({0, 10, 0});
    cameraObject->transform().SetEulerAngles({90, 0, 0});

    GameObject* answerObject = GameObject::Create("Answer");
    answerObject->transform().SetPosition({-2.2f, 0, 4.2f});
    answerObject->transform().SetLocalScale({0.35f, 1, 0.35f});
    auto* answer = answerObject->AddComponent<engine::SpriteRenderer>();
    GameObject* lineObject = GameObject::Create("Line");
    lineObject->transform().SetPosition({0, 0.02f, 1.0f});
    auto* line = lineObject->AddComponent<engine::SpriteRenderer>();
    line->sortingOrder = 2;
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform().SetPosition({0, 0.01f, 1.0f});
    auto* mask = maskObject->AddComponent<engine::SpriteRenderer>();
    mask->sortingOrder = 1;

    GameObject* canvasObject = UiObject("Canvas", nullptr);
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* ui = &canvasObject->transform();

    auto* background = UiObject("Background", ui)->AddComponent<engine::UIImage>();
    engine::CanvasGroup* title = Group("TitleCanvas", ui);
    Text("Title", &title->transform(), {0, 700})->SetText("Pigmentus");
    engine::CanvasGroup* gameGroup = Group("GameCanvas", ui);
    GameObject* stageSelect = ButtonObject("button_levels", &gameGroup->transform(), {-420, 820}, [] {});
    GameObject* paletteButton = ButtonObject("palette", &gameGroup->transform(), {-180, 820}, [] {});
    ButtonObject("button_clear", &gameGroup->transform(), {420, -820}, OnGame(&Game::ClearPalette));
    ButtonObject("button_skip", &gameGroup->transform(), {420, 820}, OnGame(&Game::SkipLevel));
    engine::CanvasGroup* done = Group("DoneCanvas", ui);
    ButtonObject("button_done", &done->transform(), {0, -300}, OnGame(&Game::GameClear));
    auto* doneText = Text("DoneText", &done->transform(), {0, -450});
    engine::CanvasGroup* backLight = Group("BackLightCanvas", ui);
    engine::CanvasGroup* starGroup = Group("StarCanvas", ui);
    std::vector<engine::Ref<engine::UIImage>> starImages;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = UiObject("Star" + std::to_string(i + 1), &starGroup->transform(), {-260.0f + 260 * i, 500},
                                 {220, 220});
        starImages.emplace_back(s->AddComponent<engine::UIImage>());
    }
    engine::CanvasGroup* cleared = Group("GameClearCanvas", ui);
    ButtonObject("button_next", &cleared->transform(), {160, -700}, OnGame(&Game::GoToNextLevel));
    ButtonObject("button_retry", &cleared->transform(), {-160, -700}, OnGame(&Game::Retry));
    engine::CanvasGroup* failed = Group("GameFailedCanvas", ui);
    auto* tooDifferent = Text("TooDifferentText", &failed->transform(), {0, 200});
    ButtonObject("button_retry", &failed->transform(), {-160, -700}, OnGame(&Game::ReloadScene));
    ButtonObject("button_skip", &failed->transform(), {160, -700}, OnGame(&Game::SkipLevel));

    GameObject* fansObject = UiObject("FansPanel", ui, {0, 150}, {900, 360});
    auto* fansGroup = fansObject->AddComponent<engine::CanvasGroup>();
    auto* fansTitle = Text("RankTitle", &fansObject->transform(), {0, 80});
    auto* fansNumber = Text("FansNumber", &fansObject->transform(), {0, -60});

    GameObject* confetti = UiObject("Confetti", ui);
    confetti->AddComponent<engine::UIImage>()->SetSprite(engine::Resources::LoadSprite("ui/confetti"));
    GameObject* pinchTemplate = UiObject("PinchTutorialCanvas", ui);
    auto* pinchGroup = pinchTemplate->AddComponent<engine::CanvasGroup>();
    pinchTemplate->SetActive(false);
    GameObject* topCanvas = UiObject("TopCanvas", ui);
    auto* cross = UiObject("CrossPromotion", ui)->AddComponent<placeholder::CrossPromotionAdPlayer>();
    // The cover goes last so it draws over everything while the level loads.
    engine::CanvasGroup* cover = Group("SceneLoadCanvas", ui);
    UiObject("Cover", &cover->transform())->AddComponent<engine::UIImage>()->SetColor(engine::Color::white());

    ColorChecker& checker = ColorChecker::Instance();
    GameObject* fansManagerObject = GameObject::Create("FanManager");
    fansManagerObject->SetActive(false);
    auto* fans = fansManagerObject->AddComponent<FanManager>();
    fans->canvasGroup = fansGroup;
    fans->titleTextUI = fansTitle;
    fans->fansNumberTextUI = fansNumber;
    fansManagerObject->SetActive(true);

    StageMaker& stage = StageMaker::Instance();
    stage.answers = assets.answers;
    stage.backgrounds = assets.backgrounds;
    stage.backgroundImage1 = background;
    stage.answer = answer;
    stage.line = line;
    stage.mask = mask;
    stage.colorChecker = &checker;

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
    game->okStar = assets.okStar;
    game->ngStar = assets.ngStar;
    gameObject->SetActive(true);
}
