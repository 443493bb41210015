#include "game/scene/Playfield.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/image/Image.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/QuadCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/Inks.h"
#include "game/painting/Palette.h"
#include "game/painting/PaperGrain.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"
#include "paint/Stamp.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kCanvasUnits = 5.12f;  // 512 px at 100 px per unit

std::shared_ptr<engine::Sprite> Art(const PlayfieldDef& def, const std::string& path) {
    return def.loadArt ? engine::Resources::LoadSprite(path) : nullptr;
}

std::shared_ptr<engine::Sprite> SpriteOf(engine::Image image, float pixelsPerUnit, const std::string& name) {
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    auto texture = std::make_shared<engine::Texture2D>(std::move(image), name);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect{0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit, name);
}

// A soft white disc: the swatch, tinted with the brush colour.
std::shared_ptr<engine::Sprite> DiscSprite() {
    engine::Image image(128, 128, engine::Color32{255, 255, 255, 0});
    paint::StampDisc(image, {64.0f, 64.0f}, 120.0f, engine::Color::white(), 0.9f);
    return SpriteOf(std::move(image), 100.0f, "disc");
}

// A gold frame with a clear middle, laid around the finished painting.
std::shared_ptr<engine::Sprite> FrameSprite() {
    const int size = 128, border = 7;
    engine::Image image(size, size, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            if (edge < border)
                image.SetPixel32(x, y,
                                 edge < 2 ? engine::Color32{110, 72, 30, 255} : engine::Color32{222, 176, 64, 255});
        }
    // 7 world units across at scale 1 ÷ CanvasScale: a rim just outside the canvas.
    return SpriteOf(std::move(image), static_cast<float>(size) / (7.0f / playfield::CanvasScale), "waku");
}

// A plain card with rounded corners and a thin dark rim, laid under the target picture so it
// reads the same on every background.
std::shared_ptr<engine::Sprite> CardSprite() {
    const int size = 128;
    const float radius = 18.0f, rim = 3.0f;
    engine::Image image(size, size, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance inside the rounded square (negative outside).
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, size - radius);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, size - radius);
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float inside = radius - std::sqrt(dx * dx + dy * dy);
            if (inside <= 0.0f) continue;
            image.SetPixel32(x, y, inside < rim ? engine::Color32{59, 42, 34, 255} : engine::Color32{255, 251, 243, 255});
        }
    return SpriteOf(std::move(image), 100.0f, "answer_card");
}

GameObject* Make(const std::string& name, engine::Transform* parent, Vector3 localPosition, int layer = 0) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(localPosition);
    g->SetLayer(layer);
    return g;
}

