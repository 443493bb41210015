#include "vellum/ui/DialogWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace Vellum::UI {

void CardImage::Refresh() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* image = GetComponent<engine::UIImage>();
    if (!rect || !image) return;
    // Rounded before the comparison, so a width moving from 200.2 to 200.4 causes no redraw.
    const engine::Vector2 size{std::round(rect->rect().width), std::round(rect->rect().height)};
    // A size below one pixel is skipped without being remembered, so a later call can still draw
    // the card once the rect has a size.
    if ((size == drawnSize && pixelsPerUnitMultiplier == drawnMultiplier) || size.x < 1.0f || size.y < 1.0f) return;
    drawnSize = size;
    drawnMultiplier = pixelsPerUnitMultiplier;
    CardStyle drawn = style;
    // A multiplier of 2 halves the measures, a radius of 48 becoming 24; zero or a negative value
    // counts as 1, which also avoids dividing by zero.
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
    // With 8 dots a step is 45 degrees: z = 100 rounds to dot 2, and z = 350 rounds to 8, which
    // the modulo wraps to 0.
    const int head = static_cast<int>(std::lround(z / (360.0f / static_cast<float>(n)))) % n;
    for (int i = 0; i < n; ++i) {
        engine::UIImage* dot = dots[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        // The remainder of a negative number is negative in C++, hence the added n: head 1, dot 6
        // and n = 8 give -5, then 3 steps behind.
        const int behind = ((head - i) % n + n) % n;
        engine::Color c = dot->color();
        // One step behind gives 0.73, two give 0.61, and from six steps on the floor of 0.15
        // holds.
        c.a = behind == 0 ? 1.0f : std::max(0.15f, 0.85f - 0.12f * static_cast<float>(behind));
        dot->SetColor(c);
    }
}

void FallbackEventSystem::Update() {
    // Searched again on each update, so input passes to another active event system when one
    // appears and comes back when it is gone.
    for (engine::EventSystem* other : engine::FindObjectsOfType<engine::EventSystem>())
        if (other != this && other->isActiveAndEnabled()) return;
    EventSystem::Update();
}

engine::UIText* AddLabel(engine::RectTransform* rect, float fontSize, engine::Color color, engine::TextAnchor anchor) {
    auto* text = rect->gameObject()->AddComponent<engine::UIText>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

engine::UIText* AddText(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                        engine::Vector2 size, float fontSize, engine::Color color, engine::TextAnchor anchor) {
    engine::RectTransform* rect = engine::CreateUIObject(name, parent);
    engine::Place(rect, {0.5f, 0.5f}, position, size);
    return AddLabel(rect, fontSize, color, anchor);
}

std::string WithProductName(std::string text) {
    const std::string key = "{app}";
    // Just the first "{app}" is replaced; text without it comes back unchanged.
    if (auto at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), engine::Application::productName());
    return text;
}

}  // namespace Vellum::UI
