/*
 * Drives the level's screen effects: the wiggling done button, the camera zoom with its matching
 * brush size, the sliding skip buttons, and the move to the result screen with its stars. Most
 * effects read their start and end states up front and hand them to a LerpUtil routine run on this
 * component. Zoom and GameClear share one routine handle, so only one of them drives the camera at
 * a time. The skip code relies on home positions being recorded before anything moves a button.
 */
#include "game/effects/UIEffects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Game.h"
#include "game/util/LerpUtil.h"
#include "game/util/UnwiredLinks.h"
#include "vellum/vibration/VibrationManager.h"

namespace {

constexpr engine::Vector3 WiggleOffset{30.0f, 0.0f, 0.0f};
constexpr float WiggleSeconds = 0.2f;
constexpr float WigglePause = 0.5f;
constexpr float CanvasShift = 2.5f;
// Used both to scale the canvas and to work out how much room its frame needs, so the two stay in
// agreement.
constexpr float CanvasShrink = 7.0f / 11.0f;
// The share of the view's half width the framed painting may fill on the result screen.
constexpr float ClearFill = 0.96f;
constexpr float AnswerGrow = 1.7f;

// Moves and scales an object between two states along a fraction.
LerpUtil::Action MoveAndScale(engine::Ref<engine::GameObject> object, engine::Vector3 fromPos, engine::Vector3 toPos,
                              engine::Vector3 fromScale, engine::Vector3 toScale) {
    // Everything is captured by value, so the end states stay fixed for the whole move; the object
    // is checked at each step because it may be destroyed midway.
    return [=](float t) {
        if (!object) return;
        object->transform().SetPosition(engine::Vector3::Lerp(fromPos, toPos, t));
        object->transform().SetLocalScale(engine::Vector3::Lerp(fromScale, toScale, t));
    };
}

}  // namespace

void UIEffects::Awake() {
    Vellum::AutoCreateSingletonBehaviour<UIEffects>::Awake();  // this becomes the scene's instance
    HideSkipButtons();
}

void UIEffects::HideSkipButtons() {
    // Must come before the retry button is centred below, or the centred place would be recorded
    // as its home.
    RememberSkipHomes();
    for (const engine::Ref<engine::Button>& button : {skipButton, failedSkipButton})
        if (button) button->gameObject()->SetActive(false);
    if (failedRetryButton) {
        // Alone it stands in the middle of its screen: its offset, the layout's included, is 0.
        const engine::Vector3 home = HomeOf(failedRetryButton);
        const auto* rect = failedRetryButton->GetComponent<engine::RectTransform>();
        const float laidOutX = rect ? rect->anchoredPosition().x : 0.0f;
        // With a laid-out x of 120 the local x becomes -120, and the two cancel out. Height and
        // depth stay those of the home.
        failedRetryButton->transform().SetLocalPosition({-laidOutX, home.y, home.z});
    }
}

// Records each button's local position the first time it is seen and never overwrites it, so
// repeated calls are harmless. Null references are skipped, which lets a later call pick up
// buttons that were assigned after Awake.
void UIEffects::RememberSkipHomes() {
    for (const engine::Ref<engine::Button>& button : {skipButton, failedSkipButton, failedRetryButton}) {
        if (!button) continue;
        const bool known = std::any_of(skipHomes_.begin(), skipHomes_.end(),
                                       [&](const SkipHome& h) { return h.button.get() == button.get(); });
        if (!known) skipHomes_.push_back({button, button->transform().localPosition()});
    }
}

// A button that was never recorded gives its current local position instead.
engine::Vector3 UIEffects::HomeOf(const engine::Ref<engine::Button>& button) const {
    for (const SkipHome& h : skipHomes_)
        if (h.button.get() == button.get()) return h.position;
    return button ? button->transform().localPosition() : engine::Vector3{};
}

// The scene sets the references after adding the component, so the wiggle and the zoom limits
// start on the first frame, when they are in place.
void UIEffects::Start() {
    WarnUnwiredLinks("UIEffects", {{"isRewardedAdLoaded", static_cast<bool>(isRewardedAdLoaded)},
                                   {"setBrushScale", static_cast<bool>(setBrushScale)}});
    // Repeated from Awake because the buttons may not have been assigned then.
    HideSkipButtons();
    InitZoom();
    StartRoutine(Wiggle());
}

