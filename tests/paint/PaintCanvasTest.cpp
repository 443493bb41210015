/*
 * Puts a paint canvas on a quad and checks that paint lands on a live image of its own, while the
 * starting picture and the shared material stay as they were. Fixture tests call Build first,
 * which fills the pointers they use; it keeps hold of the starting texture and material so that
 * they can be compared afterwards. Texture coordinates run from 0 to 1 over a 512-pixel image,
 * which gives the pixel positions used in the checks.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"
#include "paint/PaintCanvas.h"

namespace {

using engine::Color;
using engine::Color32;

// A canvas quad whose material shows a plain starting picture, as an easel would carry it.
struct CanvasFixture : ::testing::Test {
    engine::testing::World world;
    std::shared_ptr<engine::Texture2D> start;
    std::shared_ptr<engine::Material> shared;
    engine::GameObject* object = nullptr;
    paint::PaintCanvas* canvas = nullptr;

    // The default size equals the canvas size, so the live image can be compared with the start
    // pixel for pixel; other sizes are resampled.
    void Build(int startSize = 512, Color32 startColor = Color32{255, 255, 255, 255}) {
        start = std::make_shared<engine::Texture2D>(engine::Image(startSize, startSize, startColor), "white");
        shared = std::make_shared<engine::Material>();
        shared->mainTexture = start;
        object = engine::GameObject::Create("Canvas");
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        // Added after the renderer has its material: the tests expect the live texture to be there
        // right after Build, with no frame stepped.
        canvas = object->AddComponent<paint::PaintCanvas>();
    }
    // Opaque red, so the pixel in the middle of a stamp comes out as exactly 255, 0, 0 over white.
    paint::Brush RedBrush() const {
        paint::Brush b;
        b.color = Color{1, 0, 0, 1};
        return b;
    }
};

TEST_F(CanvasFixture, LiveImageStartsAsACopyAndReplacesTheDrawnTexture) {
    Build();
    const auto* renderer = object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(canvas->liveTexture(), nullptr);
    EXPECT_EQ(canvas->image().width(), 512);
    EXPECT_EQ(canvas->image(), start->image());
    // The renderer shows the live texture while the shared material still holds the start, so the
    // two must be different materials.
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, canvas->liveTexture());
    // The starting picture and the material other objects share are left alone.
    EXPECT_EQ(shared->mainTexture, start);

    ASSERT_TRUE(canvas->PaintAt(RedBrush(), {0.5f, 0.5f}));
    EXPECT_EQ(start->image().GetPixel32(256, 256), (Color32{255, 255, 255, 255}));
}

TEST_F(CanvasFixture, PaintStampsAtTheHitTextureCoordinateAndBumpsTheRevision) {
    Build();
    const auto revision = canvas->liveTexture()->revision();
    engine::RaycastHit hit;
    // 0.25 * 512 = 128 and 0.75 * 512 = 384. The check at (384, 128) makes sure the paint did not
    // land with x and y swapped.
    hit.textureCoord = {0.25f, 0.75f};
    ASSERT_TRUE(canvas->Paint(RedBrush(), hit));
    EXPECT_EQ(canvas->image().GetPixel32(128, 384), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(canvas->image().GetPixel32(384, 128), (Color32{255, 255, 255, 255}));
    EXPECT_GT(canvas->liveTexture()->revision(), revision);
    paint::PixelRect r = canvas->lastStampRect();
    // The rect is half open: x + width is the first column outside it.
    EXPECT_TRUE(r.x <= 128 && 128 < r.x + r.width && r.y <= 384 && 384 < r.y + r.height);

    // Off the surface: nothing painted, no revision change.
    const auto after = canvas->liveTexture()->revision();
    hit.textureCoord = {1.5f, 0.5f};
    EXPECT_FALSE(canvas->Paint(RedBrush(), hit));
    EXPECT_EQ(canvas->liveTexture()->revision(), after);
}

TEST_F(CanvasFixture, CopiesPaintOnTheirOwnImage) {
    Build();
    auto* copy = engine::Instantiate(canvas);
    ASSERT_NE(copy, nullptr);
    // Were the texture shared, painting the copy would show on the original too.
    ASSERT_NE(copy->liveTexture(), canvas->liveTexture());
    copy->PaintAt(RedBrush(), {0.5f, 0.5f});
    EXPECT_EQ(canvas->image().GetPixel32(256, 256), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(copy->image().GetPixel32(256, 256), (Color32{255, 0, 0, 255}));

    canvas->PaintAt(RedBrush(), {0.1f, 0.1f});
    // The start image must not have been painted either, or this comparison would prove nothing.
    canvas->ResetToStart();
    EXPECT_EQ(canvas->image(), start->image());
}

TEST_F(CanvasFixture, OtherStartingSizesAreResampledToTheCanvasSize) {
    // A clear start shows that alpha survives the resampling from 64 to 512, and pixel 511 that it
    // reaches the far corner.
    Build(64, Color32{0, 0, 0, 0});
    EXPECT_EQ(canvas->image().width(), 512);
    EXPECT_EQ(canvas->image().height(), 512);
    EXPECT_EQ(canvas->image().GetPixel32(511, 511), (Color32{0, 0, 0, 0}));
}

// Built by hand, because Build would give the renderer a material with a texture.
TEST(PaintCanvasWithoutTexture, StartsPlainWhite) {
    engine::testing::World world;
    auto* object = engine::GameObject::Create("Canvas");
    object->AddComponent<engine::MeshRenderer>();
    auto* canvas = object->AddComponent<paint::PaintCanvas>();
    EXPECT_EQ(canvas->image(), engine::Image(512, 512, Color32{255, 255, 255, 255}));
}

}  // namespace
