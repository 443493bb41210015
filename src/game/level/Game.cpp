/*
 * Carries one attempt from scene start to scene reload. Awake settles the level, has the stage
 * built and puts up a cover that drops when the A/B fetch completes; GameStart then takes the
 * first accepted press, and GameClear scores the canvas once and splits into the clear screen or
 * GameOver. CurrentLevel and the stored scores link one attempt to the next: a clear advances
 * CurrentLevel at once, so the exits after it read it as the level to come, while a failure leaves
 * it, so a reload repeats the level.
 */
#include "game/level/Game.h"

#include "engine/camera/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/effects/UIEffects.h"
#include "game/level/GameScore.h"
#include "game/util/GameEventKeys.h"
#include "game/pacing/ABTester.h"
#include "game/painting/Player.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageList.h"
#include "game/picture/StageMaker.h"
#include "game/progress/FanManager.h"
#include "game/progress/Stars.h"
#include "game/scene/LevelArea.h"
#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/SaturatingMath.h"
#include "vellum/stage_system/StageScoreManager.h"
#include "vellum/store/rate/RateManager.h"
#include "vellum/user/UserDataManager.h"

namespace {

Vellum::StageSystem::StageScoreManager& Scores() { return Vellum::StageSystem::StageScoreManager::Default(); }

// The level after the highest cleared one. The stored number may have been edited to anything:
// a negative one starts from the first level, the largest one stays there.
int LevelAfter(int maxClear) { return maxClear < 0 ? 1 : Vellum::SaturatingAdd(maxClear, 1); }

void Show(const engine::Ref<engine::CanvasGroup>& g) {
    if (g) CanvasGroupExtensions::Show(*g);
}
void Hide(const engine::Ref<engine::CanvasGroup>& g) {
    if (g) CanvasGroupExtensions::Hide(*g);
}

}  // namespace

int Game::CurrentLevel = 0;
namespace {
const engine::ProcessReset currentLevelReset("Game::CurrentLevel", [] { Game::CurrentLevel = 0; });
}  // namespace

void Game::Awake() {
    Vellum::AutoCreateSingletonBehaviour<Game>::Awake();  // this becomes the scene's instance
    canStartFrame = engine::Time::frameCount() + StartDelayFrames;
    // The design frame is 1080 x 1920: a narrower window (1080 x 2400) would cut its sides off,
    // and the banner's strip takes the bottom of the screen.
    if (engine::Camera* cam = engine::Camera::main()) LevelArea::Current().FitCamera(*cam);
    engine::Input::SetMultiTouchEnabled(true);
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(1.0f);

    // Only an unchosen level is derived from progress: with 7 as the highest clear it becomes 8. A
    // value left by a clear, a retry or a skip survives the reload and is kept.
    if (CurrentLevel == 0) CurrentLevel = LevelAfter(Scores().MaxClearStageID());
    Stars::Init();
    StageMaker::Instance()->Init(CurrentLevel);

    const int maxClear = Scores().MaxClearStageID();
    if (maxClear <= 2) {
        if (stageSelectButton) stageSelectButton->SetActive(false);
        if (paletteButton) paletteButton->SetActive(false);
    }
    // The same limit as `maxClear < 4` in StartRoutineBody, which decides again only after the
    // fetch; hiding here covers the wait.
    if (maxClear <= 3 && crossPlayer) crossPlayer->Hide();

    if (doneText) doneText->SetText(LangLocalizer::Loc("play.done"));
    if (tooDifferentText) tooDifferentText->SetText(LangLocalizer::Loc("play.fail"));
    if (allPaintedText) allPaintedText->SetText(LangLocalizer::Loc("clear.all_painted"));
    if (allPaintedNote) allPaintedNote->SetActive(false);
    if (confetti) confetti->SetActive(false);

    Show(titleCanvas);
    Show(gameCanvas);
    Hide(gameClearCanvas);
    Hide(gameFailedCanvas);
    Hide(doneCanvas);
    Hide(starCanvas);
    Hide(backLightCanvas);
    Show(sceneLoadCanvas);

    ABTester::Instance().StartFetchAsync();
    // The wait runs on the container and not on this object, so the callback holds its own handle
    // to the cover and touches no member of Game.
    engine::Ref<engine::CanvasGroup> cover = sceneLoadCanvas;
    // Hosted by the main-thread container, which also brings the platform's callbacks to this
    // thread: asking for it here gives every level scene one from its first frame on.
    Vellum::BehaviourExtensions::DoAfterFlagActivated(
        Vellum::MainThreadActionContainer::Instance(), [] { return ABTester::Instance().IsFetchComplete(); },
        [cover] { Hide(cover); });
}