bool UIEffects::Finished() const {
    // Found, never made: an effects scene without the level flow runs as a level in play.
    const Game* game = Game::FindInstance();
    return game && game->IsFinished;
}

void UIEffects::RemapReferences(const engine::CloneMap& map) {
    doneButton = map.Remap(doneButton);
    answer = map.Remap(answer);
    inkCanvas = map.Remap(inkCanvas);
    inkCanvasBackground = map.Remap(inkCanvasBackground);
    easel = map.Remap(easel);
    skipButton = map.Remap(skipButton);
    failedSkipButton = map.Remap(failedSkipButton);
    failedRetryButton = map.Remap(failedRetryButton);
    // Homes are looked up by button pointer, so a clone must hold its own buttons here or HomeOf
    // would miss them.
    for (SkipHome& home : skipHomes_) home.button = map.Remap(home.button);
}

// Takes the zoom range from the main camera once; without a camera it leaves zoomReady_ unset, so
// a later call tries again. A field of view of 60 gives a range of 15 to 60 and a step of 11.25,
// four steps from end to end.
void UIEffects::InitZoom() {
    if (zoomReady_) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    MaxFOV = std::trunc(camera->fieldOfView);
    MinFOV = MaxFOV * 0.25f;
    // PinchTutorial reads currentFOV below MaxFOV as the player having zoomed, so the two must
    // start out equal.
    currentFOV = MaxFOV;
    diff = (MaxFOV - MinFOV) * 0.25f;
    zoomReady_ = true;
}

// Maps the field of view linearly onto the brush range, holding the ends: for a range of 15 to 60,
// 37.5 gives the middle scale. Zooming in therefore makes the brush smaller.
float UIEffects::BrushScaleFor(float fov) const {
    // A camera without a field of view has no range: keep the widest brush.
    float f = MaxFOV > MinFOV ? (fov - MinFOV) / (MaxFOV - MinFOV) : 1.0f;
    if (f < 0.0f) return MinBrushScale;
    return MinBrushScale + (MaxBrushScale - MinBrushScale) * std::min(f, 1.0f);
}

void UIEffects::Zoom(float d, bool needAnimation) {
    InitZoom();
    if (!zoomReady_) return;
    float from = currentFOV;
    // currentFOV holds the target from this moment on, not the value the camera is passing
    // through. From 60, a step of -11.25 makes it 48.75; at either limit it stays put.
    currentFOV = engine::Mathf::Clamp(from + d, MinFOV, MaxFOV);
    // A zoom still running would go on writing its own values to the camera, so it is stopped
    // first.
    if (zoomRoutine_) StopRoutine(zoomRoutine_);
    zoomRoutine_ = {};
    engine::Camera* camera = engine::Camera::main();
    if (camera && needAnimation) {
        engine::Ref<engine::Camera> cam(camera);
        float to = currentFOV;
        zoomRoutine_ = StartRoutine(LerpUtil::LerpSignInOut(ZoomSeconds, [cam, from, to](float t) {
            if (cam) cam->fieldOfView = engine::Mathf::Lerp(from, to, t);
        }));
    } else if (camera) {
        camera->fieldOfView = currentFOV;
    }
    // Set at once for the target, without waiting for the camera to arrive.
    if (setBrushScale) setBrushScale(BrushScaleFor(currentFOV));
}

void UIEffects::ZoomIn() { Zoom(-diff, true); }
void UIEffects::ZoomOut() { Zoom(diff, true); }

