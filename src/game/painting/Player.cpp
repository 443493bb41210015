#include "game/painting/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/picture/ColorChecker.h"
#include "game/painting/Inks.h"
#include "game/painting/Palette.h"
#include "game/painting/PhysicsLayers.h"

namespace {

constexpr float kCanvasMinZ = -2.0f;      // world z above which a press belongs to the canvas
constexpr float kStillPixels2 = 10.0f;    // squared pixels a press must move to act
constexpr float kFreshPressSeconds = 0.15f;
constexpr float kCanvasSpacing = 12.5f;   // pixels between canvas stamps
constexpr float kPaletteSpacing = 20.0f;  // pixels between ink copies
constexpr float kRingFillPerSecond = 7.5f;
constexpr float kPanLimit = 2.5f;         // world units from the starting camera position
constexpr float kCheckInterval = 0.5f;    // seconds between canvas snapshots

engine::Ray RayThrough(const engine::Camera& camera, engine::Vector3 screenPoint) {
    return camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
}

}  // namespace

void Player::Start() {
    // What a scene does when the component is created; the builder sets the references before
    // the first frame, so both steps run here.
    if (waku) waku->gameObject()->SetActive(false);
    if (engine::Camera* camera = engine::Camera::main()) defaultCameraPos = camera->transform().position();
    if (!inkCanvas) inkCanvas = engine::FindObjectOfType<paint::PaintCanvas>();
    SetPaintCircleShown(false);
    if (!colorChecker) colorChecker = ColorChecker::Instance();

    dy = static_cast<float>(engine::Screen::height()) / 15.0f;
    if (!inkink) inkink = engine::FindObjectOfType<Inks>();
    if (inkink && !inkParent) inkParent = inkink->gameObject();
    if (inkink && links.IsMixTutorial && links.IsMixTutorial()) inkink->InitMixTutorial();
    SetInk();
}

void Player::Update() {
    if (IsFinished() || isClearing) return;
    if (answerCheckPending_ && engine::Time::time() >= nextAnswerCheckTime) CheckAnswerProgress();

    const auto& touches = engine::Input::touches();
    if (touches.size() >= 2) {
        UpdatePinch();
        return;
    }
    if (isMultiTouching && touches.empty()) {
        isMultiTouching = false;
        return;
    }

    if (inCanvas && engine::Input::GetMouseButton(0)) CheckAnswerProgress();

    const engine::Vector2 position = engine::Input::mousePosition();
    if (!isPressed) {
        if (engine::Input::GetMouseButtonDown(0)) BeginPress(position);
        return;
    }
    if (engine::Input::GetMouseButton(0))
        HoldPress(position);
    else if (engine::Input::GetMouseButtonUp(0))
        ReleasePress(position);
}

void Player::UpdatePinch() {
    isMultiTouching = true;
    isPressed = false;
    isMoving = false;
    inCanvas = false;
    // A pinch ends the press: its ring and its match must not carry over into the next press.
    shownEvaluate = false;
    SetPaintCircleShown(false);

    const engine::Touch& a = engine::Input::touches()[0];
    const engine::Touch& b = engine::Input::touches()[1];
    const float d = engine::Vector2::Distance(a.position, b.position);
    const engine::Vector2 c = (a.position + b.position) * 0.5f;
    if (b.phase == engine::TouchPhase::Began) {
        prevPinchDist = d;
        prevPinchCenterPos = c;
        return;
    }
    if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;

    if (links.Zoom) links.Zoom((d - prevPinchDist) / -20.0f, false);
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 pos = camera->transform().position();
        pos.x = std::clamp(pos.x - (c.x - prevPinchCenterPos.x) / 100.0f, defaultCameraPos.x - kPanLimit,
                           defaultCameraPos.x + kPanLimit);
        pos.z = std::clamp(pos.z - (c.y - prevPinchCenterPos.y) / 100.0f, defaultCameraPos.z - kPanLimit,
                           defaultCameraPos.z + kPanLimit);
        camera->transform().SetPosition(pos);
    }
    prevPinchDist = d;
    prevPinchCenterPos = c;
}

