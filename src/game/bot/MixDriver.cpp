/*
 * Steers one finger drag that mixes a recipe's colour on the palette, handing out a single press,
 * move or release per call to Next. It starts on the base ink and, for each touch of the recipe,
 * travels to a staging point near that ink, spreads the brush there, touches the ink and backs
 * off. Choices come from simulation: the live palette is read anew after the press, and candidate
 * paths are played on copies of that model to compare the predicted brush colours. Planned points
 * wait in path_, and a phase plans again once they are used up. The drag ends early when the next
 * mixing step would give a wanted colour.
 */
#include "game/bot/MixDriver.h"

#include <cmath>
#include <limits>
#include <utility>

#include "game/bot/ScreenMap.h"
#include "game/painting/Player.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/util/ColorExtention.h"

namespace {

constexpr float kMinHop = 0.08f;               // world units; a copy nearer than √0.005 to a blob absorbs it
constexpr float kMaxHop = 0.16f;               // one mixing step per frame: under 20 pixels
constexpr float kForeign = 0.1f;               // RGB distance at which a touched blob counts as another colour
constexpr float kLowLanes[] = {-6.3f, -7.0f};  // world z of detours along the palette's near edge

}  // namespace

MixDriver::MixDriver(MixRecipe recipe, std::vector<engine::Vector3> inkCenters,
                     std::function<bool(engine::Color)> wanted)
    : recipe_(std::move(recipe)), inks_(std::move(inkCenters)), wanted_(std::move(wanted)) {}

engine::Vector3 MixDriver::Inside(int ink, float offset) const {
    // Toward the middle of the inks: the board's open mixing ground, which the ring of inks
    // surrounds, so the spots of one ink keep clear of the others.
    const engine::Vector3 c = inks_[static_cast<std::size_t>(ink)];
    engine::Vector3 middle;
    for (const engine::Vector3& i : inks_) middle = middle + i;
    middle = middle / static_cast<float>(inks_.empty() ? 1 : inks_.size());
    engine::Vector3 in{middle.x - c.x, 0.0f, middle.z - c.z};
    const float length = std::sqrt(in.sqrMagnitude());
    // An ink that sits on the middle, such as a lone one, has no direction toward it, and
    // normalising would divide by almost zero; the offset then goes along negative z.
    if (length < 1e-4f) return {c.x, 0.0f, c.z - offset};
    return {c.x + in.x / length * offset, 0.0f, c.z + in.z / length * offset};
}

