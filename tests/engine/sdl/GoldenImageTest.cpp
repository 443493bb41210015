// Golden images: small scenes drawn by the real renderer into a software surface, checked pixel
// by pixel against where the geometry must land.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/HeadlessScene.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"

namespace {

using engine::Color32;
using pigtest::HeadlessScene;
using pigtest::Near;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

std::shared_ptr<engine::Sprite> SolidSprite(Color32 c, int size = 4, float pixelsPerUnit = 2.0f) {
    auto tex = std::make_shared<engine::Texture2D>(engine::Image(size, size, c));
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                                  pixelsPerUnit);
}

// A 2 x 2 texture, one colour per quadrant, so a flip or a swap of axes shows.
std::shared_ptr<engine::Sprite> QuadrantSprite() {
    engine::Image img(2, 2);
    img.SetPixel32(0, 0, kRed);    // bottom-left
    img.SetPixel32(1, 0, kGreen);  // bottom-right
    img.SetPixel32(0, 1, kBlue);   // top-left
    img.SetPixel32(1, 1, kWhite);  // top-right
    auto tex = std::make_shared<engine::Texture2D>(img);
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f);  // 2 x 2 world units
}

engine::Camera* TopDownCamera(float height) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, height, 0});
    go->transform().SetEulerAngles({90, 0, 0});  // looks down -y, screen up = +z
    auto* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = {0, 0, 0, 1};
    return cam;
}

TEST(WorldGolden, PerspectiveQuadLandsOnItsProjectedPixels) {
    HeadlessScene scene(100, 100);
    TopDownCamera(10.0f)->fieldOfView = 60.0f;
    auto* quad = engine::GameObject::Create("quad");
    quad->AddComponent<engine::SpriteRenderer>()->sprite = QuadrantSprite();
    engine::Image img = scene.Draw();

    // Corners at x, z = ±1 seen from 10 units: half the view is 10·tan 30° units over 50 pixels.
    float halfPixels = 50.0f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    int lo = static_cast<int>(std::ceil(50.0f - halfPixels)), hi = static_cast<int>(std::floor(50.0f + halfPixels));
    ASSERT_GT(hi - lo, 10);
    struct Probe {
        int x, y;
        Color32 want;
    };
    const Probe probes[] = {
        {lo + 1, lo + 1, kRed}, {hi - 2, lo + 1, kGreen}, {lo + 1, hi - 2, kBlue}, {hi - 2, hi - 2, kWhite},
        {lo - 2, 50, kBlack},   {hi + 2, 50, kBlack},     {50, lo - 2, kBlack},    {50, hi + 2, kBlack},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(img.GetPixel32(p.x, p.y), p.want))
            << "pixel " << p.x << "," << p.y << " is " << int(img.GetPixel32(p.x, p.y).r) << ","
            << int(img.GetPixel32(p.x, p.y).g) << "," << int(img.GetPixel32(p.x, p.y).b);
    // The covered area matches the projected square within one pixel row/column per side.
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) covered += !Near(img.GetPixel32(x, y), kBlack, 8);
    float side = 2.0f * halfPixels;
    EXPECT_NEAR(covered, side * side, 4.0f * side);
}

