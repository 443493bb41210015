/*
 * Builds a banner ad out of UI objects on a canvas of its own and keeps it sized to the display.
 * Create assembles a full-width strip holding a clickable box with an icon and three labels, and
 * returns the view hidden. Setters then change the position, background, creative and visibility.
 * They share Layout, which recomputes every rectangle and font size from the current screen and
 * also runs on each Update.
 */
#include "platform/ads/BannerAdView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "vellum/ui/DisplayMetricsUtil.h"

namespace platform::ads {

namespace {

using Position = Vellum::Ads::Sdk::BannerPosition;
using engine::RectTransform;
using engine::Vector2;

// The result serves as both anchor and pivot: 1 is the top edge, 0.5 the middle, and positions not
// listed fall to 0, the bottom.
float VerticalAnchor(Position p) {
    switch (p) {
        case Position::TopLeft:
        case Position::TopCenter:
        case Position::TopRight: return 1.0f;
        case Position::Centered: return 0.5f;
        default: return 0.0f;
    }
}

// Centred positions take the default of 0.5, so the box sits in the middle of the strip.
float HorizontalAnchor(Position p) {
    switch (p) {
        case Position::TopLeft:
        case Position::BottomLeft: return 0.0f;
        case Position::TopRight:
        case Position::BottomRight: return 1.0f;
        default: return 0.5f;
    }
}

engine::UIText* Text(const std::string& name, RectTransform* parent, float font) {
    RectTransform* rt = engine::CreateUIObject(name, parent);
    auto* text = rt->gameObject()->AddComponent<engine::UIText>();
    text->SetFontSize(font);
    text->SetColor(engine::Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Labels take no raycasts, so a tap on one can reach the button on the box behind it.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// Size and font values given here are placeholders until the Layout call near the end replaces
// them.
BannerAdView* BannerAdView::Create(Position position, std::function<void()> clicked) {
    engine::GameObject* root = engine::CreateCanvas(std::string(ObjectName), SortingOrder);
    auto* rootRect = root->GetComponent<RectTransform>();
    RectTransform* stripRect = engine::CreateUIObject("Strip", rootRect);
    auto* stripImage = stripRect->gameObject()->AddComponent<engine::UIImage>();
    // The strip starts fully transparent and shows only once SetBackgroundColor gives it a visible
    // colour.
    stripImage->SetColor({0, 0, 0, 0});

    RectTransform* boxRect = engine::CreateUIObject("Creative", stripRect);
    auto* boxImage = boxRect->gameObject()->AddComponent<engine::UIImage>();
    auto* button = boxRect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(boxImage);

    RectTransform* iconRect = engine::CreateUIObject("Icon", boxRect);
    auto* iconImage = iconRect->gameObject()->AddComponent<engine::UIImage>();
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    engine::UIText* name = Text("Title", boxRect, 10);
    engine::UIText* line = Text("Tagline", boxRect, 10);
    engine::UIText* get = Text("Get", boxRect, 10);
    get->SetText("GET");
    get->SetAlignment(engine::TextAnchor::MiddleCenter);

    // No event system of its own: the banner shows over a scene, whose event system it uses (two
    // stand-by event systems would each stand aside for the other, and a full-screen ad brings one).
    auto* view = root->AddComponent<BannerAdView>();
    view->strip = stripRect;
    view->box = boxRect;
    view->background = stripImage;
    view->boxImage = boxImage;
    view->icon = iconImage;
    view->title = name;
    view->tagline = line;
    view->position_ = position;
    view->clicked_ = std::move(clicked);
    // The listener holds a Ref and tests it before use, so a click after the view is gone does
    // nothing. It also tests clicked_, since calling an empty std::function throws.
    engine::Ref<BannerAdView> self = view;
    button->onClick.AddListener([self] {
        if (self && self->clicked_) self->clicked_();
    });
    // Hides the box until a creative is set, so an empty button is neither seen nor tapped.
    view->SetCreative(nullptr);
    view->Layout();
    engine::DontDestroyOnLoad(root);
    // Hidden last, once everything is built; SetVisible(true) brings it up.
    root->SetActive(false);
    return view;
}

void BannerAdView::SetPosition(Position position) {
    position_ = position;
    Layout();
}

void BannerAdView::SetBackgroundColor(engine::Color color) {
    if (background) background->SetColor(color);
}

void BannerAdView::SetCreative(const Creative* creative) {
    creative_ = creative;
    // Null hides only the box. The strip keeps its background, and the old texts stay in the
    // hidden labels until the next creative replaces them.
    if (box) box->gameObject()->SetActive(creative != nullptr);
    if (!creative) return;
    if (boxImage) boxImage->SetColor(creative->backdrop);
    if (icon) icon->SetSprite(IconOf(*creative));
    if (title) title->SetText(creative->appName);
    if (tagline) tagline->SetText(creative->tagline);
}

void BannerAdView::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
    // Lays out at once, so the banner does not appear with sizes from before it was hidden.
    if (visible) Layout();
}

bool BannerAdView::IsVisible() const { return gameObject()->activeSelf(); }

engine::Rect BannerAdView::StripScreenRect() const { return strip ? strip->ScreenRect() : engine::Rect{}; }

// Repeating the layout each time follows changes of window size or pixel density without needing
// an event for them.
void BannerAdView::Update() { Layout(); }

void BannerAdView::Layout() {
    if (!strip || !box) return;
    auto* rootRect = gameObject()->GetComponent<RectTransform>();
    const engine::Rect screen = rootRect->ScreenRect();
    const engine::Rect units = rootRect->rect();
    // Canvas units per screen pixel: the strip is measured in the display's pixels (dp x density).
    const float unitsPerPixel = screen.width > 0 ? units.width / screen.width : 1.0f;
    const float height = Vellum::UI::DisplayMetricsUtil::DpToPx(HeightDp) * unitsPerPixel;
    const float width = Vellum::UI::DisplayMetricsUtil::DpToPx(WidthDp) * unitsPerPixel;
    // Canvas units per dp, the scale for all the offsets below. With 1000 units over 2000 pixels
    // and 2 pixels per dp, one dp is 1 unit and the icon is 42 units wide.
    const float dp = height / HeightDp;

    const float v = VerticalAnchor(position_);
    strip->SetAnchorMin({0.0f, v});
    strip->SetAnchorMax({1.0f, v});
    // Giving the pivot the anchor's value keeps the strip on screen: at v = 1 its top edge meets
    // the top of the screen and it extends downwards.
    strip->SetPivot({0.5f, v});
    strip->SetAnchoredPosition({0, 0});
    // The anchors already span the full width, so a zero width delta means exactly as wide as the
    // canvas.
    strip->SetSizeDelta({0, height});

    const float h = HorizontalAnchor(position_);
    // The same pairing works sideways: at h = 1 the box's right edge meets the strip's right edge.
    engine::Place(box.get(), {h, 0.5f}, {0, 0}, {width, height}, {h, 0.5f});
    if (icon) engine::Place(icon->rectTransform(), {0.0f, 0.5f}, {4 * dp, 0}, {42 * dp, 42 * dp}, {0.0f, 0.5f});
    if (title) {
        // Texts start at 54 dp: 4 of margin, 42 of icon and a gap of 8. The title sits above the
        // middle line and the tagline below it.
        engine::Place(title->rectTransform(), {0.0f, 0.5f}, {54 * dp, 9 * dp}, {200 * dp, 20 * dp}, {0.0f, 0.5f});
        title->SetFontSize(15 * dp);
    }
    if (tagline) {
        engine::Place(tagline->rectTransform(), {0.0f, 0.5f}, {54 * dp, -10 * dp}, {210 * dp, 16 * dp}, {0.0f, 0.5f});
        tagline->SetFontSize(9.5f * dp);
    }
    // This label has no field in the view and is looked up by name, so the string must match the
    // one used in Create.
    if (auto* get = box->transform().Find("Get")) {
        auto* rt = get->gameObject()->GetComponent<RectTransform>();
        engine::Place(rt, {1.0f, 0.5f}, {-6 * dp, 0}, {50 * dp, 28 * dp}, {1.0f, 0.5f});
        if (auto* text = get->gameObject()->GetComponent<engine::UIText>()) text->SetFontSize(13 * dp);
    }
}

}  // namespace platform::ads
