/*
 * Swaps a star's sprite and colour and runs a short scale animation when it lights up.
 */
#include "vellum/ui/RateStar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Vellum::UI {

namespace {
// Parameters by value: the coroutine frame outlives the caller.
engine::Routine Pop(engine::Transform* target) {
    float t = 0.0f;
    while (t < RateStar::PopSeconds) {
        // k falls from 1 to 0 over the half second, and squaring it slows the end: the scale is
        // 1.1 at 0 s and 1.025 at 0.25 s.
        const float k = 1.0f - 2.0f * t;
        const float s = 1.0f + 0.1f * k * k;
        target->SetLocalScale({s, s, 1.0f});
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    target->SetLocalScale({1.0f, 1.0f, 1.0f});
}
}  // namespace

void RateStar::Awake() {
    if (!image.get()) image = GetComponent<engine::UIImage>();
    ShowDefault();
}

void RateStar::SetSprite(const std::shared_ptr<engine::Sprite>& sprite, engine::Color color) {
    engine::UIImage* target = image.get();
    if (!target) return;
    target->SetSprite(sprite);
    target->SetColor(color);
}

void RateStar::TurnOn(bool animate) {
    SetSprite(onSprite, onColor);
    // The flag still holds the old state here, so a star that is already lit does not pop again.
    if (!lit && animate && gameObject()->activeInHierarchy()) {
        // Two running pops would both write the scale, so the earlier one is stopped first.
        StopRoutine(pop);
        pop = StartRoutine(Pop(&transform()));
    }
    lit = true;
}

void RateStar::TurnOff() {
    SetSprite(offSprite, offColor);
    lit = false;
}

}  // namespace Vellum::UI
