/*
 * Builds, colours and sizes the two covers that sit behind a banner. Show activates the object,
 * applies the tint and runs the layout; LateUpdate repeats the layout when the screen size differs
 * from the one stored by the last DoLayout. The height comes from a pure rule over Facts, which
 * the parameterless overload fills from the device and the ad manager. Heights stay in screen
 * pixels until the end of DoLayout, where they become canvas units. The covers are optional: a
 * missing one is skipped.
 */
#include "vellum/ads/ui/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "vellum/ads/AdManager.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/common/ScreenUtility.h"
#include "vellum/ui/DisplayMetricsUtil.h"
#include "vellum/ui/UIExtensions.h"

namespace Vellum::Ads {

namespace {

constexpr const char* InnerCoverPath = "SafeAreaBounds/InnerCover";
constexpr const char* OuterCoverPath = "SafeAreaBounds/OuterCover";
// Canvas units: deeper than any notch or home-indicator band, so it reaches the screen's edge.
constexpr float OuterCoverDepth = 2000.0f;

// Adding 0.5 before the cast rounds a positive value to the nearest pixel: density 2.75 and 50 dp
// give 137.5, then 138.
int DpToPx(float density, int dp) { return static_cast<int>(density * static_cast<float>(dp) + 0.5f); }

bool IsTop(AdPosition p) { return p == AdPosition::TopLeft || p == AdPosition::TopCenter || p == AdPosition::TopRight; }

template <class T>
engine::Ref<T> FoundAt(engine::Transform& root, const char* path) {
    // A missing child gives an empty reference instead of a crash, which is why later code tests
    // each cover before use.
    engine::Transform* t = root.Find(path);
    return t ? engine::Ref<T>(t->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}

// Equal minimum and maximum y with x from 0 to 1 makes the rect span its parent's width, while its
// height comes from the size delta alone. The pivot decides which way that height grows from the
// anchor line: 0 upwards, 1 downwards, 0.5 both ways.
void Anchor(engine::RectTransform& rect, float y, float pivotY) {
    rect.SetAnchorMin({0.0f, y});
    rect.SetAnchorMax({1.0f, y});
    rect.SetPivot({0.5f, pivotY});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

BannerBackground* BannerBackground::CreateDefault() {
    engine::GameObject* root = engine::CreateCanvas(std::string(ObjectName), SortingOrder);
    auto* rootRect = root->GetComponent<engine::RectTransform>();
    engine::RectTransform* bounds = engine::CreateUIObject("SafeAreaBounds", rootRect);
    bounds->StretchToParent();
    bounds->gameObject()->AddComponent<UI::SafeAreaBounds>();
    // Both covers catch presses, as the banner beside them does: none reaches the level.
    engine::RectTransform* inner = engine::CreateUIObject("InnerCover", bounds);
    inner->SetSizeDelta({0.0f, 100.0f});
    inner->gameObject()->AddComponent<engine::UIImage>();
    engine::RectTransform* outer = engine::CreateUIObject("OuterCover", bounds);
    outer->SetSizeDelta({0.0f, OuterCoverDepth});
    outer->gameObject()->AddComponent<engine::UIImage>();
    // Added after the children exist, so that Awake can find them at the paths it looks up; the
    // names given above must match those paths.
    auto* backdrop = root->AddComponent<BannerBackground>();
    engine::DontDestroyOnLoad(root);
    root->SetActive(false);
    return backdrop;
}

void BannerBackground::Awake() {
    // References already set are kept, so a template can point to covers of its own elsewhere in
    // its hierarchy.
    if (!_safeArea) _safeArea = FoundAt<UI::SafeAreaBounds>(transform(), "SafeAreaBounds");
    if (!_innerCover) _innerCover = FoundAt<engine::UIImage>(transform(), InnerCoverPath);
    if (!_outerCover) _outerCover = FoundAt<engine::UIImage>(transform(), OuterCoverPath);
}

void BannerBackground::RemapReferences(const engine::CloneMap& map) {
    _safeArea = map.Remap(_safeArea);
    _innerCover = map.Remap(_innerCover);
    _outerCover = map.Remap(_outerCover);
}

void BannerBackground::Show(engine::Color tint) {
    gameObject()->SetActive(true);
    // An alpha of zero counts as "no colour given"; a partly transparent tint is used as it is.
    color = tint.a > 0.0f ? tint : engine::Color::white();
    if (_innerCover) _innerCover->SetColor(color);
    if (_outerCover) _outerCover->SetColor(color);
    DoLayout(CalcBannerHeight());
}

void BannerBackground::Hide() { gameObject()->SetActive(false); }

bool BannerBackground::IsShown() const { return gameObject()->activeSelf(); }

// The checks run in order and the first match wins, so real waterfall ads get 50 dp even on a
// tablet. The Android limits are converted to pixels and are inclusive: at density 2 they are 800
// and 1440 pixels, so a height of 800 gives 64 pixels, 1280 gives 100 and 1920 gives 180. On other
// platforms the screen height plays no part.
int BannerBackground::CalcBannerHeight(const Facts& facts) {
    if (facts.realWaterfallAds) return DpToPx(facts.density, 50);
    if (facts.platform == engine::RuntimePlatform::Android) {
        if (facts.screenHeightPixels <= DpToPx(facts.density, 400)) return DpToPx(facts.density, 32);
        if (facts.screenHeightPixels <= DpToPx(facts.density, 720)) return DpToPx(facts.density, 50);
        return DpToPx(facts.density, 90);
    }
    if (facts.deviceModel.find("iPad") != std::string::npos) return DpToPx(facts.density, 90);
    return DpToPx(facts.density, facts.portrait ? 50 : 32);
}

int BannerBackground::CalcBannerHeight() {
    Facts facts;
    // Without a manager the waterfall flag stays false and the height follows the platform rules,
    // so this can be asked before the ads have started.
    if (AdManager::IsInstantiated()) {
        const AdManager& manager = AdManager::Instance();
        facts.realWaterfallAds = !manager.ShouldUseDummyInterstitialAds() &&
                                 manager.MediationType() == AdMediationType::MopubWaterfall;
    }
    facts.platform = PlatformUtility::GetApplicationPlatform();
    // The screen as it is now rather than the metrics read once: a window may have been resized.
    facts.screenHeightPixels = engine::Screen::height();
    facts.density = UI::DisplayMetricsUtil::Density();
    // The desktop reports no device model; no iPad is recognised there.
    facts.portrait = ScreenUtility::IsPortrait();
    return CalcBannerHeight(facts);
}

void BannerBackground::DoLayout(int height) {
    // Stored before anything else, so LateUpdate sees this size as handled and does not lay out
    // again each frame.
    laidOutWidth = engine::Screen::width();
    laidOutHeight = engine::Screen::height();
    if (_safeArea) _safeArea->ApplySafeArea();
    const AdPosition position =
        AdManager::IsInstantiated() ? AdManager::Instance().bannerPosition : AdPosition::BottomCenter;
    engine::RectTransform* inner = _innerCover ? _innerCover->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* outer = _outerCover ? _outerCover->GetComponent<engine::RectTransform>() : nullptr;
    if (position == AdPosition::Centered) {
        if (inner) Anchor(*inner, 0.5f, 0.5f);
        if (outer) outer->gameObject()->SetActive(false);
    } else {
        const bool top = IsTop(position);
        if (inner) Anchor(*inner, top ? 1.0f : 0.0f, top ? 1.0f : 0.0f);
        if (outer) {
            outer->gameObject()->SetActive(true);
            // The outer cover's pivot is the opposite of the inner one's. For a top banner the
            // inner cover hangs down from the top of the safe area (pivot 1) and the outer one
            // rises from the same line (pivot 0); at the bottom both are mirrored.
            Anchor(*outer, top ? 1.0f : 0.0f, top ? 0.0f : 1.0f);
        }
    }
    if (!inner) return;
    // The height is in screen pixels; the canvas lays out in its own units.
    const engine::RectTransform* parent = inner->parentRect();
    const float pixelsPerUnit = parent ? parent->frame().scale.y : 1.0f;
    // With a vertical scale of 1.5, a height of 150 pixels becomes 100 units. A scale of zero or
    // less counts as 1, which avoids a division by zero.
    UI::UIExtensions::SetDeltaHeight(*inner, static_cast<float>(height) / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f));
}

void BannerBackground::LateUpdate() {
    if (engine::Screen::width() != laidOutWidth || engine::Screen::height() != laidOutHeight)
        DoLayout(CalcBannerHeight());
}

}  // namespace Vellum::Ads
