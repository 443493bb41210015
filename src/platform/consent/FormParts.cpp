/*
 * Builds the pieces that consent screens share. ShowFormShell makes a canvas with a dimming layer
 * and a centred card, and hands back the root and the card. FormAnswer then puts a captioned
 * button on that card through FormButton, which joins the card artwork to a clickable button. All
 * these objects hang below the root.
 */
#include "platform/consent/FormParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/DialogArt.h"
#include "vellum/ui/DialogWidgets.h"

namespace platform::consent {

namespace {

const engine::Color Blue{0.2f, 0.4f, 0.79f, 1.0f};

}  // namespace

FormShell ShowFormShell(const std::string& name, int sortingOrder, engine::Vector2 cardSize) {
    FormShell shell;
    shell.root = engine::CreateCanvas(name, sortingOrder);
    auto* rootRect = shell.root->GetComponent<engine::RectTransform>();
    engine::RectTransform* dim = engine::CreateUIObject("Dim", rootRect);
    dim->StretchToParent();
    dim->SetSizeDelta({4000, 4000});
    dim->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.05f, 0.05f, 0.08f, 0.7f});

    shell.card = engine::CreateUIObject("Card", rootRect);
    engine::Place(shell.card, {0.5f, 0.5f}, {0, 0}, cardSize);
    Vellum::UI::CardStyle cardStyle;
    cardStyle.radius = 40.0f;
    Vellum::UI::AddCard(shell.card, cardStyle);
    // Made a child of the root, so the fallback pointer handling goes away together with the
    // screen.
    engine::GameObject::Create("EventSystem", &shell.root->transform())
        ->AddComponent<Vellum::UI::FallbackEventSystem>();
    return shell;
}

engine::Button* FormButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size, const Vellum::UI::CardStyle& style) {
    engine::RectTransform* rt = engine::CreateUIObject(name, parent);
    engine::Place(rt, {0.5f, 0.5f}, position, size);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The card drawn for the button doubles as its target graphic, so no separate image is needed.
    button->SetTargetGraphic(Vellum::UI::AddCard(rt, style));
    return button;
}

engine::Button* FormAnswer(const std::string& name, engine::RectTransform* card, float y, const std::string& caption,
                           bool primary) {
    Vellum::UI::CardStyle style;
    // Close to half the button's height of 130, so the ends look almost fully round.
    style.radius = 60.0f;
    style.shadowDrop = 8.0f;
    // A secondary button keeps the default fill and shadow of CardStyle and takes its blue from
    // the caption instead.
    if (primary) {
        style.fill = Blue;
        style.shadow = {0.12f, 0.26f, 0.55f, 1.0f};
    }
    engine::Button* button = FormButton(name, card, {0, y}, {640, 130}, style);
    // The caption gets 600 of the button's 640 units in width and 110 of its 130 in height, so a
    // longer translation has to fit in that area.
    Vellum::UI::AddText("Label", button->gameObject()->GetComponent<engine::RectTransform>(), {0, 4}, {600, 110}, 46.0f,
                        primary ? engine::Color::white() : Blue, engine::TextAnchor::MiddleCenter)
        ->SetText(caption);
    return button;
}

}  // namespace platform::consent