void Player::BeginPress(engine::Vector2 position) {
    if (IsPointerOverUIObject(position)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;

    auto hit = engine::Physics::Raycast(RayThrough(*camera, engine::Vector3{position}), Distance, physicslayers::Ink.mask(),
                                        engine::QueryTriggerInteraction::Collide);
    if (hit && hit->gameObject) {
        holdingInk = hit->gameObject;
        const auto* renderer = hit->gameObject->GetComponent<engine::MeshRenderer>();
        SetBrushColor(renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color : engine::Color::white());
    }
    if (!holdingInk) return;

    // A press that hit no blob counts as one at the origin, which lies on the canvas side.
    const engine::Vector3 point = hit ? hit->point : engine::Vector3{};
    engine::Vector3 working{position.x, position.y, 0.0f};
    inCanvas = point.z > kCanvasMinZ;
    // Painting happens a little above the finger so the finger does not hide it.
    if (inCanvas) working.y += dy;

    prevPos = working;
    y = Inks::Height(*holdingInk);
    isPressed = true;
    touchStartTime = engine::Time::time();

    const bool started = links.IsStarted && links.IsStarted();
    if (!started && links.GameStart) links.GameStart();
}

void Player::HoldPress(engine::Vector2 position) {
    engine::Vector3 p{position.x, position.y, 0.0f};
    if (inCanvas) {
        p.y += dy;
        if (!PaintCircleShown()) {
            engine::Camera* camera = engine::Camera::main();
            if (camera && engine::Physics::Raycast(RayThrough(*camera, p), Distance, physicslayers::Canvas.mask())) {
                SetPaintCircleShown(true);
                paintCircle->SetFillAmount(0.0f);
            }
        }
        if (PaintCircleShown()) {
            MovePaintCircleTo({p.x, p.y});
            paintCircle->SetFillAmount(paintCircle->fillAmount() + kRingFillPerSecond * engine::Time::deltaTime());
        }
    }

    const float s2 = (p - prevPos).sqrMagnitude();
    if (engine::Time::time() < touchStartTime + kFreshPressSeconds && s2 <= kStillPixels2) return;

    if (s2 > kStillPixels2) {
        isMoving = true;
        const float step = (inCanvas ? kCanvasSpacing : kPaletteSpacing) / std::sqrt(s2);
        for (int i = 0;; ++i) {
            const float f = static_cast<float>(i) * step;
            if (f > 1.0f) break;
            const engine::Vector3 q = prevPos + (p - prevPos) * f;
            if (inCanvas)
                StampCanvasAt(q);
            else
                PaintInk({q.x, q.y});
        }
        prevPos = p;
        return;
    }
    if (isMoving && inCanvas) CheckAnswerProgress();
    isMoving = false;
}

void Player::ReleasePress(engine::Vector2 position) {
    if (!inCanvas) {
        PaintInk(position);
        if (shownEvaluate && painter && colorChecker &&
            colorChecker->GetMinDifferent(painter->brush.color) < ColorChecker::MatchThreshold)
            SetBrushColor(colorChecker->GetAdjustedColor(painter->brush.color));
    }
    shownEvaluate = false;
    isPressed = false;
    isMoving = false;
    inCanvas = false;
    SetPaintCircleShown(false);
    CheckAnswerProgress();
}

void Player::StampCanvasAt(engine::Vector3 screenPoint) {
    if (!painter || !inkCanvas) return;
    // Paint flows only once the ring under the finger has charged up.
    if (!PaintCircleShown() || paintCircle->fillAmount() <= 0.99f) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    auto hit = engine::Physics::Raycast(RayThrough(*camera, screenPoint), Distance, physicslayers::Canvas.mask());
    if (hit) inkCanvas->Paint(painter->brush, *hit);
}

void Player::CheckAnswerProgress() {
    const float now = engine::Time::time();
    if (now < nextAnswerCheckTime) {
        answerCheckPending_ = true;
        return;
    }
    answerCheckPending_ = false;
    if (!isTexturePickuped && inkCanvas) {
        if (const auto* renderer = inkCanvas->GetComponent<engine::MeshRenderer>()) targetMaterial = renderer->sharedMaterial();
        isTexturePickuped = true;
    }
    if (targetMaterial && targetMaterial->mainTexture && colorChecker) {
        // The previous snapshot is released here: each one is only needed until the next.
        current = ToTexture2D(*targetMaterial->mainTexture);
        colorChecker->CalcMatchRate(current);
        if (colorChecker->PaintedRate() > 0.9f && links.ShowDone) links.ShowDone();
    }
    nextAnswerCheckTime = now + kCheckInterval;
}

bool Player::IsPointerOverUIObject(engine::Vector2 screenPosition) {
    return engine::EventSystem::IsPointerOverUI(screenPosition);
}

std::shared_ptr<engine::Texture2D> Player::ToTexture2D(const engine::Texture& texture) {
    auto copy = std::make_shared<engine::Texture2D>(texture.pixels(), texture.name());
    copy->Apply();
    return copy;
}

void Player::SetInk() {
    if (!inkink) return;
    if (const Palette* setting = CurrentPalette()) inkink->SetInkPosition(*setting);
}

const Palette* Player::CurrentPalette() const {
    if (links.CurrentPaletteSetting) return links.CurrentPaletteSetting();
    return engine::FindObjectOfType<Palette>();
}

void Player::SetBrushColor(engine::Color color) {
    if (painter) painter->brush.color = color;
    if (brushCurrentColorImage) brushCurrentColorImage->SetColor(color);
    if (paintCircle) paintCircle->SetColor(color * 0.5f);
}

bool Player::PaintCircleShown() const { return paintCircle && paintCircle->gameObject()->activeSelf(); }

void Player::SetPaintCircleShown(bool shown) {
    if (!paintCircle) return;
    paintCircle->gameObject()->SetActive(shown);
    // A hidden ring holds no charge, so a later press always charges up from empty.
    if (!shown) paintCircle->SetFillAmount(0.0f);
}

void Player::MovePaintCircleTo(engine::Vector2 screenPoint) {
    auto* rect = paintCircle->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::RectTransform* parent = rect->parentRect();
    const engine::Vector2 scale = parent ? parent->frame().scale : engine::Vector2{1.0f, 1.0f};
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vector2 delta = screenPoint - rect->frame().origin;
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{delta.x / scale.x, delta.y / scale.y});
}
