// Golden images: small scenes drawn by the real renderer into a software surface, checked pixel
// by pixel against where the geometry must land.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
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