// Each way a world quad can face the camera: the colours land in the quadrants they must, whether
// the renderer drew it as one copy (screen-aligned, mirrored or not) or as triangles (tilted).
TEST(WorldGolden, QuadrantsLandWhereTheyBelongOnEveryDrawingPath) {
    struct Quadrants {
        Color32 bottomLeft, bottomRight, topLeft, topRight;
    };
    struct Case {
        const char* what;
        bool flipX, flipY, mesh;
        engine::Vector3 euler;  // of the quad's object
        Quadrants want;
        bool copied;
    } cases[] = {
        {"upright sprite", false, false, false, {0, 0, 0}, {kRed, kGreen, kBlue, kWhite}, true},
        {"sprite mirrored in x", true, false, false, {0, 0, 0}, {kGreen, kRed, kWhite, kBlue}, true},
        {"sprite mirrored in y", false, true, false, {0, 0, 0}, {kBlue, kWhite, kRed, kGreen}, true},
        // The paint canvas's pose: half a turn about the view axis swaps both ways.
        {"mesh turned half around", false, false, true, {0, 180, 0}, {kWhite, kBlue, kGreen, kRed}, true},
        // A quarter turn cannot be a copy: it stays triangles and must still land right.
        {"mesh turned a quarter", false, false, true, {0, 90, 0}, {kGreen, kWhite, kRed, kBlue}, false},
    };
    for (const Case& c : cases) {
        HeadlessScene scene(40, 40);
        auto* cam = TopDownCamera(10.0f);
        cam->orthographic = true;
        cam->orthographicSize = 2.0f;  // 4 world units over 40 pixels: the 2 x 2 quad is 20 pixels
        auto* go = engine::GameObject::Create("quad");
        go->transform().SetEulerAngles(c.euler);
        if (c.mesh) {
            auto* mesh = go->AddComponent<engine::MeshRenderer>();
            mesh->size = {2, 2};
            auto material = std::make_shared<engine::Material>(engine::Color::white());
            material->mainTexture = QuadrantSprite()->texture();
            mesh->SetSharedMaterial(material);
        } else {
            auto* sprite = go->AddComponent<engine::SpriteRenderer>();
            sprite->sprite = QuadrantSprite();
            sprite->flipX = c.flipX;
            sprite->flipY = c.flipY;
        }
        engine::Image img = scene.Draw();
        // Image rows run bottom first: y = 14 is below the centre, 25 above it.
        const Color32 got[] = {img.GetPixel32(14, 14), img.GetPixel32(25, 14), img.GetPixel32(14, 25),
                               img.GetPixel32(25, 25)};
        const Color32 want[] = {c.want.bottomLeft, c.want.bottomRight, c.want.topLeft, c.want.topRight};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(got[i], want[i])) << c.what << ": quadrant " << i << " is " << int(got[i].r) << ","
                                               << int(got[i].g) << "," << int(got[i].b);
        EXPECT_TRUE(Near(img.GetPixel32(8, 20), kBlack)) << c.what << ": nothing outside the quad";
        EXPECT_EQ(scene.renderer.lastFrame().copies, c.copied ? 1 : 0) << c.what;
        EXPECT_EQ(scene.renderer.lastFrame().geometries, c.copied ? 0 : 1) << c.what;
    }
}

// A mirrored copy draws from a mirrored upload: the cell of an atlas must still be its own texels.
TEST(WorldGolden, MirroredAtlasCellShowsItsOwnTexels) {
    engine::Image strip(4, 1);
    const Color32 columns[] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x) strip.SetPixel32(x, 0, columns[x]);
    auto tex = std::make_shared<engine::Texture2D>(strip);
    tex->Apply();
    for (bool flip : {false, true}) {
        HeadlessScene scene(40, 40);
        auto* cam = TopDownCamera(10.0f);
        cam->orthographic = true;
        cam->orthographicSize = 2.0f;
        auto* r = engine::GameObject::Create("cell")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::Create(tex, {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f);  // red and green
        r->flipX = flip;
        engine::Image img = scene.Draw();
        EXPECT_TRUE(Near(img.GetPixel32(14, 20), flip ? kGreen : kRed)) << "flip " << flip;
        EXPECT_TRUE(Near(img.GetPixel32(25, 20), flip ? kRed : kGreen)) << "flip " << flip;
        EXPECT_EQ(scene.renderer.lastFrame().copies, 1);
    }
}

