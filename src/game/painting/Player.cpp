#include "game/painting/Player.h"

#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/PopTextMaker.h"
#include "game/effects/UIEffects.h"
#include "game/level/Game.h"
#include "game/painting/Inks.h"
#include "game/painting/Palette.h"
#include "game/skins/GameSkinSelector.h"
#include "game/picture/ColorChecker.h"
#include "game/painting/ScreenPlacement.h"
#include "game/picture/StageMaker.h"
#include "vellum/vibration/VibrationManager.h"

namespace {

constexpr float kCanvasMinZ = -2.0f;         // world z above which a press belongs to the canvas
constexpr float kStillPixels2 = 10.0f;       // squared pixels a press must move to act
constexpr float kFreshPressSeconds = 0.15f;  // a fresh press waits this long before a small move acts
constexpr float kCanvasSpacing = 12.5f;      // pixels between canvas stamps
constexpr float kPaletteSpacing = 20.0f;     // pixels between ink copies
constexpr float kDoneRate = 0.9f;            // painted share of the answer points that brings up Done

engine::Ray RayThrough(const engine::Camera& camera, engine::Vector2 screenPoint) {
    return camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
}

// The scene's level flow, never brought into being from here (its start-up picks and builds a
// level): a scene without one, such as a painting test, plays as a level that has not started.
Game* LevelFlow() { return Game::FindInstance(); }

}  // namespace

void Player::SetParts(PlayerParts parts) {
    palette_ = std::move(parts.palette);
    inkSet_ = std::move(parts.inks);
    inksTemplate_ = std::move(parts.inksTemplate);
    brushSwatch_ = std::move(parts.brushSwatch);
    mixSwatch_ = std::move(parts.mixSwatch);
    waku_ = std::move(parts.waku);
    brush_.SetParts(std::move(parts.painter), std::move(parts.canvas), std::move(parts.paintCircle));
    brush_.SetGrain(std::move(parts.paperGrain));
}

void Player::Start() {
    // What a scene does when the component is created; the builder sets the references before
    // the first frame, so both steps run here.
    if (waku_) waku_->gameObject()->SetActive(false);
    if (engine::Camera* camera = engine::Camera::main()) pinch_.SetHome(camera->transform().position());
    if (!brush_.canvas()) brush_.SetCanvas(engine::FindObjectOfType<paint::PaintCanvas>());
    brush_.SetRingShown(false);
    ShowMixSwatch(false);
    colorChecker_ = ColorChecker::Instance();

    paintLift_ = static_cast<float>(engine::Screen::height()) / 15.0f;
    if (!inkSet_) inkSet_ = engine::FindObjectOfType<Inks>();
    if (inkSet_ && InMixTutorial()) inkSet_->InitMixTutorial();
    SetInk();
}

bool Player::InMixTutorial() {
    const StageMaker* stage = StageMaker::Instance();
    return stage && stage->IsMixTutorial();
}

bool Player::IsFinished() const {
    const Game* game = LevelFlow();
    return game && game->IsFinished;
}

const engine::GameObject* Player::inkParent() const { return inkSet_ ? inkSet_->gameObject() : nullptr; }

engine::Ref<engine::GameObject> Player::InkParentRef() const {
    return engine::Ref<engine::GameObject>(inkSet_ ? inkSet_->gameObject() : nullptr);
}

void Player::Update() {
    if (IsFinished() || isClearing_) return;
    if (progress_.Due(engine::Time::time())) CheckAnswerProgress();
    MouseView();

    const InputDispatch::Frame frame{static_cast<int>(engine::Input::touches().size()),
                                     engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                                     engine::Input::GetMouseButtonUp(0)};
    const engine::Vector2 position = engine::Input::mousePosition();
    switch (input_.Next(frame)) {
        case InputDispatch::Gesture::None: HoverRing(); return;
        case InputDispatch::Gesture::Pinch: Pinch(); return;
        case InputDispatch::Gesture::Press: BeginPress(position); return;
        case InputDispatch::Gesture::Hold:
            if (inCanvas_) CheckAnswerProgress();
            HoldPress(position);
            return;
        case InputDispatch::Gesture::Release: ReleasePress(position); return;
    }
}

