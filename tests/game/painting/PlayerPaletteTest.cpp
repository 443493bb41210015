#include "PlayerFixture.h"
#include "engine/core/GameObject.h"
#include "game/painting/Inks.h"
#include "game/painting/Palette.h"
#include "game/painting/Player.h"

namespace {

using engine::Vector2;

class PlayerPalette : public PlayerFixture {
protected:
    void DragATrail() {
        const Vector2 from = ScreenOfBlob(*field.inks->redObj) + Vector2{-12.0f, 0.0f};
        world.Drag(from, from + Vector2{0.0f, -150.0f}, 5);
    }
};

TEST_F(PlayerPalette, ClearingTwiceQuicklyRunsOneClear) {
    DragATrail();
    ASSERT_FALSE(player().trail().empty());
    std::vector<engine::Ref<engine::GameObject>> trail = player().trail();
    engine::Ref<engine::GameObject> oldSet = field.inks->gameObject();
    const engine::Vector3 boardAt = field.paletteBoard->transform().position();

    player().ClearPalette();
    world.Step(3);
    player().ClearPalette();  // while the first clear runs
    EXPECT_TRUE(player().isClearing());

    world.Step(60);
    EXPECT_FALSE(player().isClearing());
    EXPECT_EQ(engine::FindObjectsOfType<Inks>().size(), 1u) << "one fresh ink set";
    EXPECT_FALSE(oldSet);
    for (const auto& blob : trail) EXPECT_FALSE(blob);
    EXPECT_TRUE(player().trail().empty());
    ASSERT_TRUE(player().inkSet());
    EXPECT_EQ(player().inkParent(), player().inkSet()->gameObject());
    EXPECT_NEAR(field.paletteBoard->transform().position().z, boardAt.z, 1e-4f);
    EXPECT_NEAR(player().inkParent()->transform().position().z, 0.0f, 1e-4f);
    // The fresh blobs sit on the palette's anchors with full ink.
    EXPECT_FLOAT_EQ(Inks::Height(*player().inkSet()->redObj), playfield::StartHeight);
    EXPECT_EQ(player().inkSet()->redObj->transform().localPosition(),
              field.paletteSetting->RedPoint->transform().localPosition());
}

TEST_F(PlayerPalette, PressesWaitWhileTheClearRuns) {
    player().ClearPalette();
    world.Step();
    world.Press(ScreenOfBlob(*field.inks->whiteObj));
    world.Step();
    EXPECT_FALSE(player().isPressed());
    world.Release(ScreenOfBlob(*field.inks->whiteObj));
    world.Step(40);
    EXPECT_FALSE(player().isClearing());
    // Then a press on a fresh blob picks it.
    world.Tap(ScreenOfBlob(*player().inkSet()->whiteObj));
    EXPECT_EQ(field.painter->brush.color, Inks::StartWhite);
}

}  // namespace
