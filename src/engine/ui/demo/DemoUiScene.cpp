/*
 * Builds a demo scene in code: a top-down camera over five round sprites, then a canvas of
 * widgets. BuildDemoUiScene makes the world, the event system and the canvas, then passes parent
 * rects to Panel, Label and MakeButton, which create a child, place it and hand back the new
 * component for further settings. Positions count from the given anchor, so y is negative below a
 * top anchor. Creation order matters where siblings overlap, as with the bar and its track.
 */
#include "engine/ui/demo/DemoUiScene.h"

#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

// A soft round blob: the look of an ink drop, drawn procedurally so the demo needs no files.
std::shared_ptr<Sprite> BlobSprite(Color color) {
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 across the image; with n = 64 the first column lands at
            // about -0.984.
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to d = 0.875, then a ramp to zero at the rim: d = 0.9 gives 0.8.
            float a = d > 1.0f ? 0.0f : std::min(1.0f, (1.0f - d) * 8.0f);
            float shade = 1.0f - 0.25f * std::max(0.0f, dx + dy) / 2.0f;
            img.SetPixel(x, y, {color.r * shade, color.g * shade, color.b * shade, a});
        }
    auto tex = std::make_shared<Texture2D>(img, "blob");
    tex->Apply();
    return Sprite::Create(tex, {0, 0, n, n}, {0.5f, 0.5f}, 32.0f);
}

UIText* Label(RectTransform* parent, const std::string& text, float size, Vector2 anchor, Vector2 pos, Vector2 box,
              TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
    RectTransform* rt = CreateUIObject("Text", parent);
    Place(rt, anchor, pos, box);
    auto* t = rt->gameObject()->AddComponent<UIText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    // Text lies over buttons and panels, so it must not take the pointer hits meant for them.
    t->SetRaycastTarget(false);
    return t;
}

UIImage* Panel(RectTransform* parent, Color color, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* rt = CreateUIObject("Image", parent);
    Place(rt, anchor, pos, size);
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetColor(color);
    return img;
}

Button* MakeButton(RectTransform* parent, const std::string& text, Color color, Vector2 pos, UIText* counter) {
    UIImage* bg = Panel(parent, color, {0.5f, 1.0f}, pos, {420, 130});
    auto* b = bg->gameObject()->AddComponent<Button>();
    Label(bg->rectTransform(), text, 52, {0.5f, 0.5f}, {0, 0}, {400, 120});
    // The count lives in the listener, so each button counts its own clicks; counter is a raw
    // pointer and must stay alive while the button can be clicked.
    if (counter)
        b->onClick.AddListener(
            [counter, clicks = 0]() mutable { counter->SetText("Clicks: " + std::to_string(++clicks)); });
    return b;
}

void BuildWorld() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 20, 0});
    // Pitched 90 degrees, the camera looks straight down at the y = 0 plane where the blobs lie.
    camGo->transform().SetEulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = {0.93f, 0.90f, 0.84f, 1};
    cam->fieldOfView = 40.0f;
    const Color inks[] = {{0.90f, 0.20f, 0.25f},
                          {0.15f, 0.45f, 0.90f},
                          {0.98f, 0.82f, 0.15f},
                          {0.20f, 0.70f, 0.35f},
                          {0.55f, 0.25f, 0.70f}};
    for (int i = 0; i < 5; ++i) {
        auto* blob = GameObject::Create("Ink");
        float a = static_cast<float>(i) / 5.0f * 6.2831853f;
        // An ellipse around (0, 0, -2), with the blobs 72 degrees apart starting at (3, 0, -2).
        blob->transform().SetPosition({3.0f * std::cos(a), 0, -2.0f + 2.2f * std::sin(a)});
        auto* sr = blob->AddComponent<SpriteRenderer>();
        sr->sprite = BlobSprite(inks[i]);
        sr->sortingOrder = i;
    }
}

}  // namespace

