/*
 * Builds the panel set in code: a canvas carrying TopDialogs, with the backdrop, busy indicator,
 * icon dialog, pre-consent dialog and rate dialog beneath it. Small helpers create the recurring
 * pieces, and Build stores the resulting objects in the TopDialogs fields that its Show methods
 * use later. Order matters: the backdrop is created before the panels that lie over it, and the
 * pre-consent layouts need the button and description already stored. The panels are left active,
 * and TopDialogs::Init hides them.
 */
#include "vellum/ui/TopDialogsTemplate.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/PreCPMDialogLayout.h"
#include "vellum/ui/RateStar.h"
#include "vellum/ui/RectTransformValuesContainer.h"
#include "vellum/ui/RotationPanel.h"
#include "vellum/ui/TopDialogs.h"
#include "vellum/ui/UIExtensions.h"
#include "vellum/ui/hypertext/RegexHypertext.h"

namespace Vellum::UI {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color Ink{0.24f, 0.17f, 0.13f, 1.0f};
const Color Coral{0.96f, 0.47f, 0.36f, 1.0f};
const Color CoralShadow{0.76f, 0.31f, 0.23f, 1.0f};
const Color Cream{1.0f, 0.97f, 0.9f, 1.0f};

RectTransform* Node(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = engine::CreateUIObject(name, parent);
    engine::Place(rt, anchor, position, size);
    return rt;
}

// A pill-shaped coral button with a white caption, placed from the bottom of its dialog.
engine::Button* PillButton(RectTransform* dialog, engine::Ref<engine::UIText>& caption) {
    // The anchor is the dialog's bottom edge, so the button keeps its distance from it when the
    // shared icon dialog changes height.
    RectTransform* rt = Node("Button", dialog, {0.5f, 0.0f}, {0, 120}, {600, 136});
    CardStyle style;
    style.fill = Coral;
    style.shadow = CoralShadow;
    style.radius = 62.0f;
    style.shadowDrop = 10.0f;
    auto* image = AddCard(rt, style);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    RectTransform* text = Node("Label", rt, {0.5f, 0.5f}, {0, 6}, {560, 110});
    // The caption goes back through the reference parameter, because its text is set each time the
    // dialog is shown.
    caption = AddLabel(text, 50.0f, Color::white(), engine::TextAnchor::MiddleCenter);
    return button;
}

// The description: the dialog's width less its margins, between the top block and the button.
RegexHypertext* Description(RectTransform* dialog, float top, float bottom) {
    RectTransform* rt = engine::CreateUIObject("Description", dialog);
    // Anchors at opposite corners make the label follow the dialog's size, and the offsets become
    // margins. A 900 x 900 card with top 130 and bottom 220 leaves 756 x 550; at height 600 the
    // label shrinks to 756 x 250.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    UIExtensions::SetOffsetMin(*rt, {72, bottom});
    UIExtensions::SetOffsetMax(*rt, {-72, -top});
    auto* label = rt->gameObject()->AddComponent<RegexHypertext>();
    label->SetFontSize(44.0f);
    label->SetColor(Ink);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// A round badge with the game's palette, half outside the dialog's top edge.
void Badge(RectTransform* dialog) {
    RectTransform* rt = Node("Badge", dialog, {0.5f, 1.0f}, {0, -10}, {230, 230});
    CardStyle style;
    style.fill = Cream;
    // Half of the 230 side, which makes the card a circle.
    style.radius = 115.0f;
    style.shadowDrop = 0.0f;
    // The badge is decoration, so it and its icon take no part in pointer hits.
    AddCard(rt, style)->SetRaycastTarget(false);
    RectTransform* icon = Node("Icon", rt, {0.5f, 0.5f}, {0, 0}, {160, 160});
    auto* image = icon->gameObject()->AddComponent<engine::UIImage>();
    image->SetSprite(engine::Resources::LoadSprite("ui/palette"));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
}

RectTransform* Dialog(const std::string& name, RectTransform* root, Vector2 size) {
    RectTransform* rt = Node(name, root, {0.5f, 0.5f}, {0, 0}, size);
    AddCard(rt, CardStyle{});  // catches presses, so they do not fall through to the backdrop
    return rt;
}

void Indicator(RectTransform* root, TopDialogs& dialogs) {
    RectTransform* rt = Node("Indicator", root, {0.5f, 0.5f}, {0, 0}, {260, 260});
    CardStyle style;
    style.fill = {0.16f, 0.11f, 0.09f, 0.9f};
    style.outlineWidth = 0.0f;
    style.shadowDrop = 0.0f;
    style.radius = 56.0f;
    AddCard(rt, style);
    RectTransform* spinner = Node("Spinner", rt, {0.5f, 0.5f}, {0, 0}, {180, 180});
    // The default step of 30 degrees equals the spacing of the twelve dots, so after a step the
    // dots occupy the same twelve places.
    spinner->gameObject()->AddComponent<RotationPanel>();
    auto* dots = spinner->gameObject()->AddComponent<SpinnerDots>();
    const auto disc = DialogArt::Disc(30, Color::white());
    for (int i = 0; i < 12; ++i) {
        // Sine for x and cosine for y start the circle at the top: dot 0 is at (0, 68) and dot 3,
        // at 90 degrees, is at (68, 0).
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;  // clockwise from the top
        RectTransform* dot = Node("Dot" + std::to_string(i), spinner, {0.5f, 0.5f},
                                  {68.0f * std::sin(a), 68.0f * std::cos(a)}, {30, 30});
        auto* image = dot->gameObject()->AddComponent<engine::UIImage>();
        image->SetSprite(disc);
        image->SetColor(Cream);
        image->SetRaycastTarget(false);
        // Added in clockwise order, so the list order matches the order around the circle.
        dots->dots.push_back(image);
    }
    dialogs.indicatior = rt->gameObject();
}

// The pre-consent dialog's two arrangements: "Mobile" as built, "Tablet" a smaller card for the
// smaller text a large display gets.
void PreConsentLayouts(RectTransform* pre, TopDialogs& dialogs) {
    auto* container = pre->gameObject()->AddComponent<RectTranformValuesContainer>();
    // Dereferences the stored button, so this function must run after PillButton has filled
    // `preCMPButton`.
    RectTransform* button = dialogs.preCMPButton->gameObject()->GetComponent<RectTransform>();
    container->rects = {pre, button};
    // Records the sizes as built as entry 0. The live rects are then changed merely to record
    // entry 1, so the sequence of capture, change and capture must be kept.
    container->AddCurrentRectTransformValues();
    container->list[0].name = "Mobile";
    pre->SetSizeDelta({760, 780});
    button->SetSizeDelta({520, 116});
    button->SetAnchoredPosition({0, 100});
    container->AddCurrentRectTransformValues();
    container->list[1].name = "Tablet";
    // Puts the first arrangement back, since the live rects still carry the tablet sizes; the card
    // returns from 760 x 780 to 900 x 940.
    container->ApplyRectTransform("Mobile");
    auto* layout = pre->gameObject()->AddComponent<PreCPMDialogLayout>();
    layout->rects = container;
    layout->roundeds = {pre->gameObject()->GetComponent<CardImage>(), button->gameObject()->GetComponent<CardImage>()};
    layout->texts = {dialogs.preCMPDescriptionLabel.get()};
}

void RateDialog(RectTransform* root, TopDialogs& dialogs) {
    RectTransform* rt = Dialog("Rate", root, {900, 560});
    dialogs.rate = rt->gameObject();
    RectTransform* title = Node("Title", rt, {0.5f, 1.0f}, {0, -130}, {780, 160});
    dialogs.rateTitleLabel = AddLabel(title, 54.0f, Ink, engine::TextAnchor::MiddleCenter);
    const auto ok = engine::Resources::LoadSprite("ui/okStar");
    const auto ng = engine::Resources::LoadSprite("ui/ngStar");
    // The star count follows the highest score. At a spacing of 150 the five centres lie at -300,
    // -150, 0, 150 and 300, which centres the row.
    for (int i = 0; i < TopDialogs::MaxRateScore; ++i) {
        RectTransform* s = Node("Star" + std::to_string(i + 1), rt, {0.5f, 0.0f},
                                {-300.0f + 150.0f * static_cast<float>(i), 180}, {140, 140});
        auto* image = s->gameObject()->AddComponent<engine::UIImage>();
        image->SetPreserveAspect(true);
        auto* star = s->gameObject()->AddComponent<RateStar>();
        // Starts at 0 although the object names start at 1; TopDialogs adds 1 to turn it into a
        // score.
        star->index = i;
        star->image = image;
        // The untouched and switched-off states share one sprite, so a fresh row looks like a
        // score of 0.
        star->defaultSprite = star->offSprite = ng;
        star->onSprite = ok;
        star->offColor = Color::white();  // the unlit art carries its own grey
        star->ShowDefault();
        dialogs.ratedStars.push_back(star);
    }
}

}  // namespace

engine::GameObject* TopDialogsTemplate::Build() {
    engine::GameObject* rootObject = engine::CreateCanvas("TopDialogs", SortingOrder);
    auto* root = rootObject->GetComponent<RectTransform>();
    auto* dialogs = rootObject->AddComponent<TopDialogs>();
    // A child of the canvas, so it is kept across scene loads together with the panel set.
    engine::GameObject::Create("EventSystem", &rootObject->transform())->AddComponent<FallbackEventSystem>();

    RectTransform* background = engine::CreateUIObject("Background", root);
    // With stretched anchors the size set below is added to the parent's: a canvas 1080 wide gives
    // a backdrop 5080 wide.
    background->StretchToParent();
    // Wider than any screen shape, so letterboxed edges are dimmed too.
    background->SetSizeDelta({4000, 4000});
    auto* dim = background->gameObject()->AddComponent<engine::UIImage>();
    dim->SetColor({0.1f, 0.07f, 0.05f, 0.62f});
    auto* backgroundButton = background->gameObject()->AddComponent<engine::Button>();
    engine::ColorBlock steady;
    // The backdrop is a button too, and equal colours keep the whole screen from changing tint
    // when it is pressed.
    steady.pressedColor = steady.normalColor;
    backgroundButton->SetColors(steady);
    dialogs->background = background->gameObject();
    dialogs->backgroundButton = backgroundButton;

    Indicator(root, *dialogs);

    RectTransform* icon = Dialog("IconDialog", root, {900, TopDialogs::ConsentDialogHeight});
    Badge(icon);
    dialogs->iconDialog = icon->gameObject();
    // The badge's centre is 10 below the top edge and its radius is 115, so it reaches 125 down;
    // the top margin of 130 just clears it.
    dialogs->iconDialogDescriptionLabel = Description(icon, 130, 220);
    dialogs->iconDialogButton = PillButton(icon, dialogs->iconDialogButtonLabel);

    RectTransform* pre = Dialog("PreCMP", root, {900, 940});
    Badge(pre);
    dialogs->preCMP = pre->gameObject();
    dialogs->preCMPDescriptionLabel = Description(pre, 130, 220);
    dialogs->preCMPButton = PillButton(pre, dialogs->preCMPButtonLabel);
    PreConsentLayouts(pre, *dialogs);

    RateDialog(root, *dialogs);
    return rootObject;
}

}  // namespace Vellum::UI
