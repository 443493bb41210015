#include "vellum/ui/DialogWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Vellum::UI {

void CardImage::Refresh() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* image = GetComponent<engine::UIImage>();
    if (!rect || !image) return;
    const engine::Vector2 size{std::round(rect->rect().width), std::round(rect->rect().height)};
    if ((size == drawnSize && pixelsPerUnitMultiplier == drawnMultiplier) || size.x < 1.0f || size.y < 1.0f) return;
    drawnSize = size;
    drawnMultiplier = pixelsPerUnitMultiplier;
    CardStyle drawn = style;
    const float k = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    drawn.radius /= k;
    drawn.outlineWidth /= k;
    drawn.shadowDrop /= k;
    image->SetSprite(DialogArt::Card(static_cast<int>(size.x), static_cast<int>(size.y), drawn));
}

engine::UIImage* AddCard(engine::RectTransform* rect, const CardStyle& style) {
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    rect->gameObject()->AddComponent<CardImage>()->style = style;
    return image;
}

void SpinnerDots::LateUpdate() {
    if (dots.empty()) return;
    const int n = static_cast<int>(dots.size());
    // The panel turns counter-clockwise in degrees; the ring is read clockwise, so the head runs
    // the way a clock's hand does.
    const float z = transform().localEulerAngles().z;
    const int head = static_cast<int>(std::lround(z / (360.0f / static_cast<float>(n)))) % n;
    for (int i = 0; i < n; ++i) {
        engine::UIImage* dot = dots[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        const int behind = ((head - i) % n + n) % n;
        engine::Color c = dot->color();
        c.a = behind == 0 ? 1.0f : std::max(0.15f, 0.85f - 0.12f * static_cast<float>(behind));
        dot->SetColor(c);
    }
}

void FallbackEventSystem::Update() {
    for (engine::EventSystem* other : engine::FindObjectsOfType<engine::EventSystem>())
        if (other != this && other->isActiveAndEnabled()) return;
    EventSystem::Update();
}

}  // namespace Vellum::UI
