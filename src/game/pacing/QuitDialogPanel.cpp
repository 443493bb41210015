/*
 * Builds the quit dialog as a small tree of UI objects: a shade fitted to the parent, a card on
 * it, and the texts and buttons on the card. Rect creates and places each object, and Label and
 * AddButton put their components on what it returns. Pressing a button runs its listener and then
 * destroys the whole panel, so the caller has nothing to close.
 */
#include "game/pacing/QuitDialogPanel.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

engine::GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return g;
}

void Label(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size, float fontSize,
           const std::string& text) {
    auto* label = Rect(name, parent, position, size)->AddComponent<engine::UIText>();
    label->SetFontSize(fontSize);
    label->SetColor({0.24f, 0.17f, 0.13f, 1.0f});
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The caption covers its button's whole plate, so it must let presses through to the plate
    // beneath.
    label->SetRaycastTarget(false);
    label->SetText(text);
}

void AddButton(const char* name, engine::Transform* card, engine::Vector2 position, const std::string& caption,
               engine::Ref<engine::GameObject> panel, std::function<void()> listener) {
    engine::GameObject* g = Rect(name, card, position, {300, 130});
    auto* plate = g->AddComponent<engine::UIImage>();
    plate->SetColor({0.93f, 0.86f, 0.76f, 1.0f});
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    // The listener runs first because the button holding this closure goes with the panel. The
    // panel reference is tested at press time, not when the button is built.
    button->onClick.AddListener([panel, listener = std::move(listener)] {
        listener();
        if (panel) engine::Destroy(panel.get());
    });
    Label("Caption", &g->transform(), {}, {300, 130}, 60.0f, caption);
}

}  // namespace

engine::GameObject* ShowQuitDialogPanel(engine::Transform& parent, const AndroidBackButton::Alert& alert) {
    engine::GameObject* panel = Rect("QuitDialog", &parent, {}, {1080, 1920});
    panel->GetComponent<engine::RectTransform>()->StretchToParent();
    // The shade catches every touch: the dialog is modal and not cancelable by a tap outside.
    panel->AddComponent<engine::UIImage>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    engine::GameObject* card = Rect("Card", &panel->transform(), {}, {860, 520});
    card->AddComponent<engine::UIImage>()->SetColor({1.0f, 0.97f, 0.92f, 1.0f});
    // Heights are chosen so that the rows stay apart: the title spans 115 to 225, the message -20
    // to 100 and the buttons -215 to -85, inside a card reaching 260 each way.
    Label("Title", &card->transform(), {0, 170}, {800, 110}, 76.0f, alert.title);
    Label("Message", &card->transform(), {0, 40}, {800, 120}, 52.0f, alert.message);
    engine::Ref<engine::GameObject> self = panel;
    // Copied by value because the buttons are pressed long after this function returns, when the
    // caller's alert may be gone: AndroidBackButton::Exit passes a local one.
    const PositiveButtonListner positive = alert.positive;
    const NegativeButtonListner negative = alert.negative;
    // Centres 380 apart with plates 300 wide leave a gap of 80, with YES on the right.
    AddButton("Yes", &card->transform(), {190, -150}, alert.positiveText, self, [positive] { positive.onClick(); });
    AddButton("No", &card->transform(), {-190, -150}, alert.negativeText, self, [negative] { negative.onClick(); });
    return panel;
}
