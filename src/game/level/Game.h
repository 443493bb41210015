#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/level/LevelExits.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"
#include "vellum/cross_promotion/CrossPromotionAdPlayer.h"

/// The spine of one level attempt: picks the level, has the stage built, starts the level on the
/// first accepted press, scores Done into stars and leads to the clear or fail screen, and reloads
/// the scene for the next attempt.
class Game : public Vellum::AutoCreateSingletonBehaviour<Game> {
public:
    static constexpr const char* SceneName = "Main";
    /// Frames after scene start during which a press cannot start the level.
    static constexpr int StartDelayFrames = 15;
    /// The screen the scene is laid out for; narrower windows show its full width.
    static constexpr float DesignWidth = 1080.0f;
    static constexpr float DesignHeight = 1920.0f;

    /// 1-based level to play; 0 = not chosen (the next scene start takes MaxClearStageID + 1).
    /// Process-wide: survives scene reloads.
    static int CurrentLevel;

    // Scene references (MainScene sets them before the object is activated).
    engine::Ref<engine::GameObject> topCanvas;
    engine::Ref<engine::CanvasGroup> titleCanvas, gameCanvas, gameClearCanvas, gameFailedCanvas, doneCanvas,
        sceneLoadCanvas, starCanvas, backLightCanvas;
    engine::Ref<engine::CanvasGroup> pinchTutorialCanvasTemplate;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> stageSelectButton;
    engine::Ref<engine::GameObject> paletteButton;
    engine::Ref<Vellum::CrossPromotion::CrossPromotionAdPlayer> crossPlayer;
    std::vector<engine::Ref<engine::UIImage>> stars;
    engine::Ref<engine::UIText> doneText;
    engine::Ref<engine::UIText> tooDifferentText;
    /// On the clear screen: says every picture is painted and leads to the level selector; shown
    /// only on clears once that is true (the next level then goes round the pictures again).
    engine::Ref<engine::GameObject> allPaintedNote;
    engine::Ref<engine::UIText> allPaintedText;
    std::shared_ptr<engine::Sprite> okStar;
    std::shared_ptr<engine::Sprite> ngStar;

    /// Where leaving a level asks for ads and the palette offer.
    LevelExits exits = LevelExits::Shipped();

    int canStartFrame = 0;
    bool IsStarted = false;
    bool IsFinished = false;
    engine::Vector3 cameraStartPos;

    /// A press while the level has not started; starts it unless it is too early or the cover is up.
    void GameStart();
    /// Fades the Done control in when it is hidden.
    void ShowDone();
    /// The Done control: scores the canvas once and shows the result.
    void GameClear();
    void GameOver();
    void GoToNextLevel();
    /// Replays the level just cleared.
    void Retry();
    /// Skips the level through a rewarded video; counts as a clear when it pays out.
    void SkipLevel();
    void ClearPalette();
    /// Forgets all progress and starts again at level 1.
    void ClearData();
    /// Leaves the level (through an interstitial from level 3 on, when one may be shown).
    void ReloadScene();
    void NoInterstitialReloadScene();
    /// Loads the scene "Main" at the end of this frame.
    void _ReloadScene();

    /// The stars of the finished level (1 to 3), 0 before Done.
    int starCount() const { return starCount_; }
    /// Whether every picture of the stage list has been cleared once.
    static bool AllPicturesPainted();

    void Awake() override;
    void Start() override;

private:
    engine::Routine StartRoutineBody();
    void ClearCamera();
    int starCount_ = 0;
};