void Game::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine Game::StartRoutineBody() {
    co_await engine::Until{[] { return ABTester::Instance().IsFetchComplete(); }};
    const int maxClear = Scores().MaxClearStageID();
    // The tutorial belongs to level 4 and still comes up when that level is replayed right after
    // its first clear (maxClear 4); from maxClear 5 on it stays away.
    if (CurrentLevel == 4 && maxClear <= 4 && pinchTutorialCanvasTemplate && topCanvas) {
        engine::GameObject* copy =
            engine::Instantiate(pinchTutorialCanvasTemplate->gameObject(), &topCanvas->transform());
        if (auto* group = copy ? copy->GetComponent<engine::CanvasGroup>() : nullptr) {
            copy->SetActive(true);
            CanvasGroupExtensions::AnimShow(*group, *this);
        }
    }
    if (crossPlayer) {
        if (maxClear < 4)
            crossPlayer->Hide();
        else
            crossPlayer->Play();
    }
}

void Game::GameStart() {
    if (IsStarted) return;
    // A refused press leaves IsStarted false, so a later one can still start the level. With Awake
    // in frame 100, presses before frame 115 are refused, and after that for as long as the cover
    // is more than half opaque.
    if (engine::Time::frameCount() < canStartFrame || (sceneLoadCanvas && sceneLoadCanvas->alpha() > 0.5f)) return;
    IsStarted = true;
    // Taken before play can move the camera; ClearCamera works out its target from this position.
    if (engine::Camera* cam = engine::Camera::main()) cameraStartPos = cam->transform().position();
    Scores().StartStage(CurrentLevel);
    UIEffects::Instance()->DelayShowSkip();
    if (titleCanvas) CanvasGroupExtensions::AnimHide(*titleCanvas, *this);
    Hide(sceneLoadCanvas);
}

void Game::ShowDone() {
    // Once the fade has lifted alpha to 0.01, further calls do nothing, so they cannot restart it.
    if (doneCanvas && doneCanvas->alpha() < 0.01f) CanvasGroupExtensions::AnimShow(*doneCanvas, *this);
}

void Game::GameClear() {
    // Lets the scoring, the stored stars and the level advance below happen once per scene,
    // however often Done is pressed.
    if (IsFinished) return;
    IsFinished = true;

    const float d = ColorChecker::Instance()->TotalColorDifference();
    const int n = GameScore::StarCount(d);
    starCount_ = n;
    // The one star of a failure is no reward: beside "Too different..." a gold star would read as
    // one, so the fail screen shows every star unearned.
    const int shown = GameScore::IsClear(n) ? n : 0;
    // The sprites are chosen now but stay disabled until StarEffect reveals them. With two stars,
    // indices 0 and 1 get okStar and index 2 gets ngStar.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->SetSprite(static_cast<int>(i) < shown ? okStar : ngStar);
        stars[i]->SetEnabled(false);
    }
    std::vector<engine::Ref<engine::UIImage>> starImages = stars;
    engine::Ref<engine::CanvasGroup> starGroup = starCanvas;
    LerpUtil::DelayStart(*this, 0.5f, [this, starImages, starGroup, shown] {
        if (starGroup) CanvasGroupExtensions::AnimShow(*starGroup, *this);
        UIEffects::Instance()->StarEffect(starImages, shown);
    });
    Hide(doneCanvas);
    Hide(gameCanvas);
    if (Player* player = Player::Instance()) player->GameClear();
    ClearCamera();
    UIEffects::Instance()->GameClear();
    // Stores n and not `shown`, so a failure is kept as one star; LevelIcon applies IsClear again
    // before it draws any star as earned.
    Stars::EarnStar(CurrentLevel, n);
    if (n == 3) {
        FanManager& fans = *FanManager::Instance();
        fans.Show();
        fans.EarnFans(CurrentLevel);
    }
    // GameOver has to see the level just played, so this branch leaves before CurrentLevel
    // advances.
    if (!GameScore::IsClear(n)) {
        GameOver();
        return;
    }
    LerpUtil::DelayStart(*this, 0.5f, [this] {
        if (backLightCanvas) CanvasGroupExtensions::AnimShow(*backLightCanvas, *this);
        if (confetti) confetti->SetActive(true);
        if (gameClearCanvas) CanvasGroupExtensions::AnimShow(*gameClearCanvas, *this);
    });
    if (CurrentLevel >= 2)
        LerpUtil::DelayStart(*this, 2.0f, [] { Vellum::Store::Rate::RateManager::Instance().ShowRateDialog(false); });
    Scores().Success(CurrentLevel, 0, 0);
    // From here on CurrentLevel means the next level. Whatever concerns the one just cleared
    // (stars, fans, the rate dialog test, Success) has to stay above this line.
    CurrentLevel = Vellum::SaturatingAdd(CurrentLevel, 1);
    // After the last picture the next level starts the list again: the player is told, and offered
    // the selector, rather than finding the first picture back without a word.
    if (allPaintedNote) allPaintedNote->SetActive(AllPicturesPainted());
}