engine::SpriteRenderer* SpriteObject(const std::string& name, Vector3 position, float scale, int order,
                                     std::shared_ptr<engine::Sprite> sprite) {
    GameObject* g = Make(name, nullptr, position);
    g->transform().SetLocalScale({scale, 1.0f, scale});
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

engine::Camera* BuildCamera() {
    GameObject* g = Make("Main Camera", nullptr, playfield::CameraPosition);
    g->SetTag("MainCamera");
    // Looking down the y axis with +z up the screen.
    g->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = g->AddComponent<engine::Camera>();
    camera->fieldOfView = playfield::CameraFieldOfView;
    camera->backgroundColor = engine::Color{0.96f, 0.93f, 0.86f, 1.0f};
    return camera;
}

paint::PaintCanvas* BuildCanvas() {
    GameObject* g = Make("InkCanvas", nullptr, playfield::CanvasCenter, physicslayers::Canvas.index);
    // Half a turn about y: the canvas pixel under the picture's pixel (x, y) is (511 - x, 511 - y),
    // which is how the colour checker reads it.
    g->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    g->transform().SetLocalScale({playfield::CanvasScale, 1.0f, playfield::CanvasScale});
    auto material = std::make_shared<engine::Material>(engine::Color::white(), "InkCanvas");
    auto white = std::make_shared<engine::Texture2D>(
        engine::Image(paint::PaintCanvas::Size, paint::PaintCanvas::Size, engine::Color32{255, 255, 255, 255}),
        "white512");
    white->Apply();
    material->mainTexture = white;
    auto* mesh = g->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Quad;
    mesh->size = {kCanvasUnits, kCanvasUnits};
    mesh->sortingOrder = 0;
    mesh->SetSharedMaterial(material);
    auto* quad = g->AddComponent<engine::QuadCollider>();
    quad->SetSize({kCanvasUnits, kCanvasUnits});
    return g->AddComponent<paint::PaintCanvas>();
}

struct InkMaterials {
    std::shared_ptr<engine::Material> red, blue, yellow, green, white;
};

GameObject* BuildBlob(const std::string& name, engine::Transform* parent, Vector3 at,
                      const std::shared_ptr<engine::Material>& material) {
    GameObject* g = Make(name, parent, at, physicslayers::Ink.index);
    g->transform().SetLocalScale({playfield::BlobScale, playfield::StartHeight, playfield::BlobScale});
    auto* sphere = g->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    auto* mesh = g->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Disc;
    mesh->sortingOrder = 20;
    mesh->SetSharedMaterial(material);
    Inks::SetHeight(*g, playfield::StartHeight);
    return g;
}

Inks* BuildInkSet(engine::Transform* parent, const InkMaterials& m, const Palette& layout) {
    GameObject* g = Make("Inks", parent, Vector3{});
    auto* inks = g->AddComponent<Inks>();
    inks->red = m.red;
    inks->blue = m.blue;
    inks->yellow = m.yellow;
    inks->green = m.green;
    inks->white = m.white;
    auto at = [](const engine::Ref<GameObject>& anchor) {
        return anchor ? anchor->transform().localPosition() : Vector3{};
    };
    inks->redObj = BuildBlob("Red", &g->transform(), at(layout.RedPoint), m.red);
    inks->blueObj = BuildBlob("Blue", &g->transform(), at(layout.BluePoint), m.blue);
    inks->yellowObj = BuildBlob("Yellow", &g->transform(), at(layout.YellowPoint), m.yellow);
    inks->greenObj = BuildBlob("Green", &g->transform(), at(layout.GreenPoint), m.green);
    inks->whiteObj = BuildBlob("White", &g->transform(), at(layout.WhitePoint), m.white);
    return inks;
}

Palette* BuildPaletteSetting() {
    GameObject* g = Make("PaletteSetting", nullptr, Vector3{});
    auto* p = g->AddComponent<Palette>();
    // On a ring around the board's middle, clear of the thumb hole: a straight drag from any ink
    // to any other passes 0.85 units or more from every third one, so it mixes only the two. Red and
    // white, the lesson's pair, face each other across the middle where their mix is shown.
    const float h = playfield::StartHeight;
    p->RedPoint = Make("RedPoint", &g->transform(), {-0.83f, h, -4.26f});
    p->BluePoint = Make("BluePoint", &g->transform(), {1.51f, h, -6.15f});
    p->YellowPoint = Make("YellowPoint", &g->transform(), {1.65f, h, -3.87f});
    p->GreenPoint = Make("GreenPoint", &g->transform(), {-0.92f, h, -5.67f});
    p->WhitePoint = Make("WhitePoint", &g->transform(), {3.1f, h, -5.04f});
    return p;
}

GameObject* BuildPaletteBoard(const PlayfieldDef& def) {
    GameObject* g = Make("Palette", nullptr, playfield::PaletteCenter, physicslayers::Palette.index);
    g->transform().SetLocalScale({0.85f, 1.0f, 0.85f});
    auto* art = g->AddComponent<engine::SpriteRenderer>();
    art->sprite = Art(def, "ui/palette");
    art->sortingOrder = 10;
    auto* box = g->AddComponent<engine::BoxCollider>();
    // The board's art is 10 x 5.6 units; its top face is the plane y = 0.
    box->SetSize({10.0f, 0.2f, 5.6f});
    box->SetCenter({0.0f, -0.1f, 0.0f});
    return g;
}

engine::RectTransform* UIRoot(const PlayfieldDef& def) {
    if (def.uiParent) {
        if (auto* rect = def.uiParent->gameObject()->GetComponent<engine::RectTransform>()) return rect;
    }
    GameObject* g = GameObject::Create("PlayfieldCanvas");
    g->AddComponent<engine::Canvas>()->SetSortingOrder(1);
    return g->AddComponent<engine::RectTransform>();
}

engine::UIImage* UIImageAt(const std::string& name, engine::RectTransform* parent, Vector2 position, float size,
                           std::shared_ptr<engine::Sprite> sprite) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({size, size});
    auto* image = g->AddComponent<engine::UIImage>();
    image->SetSprite(std::move(sprite));
    return image;
}

}  // namespace

