#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/testing/World.h"
#include "game/bot/PaletteModel.h"
#include "game/bot/ScreenMap.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/scene/Playfield.h"

namespace {

// The playfield with its Player in a headless world, driven through scripted input.
class PaletteForecast : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(3);
        PlayfieldDef def;
        def.loadArt = false;
        field = BuildPlayfield(def);
        world.Step();
    }
    engine::Vector2 ScreenOf(const engine::Ref<engine::GameObject>& blob) const {
        return screenmap::ToScreen(blob->transform().position());
    }
    // Drags through the points one frame each; before every frame the forecast of the step the
    // finger is about to make must equal the brush colour after it.
    void ExpectForecastsHold(const std::vector<engine::Vector2>& points) {
        world.Press(points.front());
        world.Step();
        for (std::size_t i = 1; i <= points.size(); ++i) {
            const engine::Vector2 finger = points[i - 1];
            PaletteModel model = PaletteModel::Read(*field.player);
            const engine::Ray ray = screenmap::RayAt(finger);
            const auto board = screenmap::BoardPoint(ray);
            ASSERT_TRUE(board.has_value());
            const engine::Color forecast = model.Mix(ray, *board);
            if (i < points.size())
                world.Move(points[i]);
            else
                world.Release(finger);
            world.Step();
            const engine::Color brush = field.player->painter()->brush.color;
            EXPECT_NEAR(forecast.r, brush.r, 1e-4f) << "step " << i;
            EXPECT_NEAR(forecast.g, brush.g, 1e-4f) << "step " << i;
            EXPECT_NEAR(forecast.b, brush.b, 1e-4f) << "step " << i;
            const PaletteModel after = PaletteModel::Read(*field.player);
            EXPECT_EQ(after.blobs.size(), model.blobs.size() - static_cast<std::size_t>(std::count_if(
                                                                   model.blobs.begin(), model.blobs.end(),
                                                                   [](const auto& b) { return !b.alive; })))
                << "step " << i;
        }
    }
    std::vector<engine::Vector2> Path(engine::Vector2 from, engine::Vector2 to, float hopPixels) const {
        std::vector<engine::Vector2> out{from};
        const int n = static_cast<int>(engine::Vector2::Distance(from, to) / hopPixels) + 1;
        for (int i = 1; i <= n; ++i)
            out.push_back(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
        return out;
    }

    engine::testing::World world;
    Playfield field;
};

// Red dragged into white and on through it: the trail, the blend at the white blob, the
// recoloured copies and the copies absorbed by a slow drag all come out as the player makes them.
TEST_F(PaletteForecast, ForecastMatchesThePlayerAlongDrags) {
    struct Case {
        const char* name;
        float hopPixels;
    };
    for (const Case c : {Case{"fast", 19.0f}, Case{"slow", 10.0f}, Case{"absorbing", 6.0f}}) {
        SCOPED_TRACE(c.name);
        const engine::Vector2 red = ScreenOf(field.player->inkSet()->redObj);
        const engine::Vector2 white = ScreenOf(field.player->inkSet()->whiteObj);
        auto path = Path(red, red + engine::Vector2{0.0f, -120.0f}, c.hopPixels);
        const auto across = Path(path.back(), white, c.hopPixels);
        path.insert(path.end(), across.begin() + 1, across.end());
        ExpectForecastsHold(path);
        field.player->ClearPalette();
        world.Step(40);
    }
}

}  // namespace