void Player::Pinch() {
    moving_ = false;
    inCanvas_ = false;
    // A pinch ends the press: its ring and its match must not carry over into the next press.
    matchShown_ = false;
    brush_.SetRingShown(false);
    ShowMixSwatch(false);

    const auto move = pinch_.Step(engine::Input::touches()[0], engine::Input::touches()[1]);
    if (!move) return;
    if (UIEffects* effects = UIEffects::Instance()) effects->Zoom(move->zoom, false);
    if (engine::Camera* camera = engine::Camera::main())
        camera->transform().SetPosition(pinch_.Panned(camera->transform().position(), move->centerShift));
}

void Player::MouseView() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // Over the controls too: no control scrolls, and the zoom lesson's card lies over the canvas
    // it teaches to zoom.
    if (const float notches = engine::Input::mouseScrollDelta().y; notches != 0.0f)
        ZoomAround(*camera, pointer, notches);
    const bool panHeld = engine::Input::GetMouseButton(1) || engine::Input::GetMouseButton(2);
    if (const auto shift = mouse_.Drag(panHeld, pointer))
        camera->transform().SetPosition(pinch_.Panned(camera->transform().position(), *shift));
}

void Player::ZoomAround(engine::Camera& camera, engine::Vector2 pointer, float notches) {
    UIEffects* effects = UIEffects::Instance();
    if (!effects) return;
    const auto before = MouseCamera::OnPlayfield(camera, pointer);
    effects->Zoom(MouseCamera::ZoomFor(notches, effects->MaxFOV - effects->MinFOV), false);
    const auto after = MouseCamera::OnPlayfield(camera, pointer);
    if (!before || !after) return;
    // The playfield point under the pointer stays there: the view closes in on what it points at.
    engine::Vector3 shift = *before - *after;
    shift.y = 0.0f;
    camera.transform().SetPosition(pinch_.WithinReach(camera.transform().position() + shift));
}

void Player::HoverRing() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const bool hovering = !input_.pressed() && mixer_.held() && engine::Input::mousePresent() &&
                          engine::Input::touches().empty() && !mouse_.dragging() &&
                          !engine::EventSystem::IsPointerOverUI(pointer);
    brush_.Hover(hovering ? engine::Camera::main() : nullptr, pointer);
}

void Player::ShowMixSwatch(bool shown, engine::Vector2 pointer) {
    if (!mixSwatch_) return;
    mixSwatch_->gameObject()->SetActive(shown);
    if (!shown) return;
    if (const paint::Painter* painter = brush_.painter()) mixSwatch_->SetColor(painter->brush.color);
    // Near the right edge (where the white ink lies) or the top, it would leave the screen.
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    const engine::RectTransform* rect = mixSwatch_->rectTransform();
    const float radius = rect ? rect->ScreenRect().width * 0.5f : 0.0f;
    PlaceImageAt(*mixSwatch_, BesidePointer(pointer, MixSwatchOffset, radius, screen));
}