// A stamp's worth of texels goes up alone; the picture must be what a fresh upload of the whole
// changed texture draws, upright and from a mirrored upload alike.
TEST(WorldGolden, PartialUploadDrawsWhatAWholeUploadWould) {
    auto checker = [] {
        engine::Image img(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) img.SetPixel32(x, y, (x + y) % 2 ? kRed : kGreen);
        return img;
    };
    // The texture on a 2 x 2 quad filling half of a 40 x 40 view.
    auto draw = [](const std::shared_ptr<engine::Texture2D>& tex, bool halfTurn) {
        auto* cam = TopDownCamera(10.0f);
        cam->orthographic = true;
        cam->orthographicSize = 2.0f;
        auto* go = engine::GameObject::Create("quad");
        if (halfTurn) go->transform().SetEulerAngles({0, 180, 0});
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        mesh->size = {2, 2};
        auto material = std::make_shared<engine::Material>(engine::Color::white());
        material->mainTexture = tex;
        mesh->SetSharedMaterial(material);
    };
    auto drawFresh = [&](const engine::Image& img, bool halfTurn) {
        auto tex = std::make_shared<engine::Texture2D>(img);
        tex->Apply();
        HeadlessScene scene(40, 40);
        draw(tex, halfTurn);
        return scene.Draw();
    };
    for (bool halfTurn : {false, true}) {
        auto tex = std::make_shared<engine::Texture2D>(checker());
        tex->Apply();
        engine::Image partial;
        {
            HeadlessScene scene(40, 40);
            draw(tex, halfTurn);
            scene.Draw();
            for (int y = 1; y < 4; ++y)
                for (int x = 5; x < 7; ++x) tex->image().SetPixel32(x, y, kBlue);
            tex->Apply({5, 1, 2, 3});
            const auto uploads = scene.renderer.textures().uploads();
            partial = scene.Draw();
            EXPECT_EQ(scene.renderer.textures().uploads(), uploads + 1);
        }
        EXPECT_EQ(partial, drawFresh(tex->image(), halfTurn)) << "half turn " << halfTurn;
        EXPECT_NE(partial, drawFresh(checker(), halfTurn)) << "half turn " << halfTurn << ": the change shows";
    }
}

// Opaque texels skip blending only while the tint is opaque too: a half-transparent tint of an
// opaque texture must still show what lies under it.
TEST(WorldGolden, TranslucentTintOfAnOpaqueTextureBlends) {
    HeadlessScene scene(20, 20);
    auto* cam = TopDownCamera(10.0f);
    cam->orthographic = true;
    cam->backgroundColor = {1, 0, 0, 1};
    auto* sprite = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = SolidSprite(kBlue, 4, 0.2f);  // covers the view
    sprite->color = {1, 1, 1, 0.5f};
    Color32 px = scene.Draw().GetPixel32(10, 10);
    EXPECT_NEAR(px.r, 128, 3);
    EXPECT_NEAR(px.b, 128, 3);
    sprite->color = engine::Color::white();
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kBlue));
}

// The cache keeps what is drawn, lets go of what has not been drawn for a while though its
// texture lives on (another level's background), and uploads it again when it comes back.
TEST(WorldGolden, UploadsNotDrawnForAWhileAreDroppedAndComeBack) {
    HeadlessScene scene(20, 20);
    TopDownCamera(10.0f)->orthographic = true;
    auto* shown = engine::GameObject::Create("shown")->AddComponent<engine::SpriteRenderer>();
    shown->sprite = SolidSprite(kGreen, 4, 0.2f);
    auto* hidden = engine::GameObject::Create("hidden")->AddComponent<engine::SpriteRenderer>();
    hidden->sprite = SolidSprite(kRed, 8, 0.2f);
    hidden->sortingOrder = 1;
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kRed));
    ASSERT_EQ(scene.renderer.textures().size(), 2u);
    hidden->gameObject()->SetActive(false);
    scene.world.Step(3, 1.0);  // three seconds undrawn: still kept
    EXPECT_EQ(scene.renderer.textures().size(), 2u);
    scene.world.Step(4, 1.0);
    EXPECT_EQ(scene.renderer.textures().size(), 1u) << "undrawn for seven seconds";
    EXPECT_EQ(scene.renderer.textures().bytes(), 4u * 4u * 4u) << "the green texture is what is left";
    hidden->gameObject()->SetActive(true);
    auto uploads = scene.renderer.textures().uploads();
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kRed));
    EXPECT_EQ(scene.renderer.textures().uploads(), uploads + 1);
}

TEST(WorldGolden, HigherSortingOrderDrawsOnTopAtEqualDepth) {
    HeadlessScene scene(40, 40);
    auto* cam = TopDownCamera(10.0f);
    cam->orthographic = true;
    cam->orthographicSize = 2.0f;
    // Created on-top first, so scene order alone would put it underneath.
    auto* top = engine::GameObject::Create("top")->AddComponent<engine::SpriteRenderer>();
    top->sprite = SolidSprite(kGreen);
    top->sortingOrder = 5;
    auto* under = engine::GameObject::Create("under")->AddComponent<engine::SpriteRenderer>();
    under->sprite = SolidSprite(kRed);
    engine::Image img = scene.Draw();
    EXPECT_TRUE(Near(img.GetPixel32(20, 20), kGreen));
}