engine::Routine UIEffects::Wiggle() {
    if (!doneButton) co_return;
    // Both ends are read once, so each cycle returns to exactly the same place and no drift builds
    // up.
    const engine::Vector3 from = doneButton->transform().position();
    const engine::Vector3 to = from + WiggleOffset;
    engine::Ref<engine::GameObject> button = doneButton;
    auto move = [button](engine::Vector3 a, engine::Vector3 b) {
        return [button, a, b](float t) {
            if (button) button->transform().SetPosition(engine::Vector3::Lerp(a, b, t));
        };
    };
    // Checked once per cycle of about 0.9 s, so a level that ends midway still lets the button
    // swing back before the loop stops.
    while (!Finished() && button) {
        engine::Routine out = LerpUtil::LerpSignInOut(WiggleSeconds, move(from, to));
        co_await out;
        engine::Routine back = LerpUtil::LerpSignInOut(WiggleSeconds, move(to, from));
        co_await back;
        co_await engine::Seconds{WigglePause};
    }
}

void UIEffects::DelayShowSkip() {
    LerpUtil::DelayStart(*this, SkipDelaySeconds, [this] {
        // Runs on this component's routine, so `this` is alive.
        if (!Finished()) ShowSkipButton();
    });
}

void UIEffects::ShowSkipButton() {
    // Once the level is over the skip control is the fail screen's (the level's went with its HUD).
    engine::Ref<engine::Button> button = Finished() && failedSkipButton ? failedSkipButton : skipButton;
    // Skipping depends on a loaded rewarded ad: with no callback set, or no ad ready at this
    // moment, the button stays hidden and nothing here tries again.
    if (!button || !isRewardedAdLoaded || !isRewardedAdLoaded()) return;
    // Shown already: a second call must not restart the slide from wherever it is now.
    if (button->gameObject()->activeSelf()) return;
    RememberSkipHomes();
    button->gameObject()->SetActive(true);
    skipRoutine_ = StartRoutine(SlideSkip(button, HomeOf(button)));
}

engine::Routine UIEffects::SlideSkip(engine::Ref<engine::Button> button, engine::Vector3 home) {
    float width = 0.0f;
    // The slide starts one button width to the right of home. Without a RectTransform the width is
    // 0 and the button simply appears in place.
    if (auto* rt = button->GetComponent<engine::RectTransform>()) width = rt->rect().width;
    const engine::Vector3 to = home;
    const engine::Vector3 from = to + engine::Vector3{width, 0.0f, 0.0f};
    // The fail screen's retry makes room for it over the same time.
    engine::Ref<engine::Button> retry =
        button.get() == failedSkipButton.get() ? failedRetryButton : engine::Ref<engine::Button>{};
    const engine::Vector3 retryFrom = retry ? retry->transform().localPosition() : engine::Vector3{};
    // For the level's own skip button retry is empty, and these two values go unused because the
    // step below checks it.
    const engine::Vector3 retryTo = HomeOf(retry);
    engine::Routine slide =
        LerpUtil::LerpSignInOut(SkipSlideSeconds, [button, from, to, retry, retryFrom, retryTo](float t) {
            if (button) button->transform().SetLocalPosition(engine::Vector3::Lerp(from, to, t));
            if (retry) retry->transform().SetLocalPosition(engine::Vector3::Lerp(retryFrom, retryTo, t));
        });
    co_await slide;
}

// Works out the canvas shift and the answer's x for the result screen. It needs the zoom range, so
// InitZoom has to run first; if anything it measures with is missing, the fixed places are used.
UIEffects::ClearPlaces UIEffects::ClearPlacesInView() const {
    const ClearPlaces fixed{CanvasShift, -CanvasShift};
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !inkCanvas || clearFrameHalfWidth <= 0.0f || !zoomReady_) return fixed;
    // The view's half width at the canvas, once the result screen has zoomed all the way out.
    const float depth = camera->transform().position().y - inkCanvas->transform().position().y;
    const float halfWidth = depth * std::tan(MaxFOV * 0.5f * engine::Mathf::Deg2Rad) * camera->aspect() * ClearFill;
    const float frameHalf = clearFrameHalfWidth * CanvasShrink;
    if (halfWidth - frameHalf >= CanvasShift) return fixed;
    // Puts the frame's right edge on the usable edge of the view, taking the canvas to start at x
    // = 0. With a half width of 5 and a shrunken frame half of 3.5 the shift is 1.5, so the frame
    // spans -2 to 5. A frame wider than the view gets no shift.
    const float shift = std::max(halfWidth - frameHalf, 0.0f);
    // The middle of the space left of the frame: in the same example, halfway between -5 and -2,
    // which is -3.5.
    return {shift, (-halfWidth + shift - frameHalf) * 0.5f};
}