// Compares stored progress with the size of the stage list, so GameClear asks only after Success
// has recorded the clear. Without a StageMaker in the scene the answer is false.
bool Game::AllPicturesPainted() {
    const StageMaker* stage = StageMaker::FindInstance();
    return stage && StageList::AllPainted(Scores().MaxClearStageID(), static_cast<int>(stage->answers.size()));
}

void Game::GameOver() {
    if (gameFailedCanvas) CanvasGroupExtensions::AnimShow(*gameFailedCanvas, *this);
    Scores().Fail(CurrentLevel);
    LerpUtil::DelayStart(*this, 2.0f, [] { UIEffects::Instance()->ShowSkipButton(); });
}

void Game::ClearCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Ref<engine::Camera> camera = cam;
    const engine::Vector3 from = cam->transform().position();
    // Any sideways or vertical shift made during play is undone, and z ends 2.5 beyond its
    // starting value, wherever the camera is now.
    const engine::Vector3 to{cameraStartPos.x, cameraStartPos.y, cameraStartPos.z + 2.5f};
    StartRoutine(LerpUtil::LerpSignInOut(1.0f, [camera, from, to](float t) {
        if (camera) camera->transform().SetPosition(engine::Vector3::Lerp(from, to, t));
    }));
}

void Game::GoToNextLevel() {
    // CurrentLevel has already advanced, so the palette offer comes on the way into levels 5, 10,
    // 15, that is after clearing 4, 9 or 14. The `< 5` test also keeps 0 out, which the remainder
    // alone would let through.
    if (CurrentLevel < 5 || CurrentLevel % 5 != 0) {
        ReloadScene();
        return;
    }
    // The dialog may finish much later, so the callback checks a handle instead of relying on
    // `this`.
    engine::Ref<Game> self = this;
    auto reload = [self] {
        if (self) self->ReloadScene();
    };
    if (exits.showUnlockSkinDialog)
        exits.showUnlockSkinDialog(reload);
    else
        reload();
}

// Undoes the advance made by GameClear: after clearing level 7 CurrentLevel is 8, and this brings
// it back to 7.
void Game::Retry() {
    CurrentLevel = Vellum::SaturatingSub(CurrentLevel, 1);
    ReloadScene();
}

void Game::SkipLevel() {
    if (!exits.showRewardedVideo) return;
    engine::Ref<Game> self = this;
    // The paid skip is recorded even if this Game is gone by then; only the reload needs the
    // handle. No stars are stored for a skipped level, and an unpaid video changes nothing.
    exits.showRewardedVideo(
        [self] {
            Vellum::Analytics::AnalyticsManager::Instance().SendEvent(GameEventKeys::SkipLevelKey());
            Scores().Success(CurrentLevel, 0, 0);
            CurrentLevel = Vellum::SaturatingAdd(CurrentLevel, 1);
            if (self) self->ReloadScene();
        },
        [] {});
}

void Game::ClearPalette() {
    if (Player* player = Player::Instance()) player->ClearPalette();
}

void Game::ClearData() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Scores().SetMaxClearStageID(0);
    Vellum::User::UserDataManager::Instance().ResetData();
    Stars::Clear();
    // Back to "not chosen": the next Awake finds a highest clear of 0 and takes level 1. It also
    // keeps ReloadScene from asking for an interstitial.
    CurrentLevel = 0;
    ReloadScene();
}

void Game::ReloadScene() {
    Show(sceneLoadCanvas);
    // The one-frame delay gives the cover a chance to be drawn before an ad or the scene load
    // takes over.
    LerpUtil::Delay1FrameStart(*this, [this] {
        // After a clear this tests the level to come, so clearing level 2 (CurrentLevel 3) is the
        // first that can lead to an interstitial. At 2 or below canShowInterstitial is not even
        // called.
        if (CurrentLevel <= 2 || !exits.canShowInterstitial || !exits.canShowInterstitial() ||
            !exits.showInterstitial) {
            _ReloadScene();
            return;
        }
        engine::Ref<Game> self = this;
        exits.showInterstitial([self] {
            if (self) self->_ReloadScene();
        });
    });
}

void Game::NoInterstitialReloadScene() {
    Show(sceneLoadCanvas);
    LerpUtil::Delay1FrameStart(*this, [this] { _ReloadScene(); });
}

void Game::_ReloadScene() { engine::SceneManager::LoadScene(SceneName); }