void BuildDemoUiScene() {
    BuildWorld();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = CreateCanvas("Canvas");
    auto* root = canvasGo->GetComponent<RectTransform>();

    // Header bar with the three languages.
    UIImage* header = Panel(root, {0.16f, 0.18f, 0.26f, 0.92f}, {0.5f, 1.0f}, {0, -170}, {1080, 340});
    Label(header->rectTransform(), "Pigmentus UI", 72, {0.5f, 0.5f}, {0, 90}, {1000, 100});
    Label(header->rectTransform(), "残念！", 56, {0.5f, 0.5f}, {-250, -40}, {460, 90});
    Label(header->rectTransform(), "差太多了...", 56, {0.5f, 0.5f}, {250, -40}, {460, 90});
    Label(header->rectTransform(), "A long English line wraps inside its rect to show wrapping.", 34, {0.5f, 0.5f},
          {0, -120}, {640, 100}, TextAnchor::UpperCenter, {0.8f, 0.85f, 1.0f});

    // Buttons: one live with a click counter, one disabled.
    UIText* counter =
        Label(root, "Clicks: 0", 44, {0.5f, 1.0f}, {0, -420}, {600, 70}, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f});
    MakeButton(root, "Play", {0.20f, 0.65f, 0.35f}, {-240, -540}, counter);
    MakeButton(root, "Locked", {0.20f, 0.65f, 0.35f}, {240, -540}, nullptr)->SetInteractable(false);

    // Filled images: a radial timer and a horizontal bar.
    UIImage* ring = Panel(root, {0.95f, 0.55f, 0.15f}, {0.5f, 1.0f}, {-260, -800}, {260, 260});
    ring->SetSprite(BlobSprite(Color::white()));
    ring->SetType(ImageType::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    // The label below is fixed text and has to be changed along with this.
    ring->SetFillAmount(0.25f);
    Label(ring->rectTransform(), "25%", 48, {0.5f, 0.5f}, {0, 0}, {240, 80}, TextAnchor::MiddleCenter,
          {0.1f, 0.1f, 0.1f});
    // The dim track is created before the bar of the same place and size so that it lies behind;
    // at 0.6 the bar covers 264 of its 440 units.
    Panel(root, {0.2f, 0.2f, 0.2f, 0.35f}, {0.5f, 1.0f}, {200, -800}, {440, 60})->SetRaycastTarget(false);
    UIImage* bar = Panel(root, {0.15f, 0.55f, 0.95f}, {0.5f, 1.0f}, {200, -800}, {440, 60});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);

    // A canvas group at half alpha over the world.
    UIImage* faded = Panel(root, {0.10f, 0.10f, 0.45f}, {0.5f, 1.0f}, {0, -1010}, {900, 130});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Label(faded->rectTransform(), "CanvasGroup alpha 0.5", 44, {0.5f, 0.5f}, {0, 0}, {880, 110});

    // A vertical scroll view with a list, clipped to its viewport.
    UIImage* view = Panel(root, {1, 1, 1, 0.85f}, {0.5f, 0.0f}, {0, 420}, {900, 700});
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* content = CreateUIObject("Content", view->rectTransform());
    // The anchors span the parent's top edge, so a width delta of 0 means the viewport's width,
    // while the height is the delta itself; the top pivot makes the content extend downward.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Twelve rows at a pitch of 120 make 1440 units, against a viewport of 700; item count and
    // pitch must match the loop below.
    content->SetSizeDelta({0, 12 * 120.0f});
    const char* items[] = {"Stage 1", "ステージ 2", "关卡 3",  "Stage 4",  "Stage 5",  "Stage 6",
                           "Stage 7", "Stage 8",    "Stage 9", "Stage 10", "Stage 11", "Stage 12"};
    for (int i = 0; i < 12; ++i) {
        // Row i is centred in its 120-unit slot: row 0 spans -5 to -115 and row 11 ends at -1435,
        // inside the content.
        UIImage* row = Panel(content, i % 2 ? Color{0.85f, 0.88f, 0.95f} : Color{0.75f, 0.80f, 0.92f}, {0.5f, 1.0f},
                             {0, -60.0f - 120.0f * static_cast<float>(i)}, {860, 110});
        Label(row->rectTransform(), items[i], 44, {0.5f, 0.5f}, {0, 0}, {800, 100}, TextAnchor::MiddleLeft,
              {0.1f, 0.1f, 0.2f});
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(true);
    // The content is exactly as wide as the viewport, so there is nothing to scroll sideways.
    scroll->SetHorizontal(false);
}

}  // namespace engine
