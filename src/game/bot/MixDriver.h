#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/bot/MixRecipe.h"
#include "game/bot/PaletteModel.h"

class Player;

/// Drives one mixing drag on the palette toward a recipe, one finger step per frame: from the base
/// ink it walks to a staging spot on the inner side of each ink to touch, lays down copies there
/// until the touch should pull the colour by the recipe's share, touches the ink once and moves on. Every frame it
/// forecasts the step the finger is about to make and lifts the finger as soon as that step lands
/// within the match threshold of a colour it still wants, so the brush snaps to it on release.
class MixDriver {
public:
    struct Command {
        enum class Kind {
            Press,
            Move,
            Release
        } kind = Kind::Move;
        engine::Vector2 at;
    };
    /// `inkCenters` are the world centres of the starting inks the recipe indexes; `wanted` says
    /// whether a brush colour would snap to a colour still to be painted.
    MixDriver(MixRecipe recipe, std::vector<engine::Vector3> inkCenters, std::function<bool(engine::Color)> wanted);

    /// The finger's next action, given the palette as it is now.
    Command Next(const Player& player);
    /// The finger has been lifted.
    bool finished() const { return finished_; }
    /// The lift came on a forecast match.
    bool matched() const { return matched_; }

private:
    enum class Phase {
        Travel,
        Grow,
        Contact,
        Done
    };
    // Geometry around an ink to touch, world units from its centre toward the middle of the inks.
    static constexpr float ContactOffset = 0.44f;
    static constexpr float ReadyOffset = 0.60f;
    static constexpr float StagingOffset = 0.80f;
    static constexpr float TravelHop = 0.12f;
    static constexpr int MaxExtraContacts = 3;

    engine::Vector3 Inside(int ink, float offset) const;
    std::vector<engine::Vector2> Line(engine::Vector2 from, engine::Vector2 to, float hopUnits) const;
    std::vector<engine::Vector2> TravelTo(const PaletteModel& model, engine::Vector2 to) const;
    std::vector<engine::Vector2> Approach(engine::Vector2 from, int ink) const;
    void PlanGrowStep(const PaletteModel& model);
    void AfterContact(const PaletteModel& model);
    // Forecast of mixing at `from` then along `points`; the colour of the first step that touches
    // the ink `ink` (or the last). `foreign` reports touching a blob of another colour on the way.
    engine::Color Forecast(PaletteModel model, engine::Vector2 from, const std::vector<engine::Vector2>& points,
                           int ink, bool* foreign = nullptr) const;

    MixRecipe recipe_;
    std::vector<engine::Vector3> inks_;
    std::function<bool(engine::Color)> wanted_;
    float unitsPerPixel_ = 0.01f;
    bool pressed_ = false;
    bool finished_ = false;
    bool matched_ = false;
    Phase phase_ = Phase::Travel;
    std::size_t touch_ = 0;
    int extraContacts_ = 0;
    engine::Vector2 finger_;
    std::vector<engine::Vector2> path_;   // next finger points, front first
    std::vector<engine::Vector3> spots_;  // staging spots still free for copies
};