TEST(WorldGolden, ChangedTextureIsUploadedAgainOnlyAfterApply) {
    HeadlessScene scene(20, 20);
    TopDownCamera(10.0f)->orthographic = true;
    auto sprite = SolidSprite(kRed, 4, 0.2f);  // 20 world units: covers the view
    engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kRed));
    auto uploads = scene.renderer.textures().uploads();
    sprite->texture()->image().Fill(kBlue);
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kRed)) << "drawn from the old upload until Apply";
    EXPECT_EQ(scene.renderer.textures().uploads(), uploads);
    sprite->texture()->Apply();
    EXPECT_TRUE(Near(scene.Draw().GetPixel32(10, 10), kBlue));
    EXPECT_EQ(scene.renderer.textures().uploads(), uploads + 1);
}

// A white full-screen image on a black screen under the given chain of group alphas.
TEST(UIGolden, CanvasGroupAlphaBlendsByTheProductOfNestedGroups) {
    struct Case {
        std::vector<float> alphas;  // outermost first
        int expected;               // byte over black
    } cases[] = {{{0.5f}, 128}, {{0.5f, 0.5f}, 64}, {{1.0f, 0.25f}, 64}, {{0.0f}, 0}};
    for (const Case& c : cases) {
        HeadlessScene scene(36, 64);
        auto* canvas = engine::CreateCanvas();
        engine::RectTransform* parent = canvas->GetComponent<engine::RectTransform>();
        for (float a : c.alphas) {
            auto* rt = engine::CreateUIObject("group", parent);
            rt->StretchToParent();
            rt->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(a);
            parent = rt;
        }
        auto* img = engine::CreateUIObject("white", parent);
        img->StretchToParent();
        img->gameObject()->AddComponent<engine::UIImage>();
        Color32 px = scene.Draw().GetPixel32(18, 32);
        EXPECT_NEAR(px.r, c.expected, 2) << "alphas " << c.alphas.size() << " first " << c.alphas[0];
        EXPECT_EQ(px.r, px.b);
    }
}

TEST(UIGolden, FilledImageCoversTheFilledFraction) {
    struct Case {
        engine::FillMethod method;
        float amount;
        // Probe points (fractions of the rect) inside and outside the fill.
        engine::Vector2 inside, outside;
    } cases[] = {
        // Starts at the bottom edge and turns clockwise: the first quarter is the lower-left.
        {engine::FillMethod::Radial360, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {engine::FillMethod::Radial360, 0.5f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {engine::FillMethod::Radial360, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
        {engine::FillMethod::Radial90, 0.5f, {0.2f, 0.6f}, {0.6f, 0.2f}},
        {engine::FillMethod::Radial180, 0.5f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {engine::FillMethod::Horizontal, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {engine::FillMethod::Vertical, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
    };
    for (const Case& c : cases) {
        HeadlessScene scene(108, 192);  // canvas scale 0.1: a 1000-unit square is 100 pixels
        auto* canvas = engine::CreateCanvas();
        auto* rt = engine::CreateUIObject("fill", canvas->GetComponent<engine::RectTransform>());
        engine::Place(rt, {0, 0}, {40, 40}, {1000, 1000}, {0, 0});  // pixels 4..104 both ways
        auto* image = rt->gameObject()->AddComponent<engine::UIImage>();
        image->SetType(engine::ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        engine::Image img = scene.Draw();
        int covered = 0;
        for (int y = 4; y < 104; ++y)
            for (int x = 4; x < 104; ++x) covered += img.GetPixel32(x, y).r > 127;
        std::string what =
            "method " + std::to_string(static_cast<int>(c.method)) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(covered / 10000.0, c.amount, 0.015) << what;
        auto at = [&](engine::Vector2 f) {
            return img.GetPixel32(4 + static_cast<int>(f.x * 100), 4 + static_cast<int>(f.y * 100));
        };
        EXPECT_TRUE(Near(at(c.inside), kWhite)) << what;
        EXPECT_TRUE(Near(at(c.outside), kBlack)) << what;
    }
}

}  // namespace