void UIEffects::GameClear() {
    InitZoom();
    // The phone's camera has room for the full shift; a wider view keeps it, a narrower one
    // moves both paintings less, so the frame stays on the screen.
    const ClearPlaces places = ClearPlacesInView();
    const float backgroundZ = inkCanvasBackground ? inkCanvasBackground->transform().position().z : 0.0f;
    for (const engine::Ref<engine::GameObject>& canvas : {inkCanvas, inkCanvasBackground}) {
        if (!canvas) continue;
        engine::Vector3 pos = canvas->transform().position();
        engine::Vector3 scale = canvas->transform().localScale();
        StartRoutine(LerpUtil::LerpSignInOut(
            ClearMoveSeconds,
            MoveAndScale(canvas, pos, pos + engine::Vector3{places.canvasShift, 0, 0}, scale, scale * CanvasShrink)));
    }
    if (answer) {
        if (auto* renderer = answer->GetComponent<engine::SpriteRenderer>(); renderer && white512)
            renderer->sprite = white512;
        engine::Vector3 pos = answer->transform().position();
        engine::Vector3 scale = answer->transform().localScale();
        StartRoutine(LerpUtil::LerpSignInOut(
            ClearMoveSeconds, MoveAndScale(answer, pos, {places.answerX, pos.y, backgroundZ}, scale, scale * AnswerGrow)));
    }
    if (easel) {
        engine::Ref<engine::SpriteRenderer> e = easel;
        StartRoutine(LerpUtil::Lerp(ClearFadeSeconds, [e](float t) {
            if (e) e->color = engine::Color::Lerp({1, 1, 1, 1}, {1, 1, 1, 0}, t);
        }));
    }
    if (engine::Camera* camera = engine::Camera::main(); camera && zoomReady_) {
        // Zoom's animation would otherwise fight this one over the same field of view.
        if (zoomRoutine_) StopRoutine(zoomRoutine_);
        engine::Ref<engine::Camera> cam(camera);
        float from = camera->fieldOfView, to = MaxFOV;
        currentFOV = MaxFOV;
        zoomRoutine_ = StartRoutine(LerpUtil::LerpSignInOut(ClearFadeSeconds, [cam, from, to](float t) {
            if (cam) cam->fieldOfView = engine::Mathf::Lerp(from, to, t);
        }));
    }
}

void UIEffects::StarEffect(std::vector<engine::Ref<engine::UIImage>> stars, int starCount) {
    // The list is moved into the routine, which outlives this call and needs its own copy.
    StartRoutine(RevealStars(std::move(stars), starCount));
}

// Reveals the stars one after another. Those below starCount shrink from double size and vibrate;
// the rest only fade in, so a count of 0 still shows every star.
engine::Routine UIEffects::RevealStars(std::vector<engine::Ref<engine::UIImage>> stars, int starCount) {
    co_await engine::Seconds{StarDelaySeconds};
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        engine::Ref<engine::UIImage> star = stars[static_cast<std::size_t>(i)];
        // A missing star still uses up its index: with a count of 2 and the second one empty, only
        // the first is shown as earned.
        if (!star) continue;
        star->gameObject()->SetActive(true);
        star->SetEnabled(true);
        const bool earned = i < starCount;
        if (earned) {
            // Started without being awaited, so its delay runs alongside the reveal below.
            LerpUtil::DelayStart(*this, StarVibrateDelay, [] {
                Vellum::Vibration::VibrationManager::Instance().Vibrate(
                    Vellum::Vibration::VibrationManager::VibrationType::ImpactMedium);
            });
        }
        engine::Routine reveal = LerpUtil::LerpSignInOut(StarSeconds, [star, earned](float t) {
            if (!star) return;
            star->SetColor(engine::Color::Lerp({1, 1, 1, 0}, {1, 1, 1, 1}, t));
            if (earned) {
                float s = engine::Mathf::Lerp(2.0f, 1.0f, t);
                star->transform().SetLocalScale({s, s, s});
            }
        });
        co_await reveal;
    }
}