Playfield BuildPlayfield(const PlayfieldDef& def) {
    using namespace playfield;
    Playfield f;
    f.camera = BuildCamera();

    // The easel's art holds its 640 px canvas 120 px above its middle; scale it to the canvas.
    const float easelScale = kCanvasUnits * CanvasScale / 6.4f;
    f.easel = SpriteObject("Easel", {CanvasCenter.x, -0.1f, CanvasCenter.z - 1.2f * easelScale}, easelScale, -10,
                           Art(def, "ui/easel"))
                  ->gameObject();
    f.canvas = BuildCanvas();
    f.mask = SpriteObject("Mask", {CanvasCenter.x, 0.02f, CanvasCenter.z}, CanvasScale, 2, nullptr);
    // Over the canvas and under the outline: where no paint has landed, even white paint shows.
    f.paperGrain = SpriteObject("PaperGrain", {CanvasCenter.x, 0.01f, CanvasCenter.z}, CanvasScale, 1, nullptr)
                       ->gameObject()
                       ->AddComponent<PaperGrain>();
    // It goes wherever the painting goes (the result screen moves and shrinks the canvas).
    f.paperGrain->transform().SetParent(&f.canvas->transform(), true);
    f.line = SpriteObject("Line", {CanvasCenter.x, 0.03f, CanvasCenter.z}, CanvasScale, 3, nullptr);
    f.waku = SpriteObject("Waku", {CanvasCenter.x, 0.04f, CanvasCenter.z}, CanvasScale, 4, FrameSprite());
    // The target picture sits small at the top left, above the easel.
    f.answer = SpriteObject("Answer", {-2.95f, 0.0f, 6.75f}, 0.4f, 1, nullptr);
    // Its card goes with it (to the result screen too): a margin of 6 % around the picture.
    GameObject* card = Make("AnswerCard", &f.answer->transform(), {0.0f, -0.01f, 0.0f});
    const float cardScale = 5.12f * 1.12f / 1.28f;
    card->transform().SetLocalScale({cardScale, 1.0f, cardScale});
    auto* cardRenderer = card->AddComponent<engine::SpriteRenderer>();
    cardRenderer->sprite = CardSprite();
    cardRenderer->sortingOrder = 0;

    f.paletteBoard = BuildPaletteBoard(def);
    f.paletteSetting = BuildPaletteSetting();
    auto materials = std::make_shared<InkMaterials>(InkMaterials{
        std::make_shared<engine::Material>(Inks::StartRed, "red"),
        std::make_shared<engine::Material>(Inks::StartBlue, "blue"),
        std::make_shared<engine::Material>(Inks::StartYellow, "yellow"),
        std::make_shared<engine::Material>(Inks::StartGreen, "green"),
        std::make_shared<engine::Material>(Inks::StartWhite, "white"),
    });
    engine::Ref<Palette> layout = f.paletteSetting;
    f.inksTemplate = [materials, layout](engine::Transform* parent) -> Inks* {
        Palette fallback;
        return BuildInkSet(parent, *materials, layout ? *layout.get() : fallback);
    };
    f.inks = f.inksTemplate(nullptr);

    GameObject* painterObject = GameObject::Create("Painter");
    f.painter = painterObject->AddComponent<paint::Painter>();

    engine::RectTransform* ui = UIRoot(def);
    f.brushSwatch = UIImageAt("BrushColor", ui, {110.0f, 705.0f}, 130.0f, DiscSprite());
    f.brushSwatch->SetColor(engine::Color::white());
    f.paintCircle = UIImageAt("PaintCircle", ui, {540.0f, 960.0f}, 170.0f, Art(def, "ui/ring"));
    f.paintCircle->SetType(engine::ImageType::Filled);
    f.paintCircle->SetFillMethod(engine::FillMethod::Radial360);
    f.paintCircle->SetFillOrigin(engine::FillOrigin::Top);
    f.paintCircle->SetFillAmount(0.0f);
    // The ring follows the finger; it must never swallow the press it belongs to.
    f.paintCircle->SetRaycastTarget(false);
    f.mixSwatch = UIImageAt("MixColor", ui, {540.0f, 960.0f}, 90.0f, DiscSprite());
    f.mixSwatch->SetRaycastTarget(false);

    GameObject* playerObject = GameObject::Create("Player");
    f.player = playerObject->AddComponent<Player>();
    PlayerParts parts;
    parts.palette = f.paletteBoard;
    parts.inks = f.inks;
    parts.inksTemplate = f.inksTemplate;
    parts.painter = f.painter;
    parts.brushSwatch = f.brushSwatch;
    parts.paintCircle = f.paintCircle;
    parts.mixSwatch = f.mixSwatch;
    parts.waku = f.waku;
    parts.canvas = f.canvas;
    parts.paperGrain = f.paperGrain;
    f.player->SetParts(std::move(parts));
    return f;
}