// Leaves out the start and includes the end, in equal hops no longer than hopUnits: 0.5 units at
// 0.16 gives ceil(3.125) = 4 hops of 0.125. Points that already coincide give an empty path, which
// callers must expect. It needs unitsPerPixel_, which is set at the press.
std::vector<engine::Vector2> MixDriver::Line(engine::Vector2 from, engine::Vector2 to, float hopUnits) const {
    std::vector<engine::Vector2> out;
    const float units = engine::Vector2::Distance(from, to) * unitsPerPixel_;
    if (units < 1e-4f) return out;
    const int n = std::max(1, static_cast<int>(std::ceil(units / hopUnits)));
    for (int i = 1; i <= n; ++i)
        out.push_back(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

// Plays a path on its own copy of the model, so the caller's stays untouched. The starting point
// is mixed first, because the finger's pending step happens there. With an ink index it stops at
// the first contact with that ink and returns the brush after that step; with -1 it walks the
// whole path, and even the target ink can count as foreign.
engine::Color MixDriver::Forecast(PaletteModel model, engine::Vector2 from, const std::vector<engine::Vector2>& points,
                                  int ink, bool* foreign) const {
    if (foreign) *foreign = false;
    auto step = [&](engine::Vector2 at) -> bool {
        const engine::Ray ray = screenmap::RayAt(at);
        const auto board = screenmap::BoardPoint(ray);
        if (!board) return false;
        bool reachesInk = false;
        // Contacts are gathered before Mix runs, so colours are compared with the brush as it
        // arrives, not as the contact leaves it.
        for (std::size_t i = 0; i < model.blobs.size(); ++i) {
            const PaletteModel::Blob& b = model.blobs[i];
            if (!b.alive || static_cast<int>(i) == model.held || !model.Touches(ray, b)) continue;
            // A blob is the sought ink if it is no copy and lies within 0.1 units of the ink's
            // centre (0.01 squared).
            const bool isInk =
                ink >= 0 && !b.clone && (b.center - inks_[static_cast<std::size_t>(ink)]).sqrMagnitude() < 0.01f;
            reachesInk = reachesInk || isInk;
            if (!isInk && foreign && ColorExtention::SquaredRgbDistance(b.color, model.brush) > kForeign * kForeign)
                *foreign = true;
        }
        model.Mix(ray, *board);
        return reachesInk;
    };
    if (step(from)) return model.brush;
    for (engine::Vector2 p : points)
        if (step(p)) return model.brush;
    return model.brush;
}

// Prefers the straight line. If that would touch another colour, it tries a detour down to each
// low lane, across and up again, and takes the first clean one; when none is clean it accepts the
// straight line after all.
std::vector<engine::Vector2> MixDriver::TravelTo(const PaletteModel& model, engine::Vector2 to) const {
    std::vector<engine::Vector2> direct = Line(finger_, to, TravelHop);
    bool foreign = false;
    Forecast(model, finger_, direct, -1, &foreign);
    if (!foreign) return direct;
    for (float lane : kLowLanes) {
        const float y = screenmap::ToScreen({0.0f, 0.0f, lane}).y;
        std::vector<engine::Vector2> path = Line(finger_, {finger_.x, y}, TravelHop);
        const auto across = Line({finger_.x, y}, {to.x, y}, TravelHop);
        const auto up = Line({to.x, y}, to, TravelHop);
        path.insert(path.end(), across.begin(), across.end());
        path.insert(path.end(), up.begin(), up.end());
        Forecast(model, finger_, path, -1, &foreign);
        if (!foreign) return path;
    }
    return direct;
}

std::vector<engine::Vector2> MixDriver::Approach(engine::Vector2 from, int ink) const {
    std::vector<engine::Vector2> path = Line(from, screenmap::ToScreen(Inside(ink, ReadyOffset)), TravelHop);
    // The last hop is a single point, not split by Line, so contact is made in one step. It also
    // means the path is never empty, even when the finger is already at the ready spot.
    path.push_back(screenmap::ToScreen(Inside(ink, ContactOffset)));
    return path;
}

// Looks one step ahead: would touching the ink now, or after one more staging spot, bring the
// brush closer to the colour the recipe expects after this touch? While a spot wins, the phase
// stays Grow and the question is asked again from there with a fresh model.
void MixDriver::PlanGrowStep(const PaletteModel& model) {
    const MixRecipe::Touch& touch = recipe_.touches[touch_];
    auto error = [&](const std::vector<engine::Vector2>& path) {
        return AnswerAnalysis::GetColorDifference(Forecast(model, finger_, path, touch.ink), touch.after);
    };
    const std::vector<engine::Vector2> now = Approach(finger_, touch.ink);
    const float errorNow = error(now);

    // The free staging spot nearest the finger that one step can reach without absorbing a copy.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const float d = engine::Vector2::Distance(finger_, screenmap::ToScreen(spots_[i])) * unitsPerPixel_;
        if (d >= kMinHop && d <= kMaxHop && d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    if (best >= 0) {
        const engine::Vector2 spot = screenmap::ToScreen(spots_[static_cast<std::size_t>(best)]);
        std::vector<engine::Vector2> via{spot};
        const auto rest = Approach(spot, touch.ink);
        via.insert(via.end(), rest.begin(), rest.end());
        if (error(via) < errorNow - 1e-4f) {
            path_ = {spot};
            // A spot is used once per touch, so growing ends after at most the 18 spots laid out
            // in Travel.
            spots_.erase(spots_.begin() + best);
            return;
        }
    }
    path_ = now;
    phase_ = Phase::Contact;
}

// Runs with the finger on the contact spot, whose mixing step is still pending; both forecasts
// therefore include it. Only the recipe's last touch may be repeated, up to MaxExtraContacts
// times, and the phase stays Contact so that each repeat is judged anew.
void MixDriver::AfterContact(const PaletteModel& model) {
    const MixRecipe::Touch& touch = recipe_.touches[touch_];
    const engine::Vector2 ready = screenmap::ToScreen(Inside(touch.ink, ReadyOffset));
    const engine::Vector2 contact = screenmap::ToScreen(Inside(touch.ink, ContactOffset));
    if (touch_ + 1 == recipe_.touches.size() && extraContacts_ < MaxExtraContacts) {
        // Another touch of the same ink, when the last one fell short of the recipe's share.
        const float once = AnswerAnalysis::GetColorDifference(Forecast(model, finger_, {ready}, -1), recipe_.result);
        const float twice =
            AnswerAnalysis::GetColorDifference(Forecast(model, finger_, {ready, contact}, -1), recipe_.result);
        if (twice < once - 1e-3f) {
            ++extraContacts_;
            path_ = {ready, contact};
            return;
        }
    }
    path_ = {ready};
    ++touch_;
    phase_ = Phase::Travel;
}

// The first call presses and measures the scale, later ones move or release. Calls must stop after
// a release: after an early match path_ may still hold points, and another call would return a
// move.
MixDriver::Command MixDriver::Next(const Player& player) {
    if (!pressed_) {
        pressed_ = true;
        unitsPerPixel_ = screenmap::UnitsPerPixel();
        finger_ = screenmap::ToScreen(inks_[static_cast<std::size_t>(recipe_.base)]);
        return {Command::Kind::Press, finger_};
    }
    const PaletteModel model = PaletteModel::Read(player);
    {
        // The step the finger makes next (moving on or lifting) mixes where it is now.
        PaletteModel forecast = model;
        const engine::Ray ray = screenmap::RayAt(finger_);
        if (const auto board = screenmap::BoardPoint(ray); board && wanted_(forecast.Mix(ray, *board))) {
            // matched_ is set only here; the other endings set finished_ alone, so the two tell a
            // hit from a recipe that merely ran out.
            finished_ = matched_ = true;
            return {Command::Kind::Release, finger_};
        }
    }
    // A phase can end without a path, as when the finger is already at the staging point or no
    // touches are left, so the next phase is planned within the same call.
    for (int guard = 0; path_.empty() && guard < 8; ++guard) {
        switch (phase_) {
            case Phase::Travel:
                if (touch_ >= recipe_.touches.size()) {
                    phase_ = Phase::Done;
                    break;
                }
                {
                    const int ink = recipe_.touches[touch_].ink;
                    const engine::Vector3 g = Inside(ink, StagingOffset);
                    path_ = TravelTo(model, screenmap::ToScreen(g));
                    spots_.clear();
                    // Two rings around the staging point, radii 0.09 and 0.17, the outer one
                    // turned by 15 degrees. Neighbouring spots are then about 0.086 to 0.09 apart,
                    // above kMinHop and below kMaxHop, so the finger can step from one to the next
                    // without its copies being absorbed.
                    for (int i = 0; i < 6; ++i) {
                        const float a = static_cast<float>(i) * 1.0471976f;
                        spots_.push_back(g + engine::Vector3{0.09f * std::cos(a), 0.0f, 0.09f * std::sin(a)});
                    }
                    for (int i = 0; i < 12; ++i) {
                        const float a = 0.2617994f + static_cast<float>(i) * 0.5235988f;
                        spots_.push_back(g + engine::Vector3{0.17f * std::cos(a), 0.0f, 0.17f * std::sin(a)});
                    }
                    phase_ = Phase::Grow;
                }
                break;
            case Phase::Grow: PlanGrowStep(model); break;
            case Phase::Contact: AfterContact(model); break;
            case Phase::Done: finished_ = true; return {Command::Kind::Release, finger_};
        }
    }
    if (path_.empty()) {
        finished_ = true;
        return {Command::Kind::Release, finger_};
    }
    finger_ = path_.front();
    path_.erase(path_.begin());
    return {Command::Kind::Move, finger_};
}
