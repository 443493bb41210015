/*
 * Two endless loops run side by side from Start: one fades the hint marks in and out together, the
 * other drags a finger from each of two points to a third in turn. Each step is a LerpUtil routine
 * that is awaited before the next begins, and the loops share no state.
 */
#include "game/effects/MixTutorial.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "game/util/Easing.h"
#include "game/util/LerpUtil.h"

void MixTutorial::Start() {
    for (auto& t : te)
        if (t) t->sortingOrder = 100;
    StartRoutine(Blink());
    StartRoutine(FingerLoop());
}

void MixTutorial::RemapReferences(const engine::CloneMap& map) {
    for (auto& s : sp) s = map.Remap(s);
    for (auto& t : te) t = map.Remap(t);
    finger = map.Remap(finger);
    fromPoint1 = map.Remap(fromPoint1);
    fromPoint2 = map.Remap(fromPoint2);
    mixPoint = map.Remap(mixPoint);
}

void MixTutorial::SetHintAlpha(float a) {
    for (auto& s : sp)
        if (s) s->color = engine::Color::white().WithAlpha(a);
}

void MixTutorial::SetFingerAlpha(float a) {
    if (finger) finger->color = engine::Color::white().WithAlpha(a);
}

// One cycle is a fade in, a 0.1 s hold and a fade out, about 1.1 s at the default blinkInterval of
// 0.5.
engine::Routine MixTutorial::Blink() {
    for (;;) {
        engine::Routine in =
            LerpUtil::Lerp(blinkInterval, [this](float t) { SetHintAlpha(engine::Mathf::Lerp(MinA, MaxA, t)); });
        co_await in;
        co_await engine::Seconds{0.1f};
        engine::Routine out =
            LerpUtil::Lerp(blinkInterval, [this](float t) { SetHintAlpha(engine::Mathf::Lerp(MaxA, MinA, t)); });
        co_await out;
    }
}

engine::Routine MixTutorial::ShowDrag(engine::Vector3 from, engine::Vector3 to) {
    if (!finger) co_return;
    engine::Ref<engine::SpriteRenderer> f = finger;
    // Placed before the fade in, so the jump back to the start happens while the finger is still
    // transparent.
    f->transform().SetLocalPosition(from);
    engine::Routine in = LerpUtil::Lerp(0.2f, [this](float t) { SetFingerAlpha(t); });
    co_await in;
    engine::Routine move = LerpUtil::LerpSignInOut(1.0f, [f, from, to](float t) {
        if (f) f->transform().SetLocalPosition(engine::Vector3::LerpUnclamped(from, to, t));
    });
    co_await move;
    engine::Routine out = LerpUtil::Lerp(0.2f, [this](float t) { SetFingerAlpha(1.0f - t); });
    co_await out;
    co_await engine::Seconds{0.2f};
}

engine::Routine MixTutorial::FingerLoop() {
    if (!fromPoint1 || !fromPoint2 || !mixPoint) co_return;
    // Read once, so moving a point later does not move the drag. The local positions are handed to
    // the finger as they are, so all four objects need the same parent space.
    const engine::Vector3 a = fromPoint1->transform().localPosition() + FingerOffset;
    const engine::Vector3 b = fromPoint2->transform().localPosition() + FingerOffset;
    const engine::Vector3 m = mixPoint->transform().localPosition() + FingerOffset;
    SetFingerAlpha(0.0f);
    for (;;) {
        engine::Routine first = ShowDrag(a, m);
        co_await first;
        engine::Routine second = ShowDrag(b, m);
        co_await second;
    }
}
