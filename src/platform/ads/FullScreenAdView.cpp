#include "platform/ads/FullScreenAdView.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/ui/DialogArt.h"
#include "vellum/ui/DialogWidgets.h"

namespace platform::ads {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

engine::UIText* Label(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                      float font, Color color) {
    RectTransform* rt = engine::CreateUIObject(name, parent);
    engine::Place(rt, anchor, pos, size);
    auto* text = rt->gameObject()->AddComponent<engine::UIText>();
    text->SetFontSize(font);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// A rounded plate with a caption, pressable.
engine::Button* Pill(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Color fill, const std::string& caption, float font, Color ink) {
    RectTransform* rt = engine::CreateUIObject(name, parent);
    engine::Place(rt, anchor, pos, size);
    Vellum::UI::CardStyle style;
    style.radius = size.y * 0.5f;
    style.fill = fill;
    style.shadowDrop = 6.0f;
    style.outlineWidth = 0.0f;
    style.shadow = {fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
    auto* image = Vellum::UI::AddCard(rt, style);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label("Caption", rt, {0.5f, 0.5f}, {0, 3}, size, font, ink)->SetText(caption);
    return button;
}

}  // namespace

FullScreenAdView* FullScreenAdView::Show(Def def) {
    const Creative& creative = *def.creative;
    engine::GameObject* root = engine::CreateCanvas(std::string(ObjectName), SortingOrder);
    auto* rootRect = root->GetComponent<RectTransform>();

    // Opaque and a raycast target: nothing of the game underneath takes a press while an ad is up.
    RectTransform* backdrop = engine::CreateUIObject("Backdrop", rootRect);
    backdrop->StretchToParent();
    backdrop->SetSizeDelta({400, 400});
    backdrop->gameObject()->AddComponent<engine::UIImage>()->SetColor(creative.backdrop);

    RectTransform* poster = engine::CreateUIObject("Poster", rootRect);
    engine::Place(poster, {0.5f, 0.5f}, {0, 130}, {900, 1300});
    auto* posterImage = poster->gameObject()->AddComponent<engine::UIImage>();
    posterImage->SetSprite(PosterOf(creative));
    posterImage->SetPreserveAspect(true);
    posterImage->SetRaycastTarget(false);

    const Color white = Color::white();
    Label("AppName", rootRect, {0.5f, 0.0f}, {0, 370}, {1000, 100}, 72.0f, white)->SetText(creative.appName);
    Label("Tagline", rootRect, {0.5f, 0.0f}, {0, 290}, {1000, 70}, 40.0f, {0.92f, 0.93f, 0.98f, 1})
        ->SetText(creative.tagline);
    engine::Button* action = Pill("ActionButton", rootRect, {0.5f, 0.0f}, {0, 160}, {560, 130}, creative.accent,
                                  def.kind == Kind::AppOpen ? "Open" : "Install", 54.0f, white);

    // Where the ad says it is one, and whose it is.
    engine::UIText* badge = Label("AdBadge", rootRect, {0.0f, 1.0f}, {340, -70}, {600, 64}, 36.0f, white);
    badge->SetText(def.networkName.empty() ? "Ad" : "Ad · " + def.networkName);
    badge->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The countdown: a ring that empties around the seconds left, where the close control will be.
    RectTransform* counter = engine::CreateUIObject("Countdown", rootRect);
    engine::Place(counter, {1.0f, 1.0f}, {-110, -110}, {140, 140});
    Vellum::UI::CardStyle discStyle;
    discStyle.radius = 70.0f;
    discStyle.fill = {0.1f, 0.1f, 0.12f, 0.6f};
    discStyle.outlineWidth = 0.0f;
    discStyle.shadowDrop = 0.0f;
    Vellum::UI::AddCard(counter, discStyle)->SetRaycastTarget(false);
    RectTransform* ring = engine::CreateUIObject("Ring", counter);
    ring->StretchToParent(6);
    auto* disc = ring->gameObject()->AddComponent<engine::UIImage>();
    disc->SetColor({1, 1, 1, 0.9f});
    disc->SetSprite(engine::Resources::Exists("ui/ring") ? engine::Resources::LoadSprite("ui/ring") : nullptr);
    disc->SetType(engine::ImageType::Filled);
    disc->SetFillMethod(engine::FillMethod::Radial360);
    disc->SetRaycastTarget(false);
    engine::UIText* seconds = Label("Seconds", counter, {0.5f, 0.5f}, {0, 2}, {140, 140}, 56.0f, white);

    engine::Button* close =
        Pill("CloseButton", rootRect, {1.0f, 1.0f}, {-110, -110}, {140, 140}, {0.1f, 0.1f, 0.12f, 0.85f}, "X", 60.0f,
             white);
    if (def.kind == Kind::AppOpen) {
        // The app-open ad's way out says where it leads: back to the game.
        RectTransform* rt = close->gameObject()->GetComponent<RectTransform>();
        rt->SetSizeDelta({340, 110});
        rt->SetAnchoredPosition({-200, -110});
        if (auto* caption = close->gameObject()->GetComponentInChildren<engine::UIText>()) {
            caption->SetText("Continue");
            caption->SetFontSize(46.0f);
            caption->rectTransform()->SetSizeDelta({340, 110});
        }
    }
    if (def.kind == Kind::Rewarded) {
        // The rewarded video's close sits left of its countdown: always there, at the price of the reward.
        close->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-270, -110});
    }
    engine::UIText* note = Label("RewardNote", rootRect, {0.0f, 1.0f}, {340, -135}, {600, 60}, 40.0f, white);
    note->SetAlignment(engine::TextAnchor::MiddleLeft);
    note->gameObject()->SetActive(def.kind == Kind::Rewarded);