void Player::BeginPress(engine::Vector2 position) {
    brush_.Hover(nullptr, position);
    if (engine::EventSystem::IsPointerOverUI(position)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;

    const auto hit = mixer_.Press(RayThrough(*camera, position));
    if (hit && hit->gameObject) SetBrushColor(Inks::ColorOf(*hit->gameObject));
    if (!mixer_.held()) return;

    // A press that hit no blob counts as one at the origin, which lies on the canvas side.
    const engine::Vector3 point = hit ? hit->point : engine::Vector3{};
    engine::Vector3 working{position.x, position.y, 0.0f};
    inCanvas_ = point.z > kCanvasMinZ;
    // Painting happens a little above a finger so the finger does not hide it; a mouse pointer
    // hides nothing, so it paints right under itself.
    const auto& touches = engine::Input::touches();
    pressLift_ = !touches.empty() && touches.front().mouse ? 0.0f : paintLift_;
    if (inCanvas_) working.y += pressLift_;
    if (!inCanvas_) ShowMixSwatch(true, position);

    lastPoint_ = working;
    input_.PressTaken();
    pressStart_ = engine::Time::time();

    if (Game* game = LevelFlow(); game && !game->IsStarted) game->GameStart();
}

void Player::HoldPress(engine::Vector2 position) {
    engine::Vector3 p{position.x, position.y, 0.0f};
    if (inCanvas_) {
        p.y += pressLift_;
        brush_.Charge(engine::Camera::main(), p, engine::Time::deltaTime());
    }

    const float s2 = (p - lastPoint_).sqrMagnitude();
    if (engine::Time::time() < pressStart_ + kFreshPressSeconds && s2 <= kStillPixels2) return;

    if (s2 > kStillPixels2) {
        moving_ = true;
        const float spacing = inCanvas_ ? kCanvasSpacing : kPaletteSpacing;
        for (const engine::Vector3& q : InputDispatch::StepsAlong(lastPoint_, p, spacing)) {
            if (inCanvas_)
                brush_.StampAt(engine::Camera::main(), q);
            else
                MixAt({q.x, q.y});
        }
        if (!inCanvas_) ShowMixSwatch(true, position);
        lastPoint_ = p;
        return;
    }
    if (moving_ && inCanvas_) CheckAnswerProgress();
    moving_ = false;
}

void Player::ReleasePress(engine::Vector2 position) {
    if (!inCanvas_) {
        MixAt(position);
        const paint::Painter* painter = brush_.painter();
        if (matchShown_ && painter && MatchesAnswer(painter->brush.color))
            SetBrushColor(colorChecker_->GetAdjustedColor(painter->brush.color));
    }
    matchShown_ = false;
    moving_ = false;
    inCanvas_ = false;
    brush_.SetRingShown(false);
    ShowMixSwatch(false);
    CheckAnswerProgress();
}

void Player::MixAt(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const PaletteMixer::Step step = mixer_.MixAt(RayThrough(*camera, screenPoint));
    if (!step.laid) return;
    if (step.blend) SetBrushColor(*step.blend);

    const paint::Painter* painter = brush_.painter();
    if (!matchShown_ && painter && MatchesAnswer(painter->brush.color)) {
        Vellum::Vibration::VibrationManager::Instance().Vibrate(
            Vellum::Vibration::VibrationManager::VibrationType::ImpactHeavy);
        if (PopTextMaker* pops = PopTextMaker::Instance()) pops->PopMatch(screenPoint);
        matchShown_ = true;
        if (StageMaker* stage = StageMaker::Instance()) stage->DoFirstMatch();
    }
}

bool Player::MatchesAnswer(engine::Color color) const {
    return colorChecker_ && colorChecker_->GetMinDifferent(color) < ColorChecker::MatchThreshold;
}

void Player::CheckAnswerProgress() {
    if (!progress_.Ask(engine::Time::time())) return;
    const auto painted = progress_.Score(brush_.canvas(), colorChecker_.get());
    if (painted && *painted > kDoneRate)
        if (Game* game = LevelFlow()) game->ShowDone();
}

void Player::SetInk() {
    if (!inkSet_) return;
    // The skin in use decides the layout; a scene without skins has its one layout.
    const Palette* setting = nullptr;
    if (const GameSkinSelector* skins = GameSkinSelector::FindInstance()) setting = skins->CurrentPaletteSetting();
    if (!setting) setting = engine::FindObjectOfType<Palette>();
    if (setting) inkSet_->SetInkPosition(*setting);
}

void Player::SetBrushColor(engine::Color color) {
    brush_.SetColor(color);
    if (brushSwatch_) brushSwatch_->SetColor(color);
}
