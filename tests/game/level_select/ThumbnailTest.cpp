// The selector's small copies of the level pictures: the size they shrink to, and what they keep
// of the picture (its colours for a playable level, its shape and outline for a locked one).
#include <memory>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "game/PictureFixture.h"
#include "game/level_select/Thumbnail.h"

namespace {

using pigtest::Picture;

std::shared_ptr<engine::Sprite> SpriteOf(const Picture& p) {
    auto texture = std::make_shared<engine::Texture2D>(p.image);
    return engine::Sprite::Create(texture, {0, 0, 512, 512}, {0.5f, 0.5f}, 100.0f, "st_test");
}

// A disc-like square with an outline ring; `inner` adds a line across it.
Picture Outlined(bool inner) {
    Picture p;
    p.Fill(128, 128, 384, 384, pigtest::kOutline).Fill(144, 144, 368, 368, pigtest::kPink);
    if (inner) p.Fill(144, 248, 368, 264, pigtest::kOutline);
    return p;
}

TEST(LevelThumbnail, ShrinksToAtMost128KeepingColoursAndTransparency) {
    const auto thumb = MakeThumbnail(*SpriteOf(Outlined(false)));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->rect().width, 128.0f);
    EXPECT_EQ(thumb->name(), "st_test") << "the icon still names its picture";
    EXPECT_EQ(thumb->worldSize().x, 5.12f) << "drawn as large as the picture";
    const engine::Image& small = thumb->texture()->image();
    struct Probe {
        int x, y;
        engine::Color32 colour;
    };
    for (const Probe p : {Probe{64, 64, pigtest::kPink}, Probe{10, 10, {0, 0, 0, 0}}, Probe{32, 64, pigtest::kOutline}})
        EXPECT_EQ(small.GetPixel32(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

// Locked, two pictures of one shape still differ: the outline stays, the fill is faint, around
// them nothing.
TEST(LevelThumbnail, SilhouettesKeepEachPicturesOwnOutline) {
    const auto plain = MakeSilhouette(*SpriteOf(Outlined(false)));
    const auto lined = MakeSilhouette(*SpriteOf(Outlined(true)));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(lined, nullptr);
    const engine::Image& a = plain->texture()->image();
    const engine::Image& b = lined->texture()->image();
    EXPECT_EQ(a.GetPixel32(10, 10).a, 0) << "around the picture";
    EXPECT_EQ(a.GetPixel32(32, 64).a, 255) << "the outline";
    EXPECT_GT(a.GetPixel32(64, 40).a, 0) << "the fill";
    EXPECT_LT(a.GetPixel32(64, 40).a, 160);
    EXPECT_EQ(b.GetPixel32(64, 63).a, 255) << "the inner line";
    EXPECT_NE(a.GetPixel32(64, 63).a, b.GetPixel32(64, 63).a);
}

}  // namespace
