// The palette's clear and finish slides and the frame that appears around a finished painting.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/util/Easing.h"

namespace {

// Gives the zero vector for a missing object, so the position lists stay as long as the object
// list that Slide walks.
engine::Vector3 Position(const engine::Ref<engine::GameObject>& object) {
    return object ? object->transform().position() : engine::Vector3{};
}

constexpr engine::Vector3 kAway{0.0f, 0.0f, -15.0f};

}  // namespace

// The flag goes up before the routine starts and comes down on its last line, so a call made while
// the palette moves does nothing.
void Player::ClearPalette() {
    if (isClearing_) return;
    isClearing_ = true;
    brush_.SetRingShown(false);
    StartRoutine(ClearRoutine());
}

// Both routines run side by side: the frame waits 0.5 s and fades in over another 0.5 s, so it is
// opaque about halfway through the palette's 2 s slide.
void Player::GameClear() {
    if (paint::Painter* painter = brush_.painter()) painter->SetEnabled(false);
    // Input stops here, so nothing would take away a hover ring or the mixing swatch later.
    brush_.SetRingShown(false);
    ShowMixSwatch(false);
    StartRoutine(FinishFrameRoutine());
    FinishPalette();
}

void Player::FinishPalette() { StartRoutine(FinishPaletteRoutine()); }

// Entry i of each list belongs together, so from and to need an entry for every object. The lists
// are taken by value because the coroutine keeps them across frames. Clamping f ends the slide on
// exactly 1: at 0.1 s a frame, a 0.25 s slide takes f through 0, 0.4, 0.8 and 1.
engine::Routine Player::Slide(std::vector<engine::Ref<engine::GameObject>> objects, std::vector<engine::Vector3> from,
                              std::vector<engine::Vector3> to, float seconds) {
    float elapsed = 0.0f;
    for (;;) {
        const float f = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
        const float e = Easing::SineInOut(f, 1.0f);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]) objects[i]->transform().SetPosition(engine::Vector3::LerpUnclamped(from[i], to[i], e));
        if (f >= 1.0f) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine Player::ClearRoutine() {
    const engine::Vector3 palettePos = Position(palette_);
    const engine::Vector3 inksPos = Position(InkParentRef());
    // (Locals rather than braced lists inside co_await: GCC mis-compiles those temporaries.)
    const std::vector<engine::Vector3> home{palettePos, inksPos};
    const std::vector<engine::Vector3> away{palettePos + kAway, inksPos + kAway};
    std::vector<engine::Ref<engine::GameObject>> moving{palette_, InkParentRef()};
    co_await Slide(moving, home, away, 0.25f);

    mixer_.DestroyTrail();
    if (inkSet_) engine::Destroy(inkSet_->gameObject());
    inkSet_ = nullptr;
    if (inksTemplate_) {
        if (Inks* fresh = inksTemplate_(nullptr)) {
            fresh->transform().SetPosition(kAway);
            fresh->transform().SetRotation(engine::Quaternion::identity());
            inkSet_ = fresh;
            if (InMixTutorial()) fresh->InitMixTutorial();
            SetInk();
        }
    }

    // Rebuilt because the second entry still refers to the destroyed ink set; home and away are
    // kept, so the new set arrives where the old one stood.
    moving = {palette_, InkParentRef()};
    co_await Slide(moving, away, home, 0.25f);
    isClearing_ = false;
}

engine::Routine Player::FinishPaletteRoutine() {
    const engine::Vector3 palettePos = Position(palette_);
    const engine::Vector3 inksPos = Position(InkParentRef());
    const std::vector<engine::Vector3> home{palettePos, inksPos};
    const std::vector<engine::Vector3> away{palettePos + kAway, inksPos + kAway};
    const std::vector<engine::Ref<engine::GameObject>> moving{palette_, InkParentRef()};
    co_await Slide(moving, home, away, 2.0f);
}

engine::Routine Player::FinishFrameRoutine() {
    co_await engine::Seconds{0.5f};
    if (!waku_) co_return;
    // No wait lies between this and the first pass, which sets alpha 0, so the frame does not
    // flash at its old alpha.
    waku_->gameObject()->SetActive(true);
    float elapsed = 0.0f;
    for (;;) {
        const float a = std::min(elapsed / 0.5f, 1.0f);
        if (!waku_) co_return;
        waku_->color = engine::Color{1, 1, 1, a};
        if (a >= 1.0f) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}
