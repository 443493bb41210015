#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

/// The level's motion: camera zoom with the brush size following it, the Done-button wiggle, the
/// skip-button slide-in, the result choreography and the star reveal.
class UIEffects : public engine::Cloneable<UIEffects, Vellum::AutoCreateSingletonBehaviour<UIEffects>> {
public:
    static constexpr float MaxBrushScale = 0.055f;
    static constexpr float MinBrushScale = 0.015f;
    static constexpr float ZoomSeconds = 0.15f;
    static constexpr float SkipDelaySeconds = 30.0f;
    static constexpr float SkipSlideSeconds = 0.75f;
    static constexpr float ClearMoveSeconds = 1.0f;
    static constexpr float ClearFadeSeconds = 0.5f;
    static constexpr float StarDelaySeconds = 0.5f;
    static constexpr float StarSeconds = 0.35f;
    static constexpr float StarVibrateDelay = 0.1f;

    // Scene references.
    engine::Ref<engine::GameObject> doneButton;
    engine::Ref<engine::GameObject> answer;
    engine::Ref<engine::GameObject> inkCanvas;
    engine::Ref<engine::GameObject> inkCanvasBackground;
    engine::Ref<engine::SpriteRenderer> easel;
    std::shared_ptr<engine::Sprite> white512;
    engine::Ref<engine::Button> skipButton;
    /// World units: half the width of the framed painting before the result screen shrinks it.
    /// Set, the result screen shifts the paintings apart only as far as the screen has room for;
    /// 0 keeps the fixed shift.
    float clearFrameHalfWidth = 0.0f;
    /// The fail screen's skip control: the one that slides in once the level is over.
    engine::Ref<engine::Button> failedSkipButton;
    /// The fail screen's retry, placed where it stands beside the skip control: alone it stands
    /// in the middle, and it steps aside as the skip control slides in.
    engine::Ref<engine::Button> failedRetryButton;

    // The calls into parts of the game that are not scene singletons (the level flow is reached
    // as Game's instance), wired by the scene; Start warns about any left empty.
    /// A rewarded ad is ready (AdManager.IsRewardBasedVideoLoaded); none = never.
    std::function<bool()> isRewardedAdLoaded;
    /// Sets the painter's brush scale (stamp size relative to the canvas).
    std::function<void(float)> setBrushScale;

    // Degrees of vertical field of view, set from the main camera on the first frame.
    float MaxFOV = 0.0f;
    float MinFOV = 0.0f;
    float currentFOV = 0.0f;
    /// The zoom buttons' step.
    float diff = 0.0f;

    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Changes the field of view by `d` degrees within [MinFOV, MaxFOV], over 0.15 s or at once,
    /// and sets the brush scale to match.
    void Zoom(float d, bool needAnimation);
    void ZoomIn();
    void ZoomOut();

    /// Slides the skip button in after 30 s unless the level has finished by then.
    void DelayShowSkip();
    /// Slides the skip button in from its right, only when a rewarded ad is loaded (the fail
    /// screen's once the level is over).
    void ShowSkipButton();
    /// The result choreography: canvas and picture change places, the easel fades, the zoom resets.
    void GameClear();
    /// Reveals the result stars one after another; the first `starCount` pop in with a vibration.
    void StarEffect(std::vector<engine::Ref<engine::UIImage>> stars, int starCount);

    /// The brush scale for a field of view: fine when close, coarse when wide.
    float BrushScaleFor(float fov) const;
    /// Where the result screen moves the paintings, world units from the view's middle.
    struct ClearPlaces {
        float canvasShift;  ///< the canvas moves this far right
        float answerX;      ///< the target picture's x
    };
    /// The shift 2.5 and the target at −2.5; where the framed painting would leave the view, the
    /// shift that keeps it on and the target midway between the view's left edge and the frame.
    ClearPlaces ClearPlacesInView() const;

private:
    void InitZoom();
    /// The scene's level is over (none in the scene: still running).
    bool Finished() const;
    engine::Routine Wiggle();
    engine::Routine SlideSkip(engine::Ref<engine::Button> button, engine::Vector3 home);
    /// Where each skip control rests when shown, and the fail screen's retry beside it, taken
    /// before anything moves them.
    struct SkipHome {
        engine::Ref<engine::Button> button;
        engine::Vector3 position;
    };
    void RememberSkipHomes();
    engine::Vector3 HomeOf(const engine::Ref<engine::Button>& button) const;
    void HideSkipButtons();
    engine::Routine RevealStars(std::vector<engine::Ref<engine::UIImage>> stars, int starCount);

    bool zoomReady_ = false;
    engine::RoutineHandle zoomRoutine_;
    engine::RoutineHandle skipRoutine_;
    std::vector<SkipHome> skipHomes_;
};