    // Its own pointer handling for when the scene has no event system (start-up, tests).
    engine::GameObject::Create("EventSystem", &root->transform())->AddComponent<Vellum::UI::FallbackEventSystem>();

    auto* view = root->AddComponent<FullScreenAdView>();
    view->def = std::move(def);
    view->shownAt = view->Now();
    view->closeButton = close;
    view->actionButton = action;
    view->countdownText = seconds;
    view->countdownRing = disc;
    view->countdownBadge = counter->gameObject();
    view->rewardNote = note;
    engine::Ref<FullScreenAdView> self = view;
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    action->onClick.AddListener([self] {
        if (self) self->Click();
    });
    engine::DontDestroyOnLoad(root);
    view->Refresh();
    return view;
}

double FullScreenAdView::Now() const {
    if (def.now) return def.now();
    const engine::Engine* current = engine::Engine::Current();
    return current ? current->RealtimeNow() : 0.0;
}

double FullScreenAdView::Elapsed() const { return Now() - shownAt; }

int FullScreenAdView::SecondsLeft() const {
    const double left = def.countdown - Elapsed();
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

bool FullScreenAdView::ReadyToClose() const { return !ended && CountdownEnded() && closeButton && closeButton->gameObject()->activeSelf(); }

namespace {

// On a phone a full-screen ad is an activity of its own: the game goes to the background while it
// shows and comes back when it closes, and the framework's return handling (the pacing stamps, the
// app-open ad that must not follow a full-screen ad) counts on that. Drawn inside the game's
// window, the ad reports the same to the application status.
void ReportCovering(bool covering) {
    if (Vellum::ApplicationStatusDetector::IsInstantiated())
        Vellum::ApplicationStatusDetector::Instance()->OnApplicationPause(covering);
}

}  // namespace

void FullScreenAdView::Start() {
    // From the first frame it shows, not from inside the show call: the manager that asked for the
    // ad (or an app-open ad asked for on a return) is still in the middle of its own work there.
    if (ended) return;
    coveringApp = true;
    ReportCovering(true);
}

void FullScreenAdView::Update() { Refresh(); }

void FullScreenAdView::Refresh() {
    const int left = SecondsLeft();
    if (countdownText) countdownText->SetText(std::to_string(left));
    if (countdownRing)
        countdownRing->SetFillAmount(def.countdown > 0 ? static_cast<float>(1.0 - Elapsed() / def.countdown) : 0.0f);
    const bool running = left > 0;
    if (countdownBadge) countdownBadge->SetActive(running);
    if (closeButton) closeButton->gameObject()->SetActive(def.kind == Kind::Rewarded || !running);
    if (def.kind == Kind::Rewarded && rewardNote)
        rewardNote->SetText(running ? "Reward in " + std::to_string(left) + " s" : "Reward earned!");
}

void FullScreenAdView::Close() {
    if (ended) return;
    ended = true;
    const bool earned = CountdownEnded();
    auto closed = def.closed;
    const bool covered = coveringApp;
    engine::Destroy(gameObject());
    if (closed) closed(earned);
    if (covered) ReportCovering(false);
}

void FullScreenAdView::OnDestroy() {
    if (ended) return;
    ended = true;
    if (def.closed) def.closed(CountdownEnded());
}

void FullScreenAdView::Click() {
    if (!ended && def.clicked) def.clicked();
}

}  // namespace platform::ads
