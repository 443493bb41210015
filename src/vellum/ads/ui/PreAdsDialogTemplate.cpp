// The framework's pre-ad notice, built in code as a template asset would hold it; it takes the look
// of the framework's other dialogs (cards, ink, coral).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "vellum/ads/ui/PreAdsDialog.h"
#include "vellum/ads/ui/PreAdsDialogAnimation.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/Gauge.h"
#include "vellum/ui/LocalizationManager.h"

namespace Vellum::Ads {

namespace {

using engine::Color;
using engine::RectTransform;

const Color Ink{0.24f, 0.17f, 0.13f, 1.0f};
const Color Coral{0.96f, 0.47f, 0.36f, 1.0f};
const Color Track{0.93f, 0.88f, 0.8f, 1.0f};

RectTransform* Node(const std::string& name, RectTransform* parent, engine::Vector2 position, engine::Vector2 size) {
    RectTransform* rt = engine::CreateUIObject(name, parent);
    engine::Place(rt, {0.5f, 0.5f}, position, size);
    return rt;
}

engine::UIImage* Picture(RectTransform* rt, const char* art) {
    auto* image = rt->gameObject()->AddComponent<engine::UIImage>();
    image->SetSprite(engine::Resources::LoadSprite(art));
    image->SetPreserveAspect(true);
    return image;
}

// A rounded track with a coral bar growing from its left edge.
UI::Gauge* BuildGauge(RectTransform* dialog) {
    RectTransform* track = Node("Gauge", dialog, {0, -175}, {560, 44});
    UI::CardStyle trackStyle;
    trackStyle.fill = Track;
    trackStyle.radius = 22.0f;
    trackStyle.outlineWidth = 4.0f;
    trackStyle.shadowDrop = 0.0f;
    UI::AddCard(track, trackStyle)->SetRaycastTarget(false);
    RectTransform* bar = engine::CreateUIObject("Bar", track);
    engine::Place(bar, {0.0f, 0.5f}, {0, 0}, {560, 44}, {0.0f, 0.5f});
    auto* fill = bar->gameObject()->AddComponent<engine::UIImage>();
    fill->SetColor(Coral);
    fill->SetRaycastTarget(false);
    auto* gauge = track->gameObject()->AddComponent<UI::Gauge>();
    gauge->bar = bar;
    return gauge;
}

}  // namespace

PreAdsDialog* PreAdsDialog::CreateDefault() {
    engine::GameObject* root = engine::CreateCanvas(std::string(ObjectName), SortingOrder);
    auto* rootRect = root->GetComponent<RectTransform>();
    // No event system of its own: it would live on the object the close button switches off, in
    // the middle of dispatching that press. The notice only comes up over a scene, which has one.

    // Wider than any screen shape, and a raycast target: the level underneath gets no press.
    RectTransform* background = engine::CreateUIObject("Background", rootRect);
    background->StretchToParent();
    background->SetSizeDelta({4000, 4000});
    background->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.1f, 0.07f, 0.05f, 0.62f});

    RectTransform* dialog = Node("Dialog", rootRect, {0, 0}, {800, 600});
    UI::AddCard(dialog, UI::CardStyle{});
    RectTransform* icon = Node("Icon", dialog, {0, 115}, {230, 230});
    Picture(icon, "ui/ad_notice")->SetRaycastTarget(false);
    RectTransform* message = Node("Message", dialog, {0, -65}, {720, 150});
    auto* text = message->gameObject()->AddComponent<engine::UIText>();
    text->SetFontSize(44.0f);
    text->SetColor(Ink);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    UI::Gauge* gauge = BuildGauge(dialog);

    RectTransform* close = engine::CreateUIObject("CloseButton", dialog);
    engine::Place(close, {1.0f, 1.0f}, {-20, -20}, {110, 110});
    auto* closeImage = Picture(close, "ui/ad_close");
    auto* button = close->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(closeImage);

    auto* animation = root->AddComponent<PreAdsDialogAnimation>();
    animation->icon = icon;
    animation->gauge = gauge;
    auto* notice = root->AddComponent<PreAdsDialog>();
    notice->closeButton = button;
    notice->message = text;
    engine::Ref<PreAdsDialog> self = notice;
    button->onClick.AddListener([self] {
        if (self) self->OnClickCloseButton();
    });
    engine::DontDestroyOnLoad(root);
    root->SetActive(false);
    return notice;
}

}  // namespace Vellum::Ads
