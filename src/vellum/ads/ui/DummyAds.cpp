#include "vellum/ads/ui/DummyAds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "vellum/ads/AdManager.h"

namespace Vellum::Ads {

std::string ToString(DummyAds::AdType type) {
    switch (type) {
        case DummyAds::AdType::Interstitial: return "Interstitial";
        case DummyAds::AdType::Rewarded: return "Rewarded";
        case DummyAds::AdType::AppOpen: return "AppOpen";
    }
    // Reached just for a number outside the enumerators, which comes out as its digits, such as
    // "7".
    return std::to_string(static_cast<int>(type));
}

DummyAds* DummyAds::CreateDefault() {
    engine::GameObject* root = engine::CreateCanvas(std::string(ObjectName), SortingOrder);
    root->GetComponent<engine::Canvas>()->SetSortingOrder(SortingOrder);
    auto* rootRect = root->GetComponent<engine::RectTransform>();

    engine::RectTransform* background = engine::CreateUIObject("Background", rootRect);
    background->StretchToParent();
    // Opaque and a raycast target: the level underneath gets no press while an ad is up.
    background->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.12f, 0.12f, 0.16f, 1.0f});
    engine::RectTransform* safeArea = engine::CreateUIObject("SafeAreaBounds", background);
    safeArea->StretchToParent();
    engine::RectTransform* title = engine::CreateUIObject("Title", safeArea);
    engine::Place(title, {0.5f, 0.5f}, {0, 120}, {1000, 200});
    auto* label = title->gameObject()->AddComponent<engine::UIText>();
    label->SetFontSize(90.0f);
    label->SetColor({1, 1, 1, 1});
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);

    // A child of the root rather than of the background, so it is anchored to the canvas's top
    // right corner and not to the safe area.
    engine::RectTransform* close = engine::CreateUIObject("CloseButton", rootRect);
    engine::Place(close, {1.0f, 1.0f}, {-110, -110}, {160, 160});
    auto* plate = close->gameObject()->AddComponent<engine::UIImage>();
    plate->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    auto* button = close->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    engine::RectTransform* cross = engine::CreateUIObject("Caption", close);
    cross->StretchToParent();
    auto* crossText = cross->gameObject()->AddComponent<engine::UIText>();
    crossText->SetText("X");
    crossText->SetFontSize(90.0f);
    crossText->SetColor({0.1f, 0.1f, 0.1f, 1});
    crossText->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The caption covers the whole button, so it must not take the press meant for the plate under
    // it.
    crossText->SetRaycastTarget(false);

    auto* dummy = root->AddComponent<DummyAds>();
    dummy->_label = label;
    dummy->closeButton = button;
    // The listener holds a reference that it tests before use, so a press after the panel is gone
    // does nothing.
    engine::Ref<DummyAds> self = dummy;
    button->onClick.AddListener([self] {
        if (self) self->OnClickCloseButton();
    });
    engine::DontDestroyOnLoad(root);
    root->SetActive(false);
    return dummy;
}

void DummyAds::Show(AdType shown) {
    // Set before the panel becomes active, because a press on the close button is routed by this
    // value.
    type = shown;
    if (_label) _label->SetText("Dummy " + ToString(shown) + " Ad");
    gameObject()->SetActive(true);
}

void DummyAds::Hide() { gameObject()->SetActive(false); }

void DummyAds::Hide(AdType shown) {
    // A late hide for one type must not close another: Hide(Rewarded) leaves a shown interstitial
    // up.
    if (IsShown() && type == shown) Hide();
}

bool DummyAds::IsShown() const { return gameObject()->activeSelf(); }

std::string DummyAds::Label() const { return _label ? _label->text() : ""; }

// The panel does not hide itself here. The manager's close operation for the type takes over, so
// the ad's end passes through the same object that games ask for ads.
void DummyAds::OnClickCloseButton() {
    AdManager& manager = AdManager::Instance();
    switch (type) {
        case AdType::Interstitial: manager.HideInterstitial(); break;
        case AdType::Rewarded: manager.HideRewardBasedVideo(); break;
        case AdType::AppOpen: manager.HideAppOpen(); break;
    }
}

}  // namespace Vellum::Ads
