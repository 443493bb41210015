/*
 * Checks how the player's palette is cleared and refilled, and that the starting inks are laid out
 * with clear paths between them. The tests drive simulated touches through the fixture's world and
 * then look at the player, its ink set and its trail. A clear runs over many frames and ends with
 * a new ink set, so tests step the world until it is done and fetch blobs again from
 * player().inkSet() instead of keeping old ones.
 */
#include <string>
#include <vector>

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
    // Copied before the clear, because the player's own trail is empty afterwards. These
    // references turn false once their objects are destroyed, which is what the checks below rely
    // on.
    std::vector<engine::Ref<engine::GameObject>> trail = player().trail();
    engine::Ref<engine::GameObject> oldSet = field.inks->gameObject();
    const engine::Vector3 boardAt = field.paletteBoard->transform().position();

    player().ClearPalette();
    // Three frames leave the first clear still under way, so the second call overlaps it.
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
    // Let go before the clear ends, so that the tap below starts as a new press.
    world.Release(ScreenOfBlob(*field.inks->whiteObj));
    world.Step(40);
    EXPECT_FALSE(player().isClearing());
    // Then a press on a fresh blob picks it.
    world.Tap(ScreenOfBlob(*player().inkSet()->whiteObj));
    EXPECT_EQ(field.painter->brush.color, Inks::StartWhite);
}

// Mixing two inks must not drag a third into the mix: a straight drag from the middle of any
// starting ink to the middle of any other leaves every other ink whole and of its own colour.
TEST_F(PlayerPalette, AStraightDragBetweenAnyTwoStartingInksTouchesNoThird) {
    const char* names[] = {"red", "blue", "yellow", "green", "white"};
    auto blobs = [this] {
        const Inks& set = *player().inkSet();
        return std::vector<engine::Ref<engine::GameObject>>{set.redObj, set.blueObj, set.yellowObj, set.greenObj,
                                                            set.whiteObj};
    };
    const engine::Color starts[] = {Inks::StartRed, Inks::StartBlue, Inks::StartYellow, Inks::StartGreen,
                                    Inks::StartWhite};
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(names[a]) + " to " + names[b]);
            // Fetched anew for each pair, since the clear at the end of the previous round
            // replaced the whole set.
            const auto set = blobs();
            const Vector2 from = ScreenOfBlob(*set[a]), to = ScreenOfBlob(*set[b]);
            world.Press(from);
            // Waits out the fresh-press pause, 12 frames or 0.2 s, so the drag mixes from its
            // first move.
            world.Step(12);
            for (int i = 1; i <= 12; ++i) {
                world.Move(Vector2::Lerp(from, to, static_cast<float>(i) / 12.0f));
                world.Step();
            }
            world.Release(to);
            // Destruction waits for the end of the frame; the extra step lets an absorbed blob's
            // reference turn false before the checks.
            world.Step(2);
            for (int k = 0; k < 5; ++k) {
                if (k == a || k == b) continue;
                ASSERT_TRUE(set[k]) << names[k] << " was absorbed";
                EXPECT_EQ(Inks::ColorOf(*set[k]), starts[k]) << names[k] << " was mixed";
                EXPECT_FLOAT_EQ(Inks::Height(*set[k]), playfield::StartHeight) << names[k] << " lost ink";
            }
            player().ClearPalette();
            // Without this wait the next pair's press would fall into the running clear and be
            // ignored.
            world.Step(40);
        }
}

}  // namespace
