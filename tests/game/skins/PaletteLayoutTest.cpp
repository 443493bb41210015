#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"
#include "engine/testing/World.h"
#include "game/painting/InkMixing.h"
#include "game/scene/Playfield.h"
#include "game/skins/PaletteSkins.h"

namespace {

using engine::Vector2;

float DistanceToSegment(Vector2 c, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = std::clamp(((c.x - a.x) * ab.x + (c.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    const float dx = a.x + t * ab.x - c.x, dy = a.y + t * ab.y - c.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A drag lays copies along its line; each step's swept sphere touches every blob within its
// radius plus the blob's own, and a copy drawn closer than a blob's radius more would look like
// it ran into it. So a third ink must stay this far (world units) from the line between two.
constexpr float kBlobRadius = 0.5f * playfield::BlobScale;
constexpr float kClearance = inkmixing::TouchRadius + kBlobRadius + 0.25f;

// For every skin: a straight drag between any two inks passes clear of the other three, and each
// ink sits on the board's art (not on a transparent cut-out or beside a round board).
TEST(PaletteLayout, EveryDragBetweenTwoInksPassesClearOfTheOthersAndEveryInkSitsOnTheArt) {
    engine::testing::World world;
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    ASSERT_EQ(PaletteSkins().size(), 10u);
    for (const PaletteSkinDef& skin : PaletteSkins()) {
        SCOPED_TRACE(skin.sprite);
        const Vector2 inks[] = {skin.red, skin.blue, skin.yellow, skin.green, skin.white};
        const char* names[] = {"red", "blue", "yellow", "green", "white"};
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                for (int c = 0; c < 5; ++c) {
                    if (c == a || c == b) continue;
                    EXPECT_GE(DistanceToSegment(inks[c], inks[a], inks[b]), kClearance)
                        << names[a] << " to " << names[b] << " passes over " << names[c];
                }

        const auto art = engine::Resources::LoadSprite("skins/" + skin.sprite);
        ASSERT_TRUE(art && art->texture());
        const auto& texture = *art->texture();
        // The board: its art at 100 px a unit, scaled by 0.85 and centred on the palette's place;
        // image rows run bottom up, as z does.
        for (int i = 0; i < 5; ++i) {
            const float px = static_cast<float>(texture.width()) * 0.5f + (inks[i].x - playfield::PaletteCenter.x) * 100.0f / 0.85f;
            const float py = static_cast<float>(texture.height()) * 0.5f + (inks[i].y - playfield::PaletteCenter.z) * 100.0f / 0.85f;
            // The ink's whole disc, not just its middle: its centre and four points on its rim.
            const float r = kBlobRadius * 100.0f / 0.85f;
            for (Vector2 d : {Vector2{0, 0}, Vector2{r, 0}, Vector2{-r, 0}, Vector2{0, r}, Vector2{0, -r}}) {
                const int x = static_cast<int>(px + d.x), y = static_cast<int>(py + d.y);
                ASSERT_TRUE(x >= 0 && y >= 0 && x < texture.width() && y < texture.height()) << names[i];
                EXPECT_GT(texture.GetPixel(x, y).a, 0.9f) << names[i] << " ink off the board at " << x << "," << y;
            }
        }
    }
}

}  // namespace
