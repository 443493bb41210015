#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "game/bot/DialogAnswerer.h"
#include "game/bot/MixDriver.h"
#include "game/bot/MixRecipe.h"
#include "game/bot/RegionFill.h"
#include "game/bot/ScreenMap.h"
#include "game/bot/StrokePlanner.h"
#include "game/effects/DestroyCanvas.h"
#include "game/level/Game.h"
#include "game/painting/Inks.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageMaker.h"
#include "game/skins/GameSkinSelector.h"
#include "game/skins/UnlockSkinDialog.h"

namespace {

constexpr int kChargeFrames = 9;        // the ring fills in 8 frames; the fresh-press wait is 0.15 s
constexpr int kScoreSettleFrames = 40;  // past the half-second throttle of the progress check
constexpr int kResultFrames = 100;      // the stars and the clear screen finish their entrance
constexpr int kMaxMixAttempts = 4;
constexpr float kMinAlpha = 0.25f;
constexpr float kMaxAlpha = 0.62f;
constexpr int kFillSpacing = AnswerAnalysis::dx / 2;  // picture pixels between region-fill stamps; the grid's half

bool SameColor(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

// The five starting inks in Inks' order, with where they sit (inactive ones are left out).
struct InkSpot {
    int ink;
    engine::Color color;
    engine::Vector3 center;
};
std::vector<InkSpot> StartingInks(const Player& player) {
    std::vector<InkSpot> out;
    const Inks* inks = player.inkSet();
    if (!inks) return out;
    const engine::Ref<engine::GameObject>* objs[] = {&inks->redObj, &inks->blueObj, &inks->yellowObj, &inks->greenObj,
                                                     &inks->whiteObj};
    const engine::Color colors[] = {Inks::StartRed, Inks::StartBlue, Inks::StartYellow, Inks::StartGreen,
                                    Inks::StartWhite};
    for (int i = 0; i < 5; ++i) {
        const engine::GameObject* g = objs[i]->get();
        if (g && g->activeInHierarchy() && !g->isDestroyPending())
            out.push_back({i, colors[i], g->transform().position()});
    }
    return out;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::ScriptedInput& input) : input_(input) {}
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Tap(engine::Vector2 at) {
    queue_.push_back({Action::Kind::Press, at, 0, {}});
    queue_.push_back({Action::Kind::Release, at, 0, {}});
}
void AutoPlayer::Wait(int frames) { queue_.push_back({Action::Kind::Wait, {}, frames, {}}); }
void AutoPlayer::Then(std::function<void()> call) { queue_.push_back({Action::Kind::Call, {}, 0, std::move(call)}); }

void AutoPlayer::Step() {
    // An ad's panel lies over everything, the framework's dialog layers included: it is closed first.
    if (CloseAd()) return;
    // The framework's dialogs (consent first of all) come before any play, as for a player.
    if (dialogs_.Step()) return;
    if (AnswerSkinOffer()) return;
    ++levelFrames_;
    Game* game = Game::FindInstance();
    if (!game) return;
    if (game_.get() != game) {
        // A new scene: a new attempt at a level.
        game_ = game;
        player_ = Player::FindInstance();
        queue_.clear();
        mix_.reset();
        stage_ = Stage::Loading;
        levelFrames_ = 1;
    }
    if (!player_) player_ = Player::FindInstance();
    if (!player_) return;
    for (int guard = 0; guard < 32; ++guard) {
        if (queue_.empty()) {
            Think(*game_, *player_);
            if (queue_.empty()) return;
        }
        Action& a = queue_.front();
        switch (a.kind) {
            case Action::Kind::Wait:
                if (--a.frames <= 0) queue_.pop_front();
                return;
            case Action::Kind::Call: {
                auto call = std::move(a.call);
                queue_.pop_front();
                call();
                // A game or player gone mid-call: the next frame starts over.
                if (!game_ || !player_) return;
                continue;
            }
            case Action::Kind::Press: input_.Press(a.at); break;
            case Action::Kind::Move: input_.Move(a.at); break;
            case Action::Kind::Release: input_.Release(a.at); break;
        }
        queue_.pop_front();
        return;
    }
}

void AutoPlayer::Think(Game& game, Player& player) {
    switch (stage_) {
        case Stage::Loading: {
            const bool coverDown = !game.sceneLoadCanvas || game.sceneLoadCanvas->alpha() <= 0.5f;
            const bool analysed = !ColorChecker::Instance()->Analysis().Colors().empty();
            if (engine::Time::frameCount() >= game.canStartFrame && coverDown && analysed)
                StartLevel(game);
            else
                Wait(1);
            return;
        }
        case Stage::Playing:
            if (DismissOverlay()) return;
            if (game.IsFinished) {
                stage_ = Stage::Finishing;
                Wait(1);
                return;
            }
            PlanNextColor(game, player);
            return;
        case Stage::Finishing: {
            const bool cleared = screenmap::Shown(game.gameClearCanvas.get());
            const bool failed = screenmap::Shown(game.gameFailedCanvas.get());
            if (!cleared && !failed) {
                Wait(1);
                return;
            }
            stage_ = Stage::Result;
            Wait(kResultFrames);
            Then([this, cleared] {
                LevelResult r;
                r.level = level_;
                r.picture = StageMaker::AnswerNameOfLevel(level_);
                r.stars = game_->starCount();
                r.difference = ColorChecker::Instance()->TotalColorDifference();
                r.paintedRate = ColorChecker::Instance()->PaintedRate();
                r.frames = levelFrames_;
                ++levelsFinished_;
                if (onLevelFinished) onLevelFinished(r);
                stage_ = Stage::Leaving;
                // The frame after the report draws the result at rest (a screenshot of it shows
                // Next as a player sees it, not pressed): the tap comes a frame later.
                Wait(1);
                Then([this, cleared] {
                    engine::CanvasGroup* group =
                        cleared ? game_->gameClearCanvas.get() : game_->gameFailedCanvas.get();
                    if (auto at = screenmap::ButtonCenter(*group, cleared ? "button_next" : "button_retry")) Tap(*at);
                });
            });
            return;
        }
        case Stage::Result:
        case Stage::Leaving: Wait(1); return;
    }
}

bool AutoPlayer::CloseNetworkAd() {
    auto* view = engine::FindObjectOfType<platform::ads::FullScreenAdView>();
    if (!view || !view->CloseButton()) {
        networkAd_ = nullptr;
        networkAdPressed_ = false;
        return false;
    }
    if (networkAd_.get() != view) {
        // A new ad. The view's kinds are in the dummy panel's order: interstitial, rewarded, app-open.
        networkAd_ = view;
        networkAdPressed_ = false;
        networkAdFrames_ = 0;
        const int kind = static_cast<int>(view->kind());
        ++adsSeen_[kind];
        networkAdSkipped_ = view->kind() == platform::ads::FullScreenAdView::Kind::Rewarded &&
                            SkipsRewarded(adsSeen_[kind]);
        // A finger still down when the ad came up is lifted off: the ad took the screen from it.
        input_.Cancel();
    }
    ++networkAdFrames_;
    const auto* rect = view->CloseButton()->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return true;
    const engine::Vector2 at = rect->ScreenRect().center();
    // A skipped video is closed after a look at it, long before its reward.
    const bool closeNow = networkAdSkipped_ ? networkAdFrames_ >= kAdWatchFrames && !view->CountdownEnded()
                                            : view->ReadyToClose();
    if (networkAdPressed_) {
        input_.Release(at);
        networkAdPressed_ = false;
        if (networkAdSkipped_) {
            ++rewardedSkipped_;
            networkAdSkipped_ = false;
        }
    } else if (closeNow) {
        input_.Press(at);
        networkAdPressed_ = true;
    } else if (networkAdSkipped_ && view->CountdownEnded()) {
        // Too slow to skip it after all: it is watched to its end.
        networkAdSkipped_ = false;
    }
    return true;
}

bool AutoPlayer::CloseAd() {
    if (CloseNetworkAd()) return true;
    auto* panel = engine::FindObjectOfType<Vellum::Ads::DummyAds>();
    if (!panel || !panel->IsShown() || !panel->CloseButton()) {
        adFrames_ = 0;
        return false;
    }
    if (adFrames_ == 0) ++adsSeen_[static_cast<int>(panel->Type())];
    ++adFrames_;
    const auto* rect = panel->CloseButton()->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return true;
    const engine::Vector2 at = rect->ScreenRect().center();
    // A finger still down when the ad came up is lifted off: the ad took the screen from it.
    if (adFrames_ == 1) input_.Cancel();
    if (adFrames_ == kAdWatchFrames) input_.Press(at);
    if (adFrames_ == kAdWatchFrames + 1) input_.Release(at);
    return true;
}

bool AutoPlayer::AnswerSkinOffer() {
    if (offerRelease_) {
        input_.Release(*offerRelease_);
        offerRelease_.reset();
        return true;
    }
    // Through the selector that holds it: no search of the scene on every frame.
    GameSkinSelector* skins = GameSkinSelector::FindInstance();
    UnlockSkinDialog* offer = skins ? skins->unlockSkinDialog.get() : nullptr;
    if (!offer || !offer->IsShown() || !offer->canvasGroup) {
        offerCounted_ = false;
        return false;
    }
    if (!offerCounted_) {
        offerCounted_ = true;
        offerUnlockCounted_ = false;
        ++skinOffers_;
        offerTaken_ = skinOffers_ % 2 == 0;
        offerWait_ = 30;  // the dialog fades in and the palette grows before a person reacts
    }
    if (offerWait_ > 0) {
        --offerWait_;
        return true;
    }
    const engine::CanvasGroup& group = *offer->canvasGroup;
    std::optional<engine::Vector2> at;
    if (auto next = screenmap::ButtonCenter(group, "button_next")) {
        // Unlocked: on to the next level.
        if (!offerUnlockCounted_) {
            offerUnlockCounted_ = true;
            ++skinsUnlocked_;
        }
        at = next;
    } else if (offerTaken_) {
        // A person waits for the video to be ready before pressing its control.
        const auto* watch = offer->preUnlockButtons.empty() || !offer->preUnlockButtons[0]
                                ? nullptr
                                : offer->preUnlockButtons[0]->GetComponent<engine::Button>();
        if (watch && watch->IsInteractable()) at = screenmap::ButtonCenter(group, "WatchButton");
    } else if (offer->NoThanksShown()) {
        at = screenmap::ButtonCenter(group, "NoThanksButton");
    }
    if (!at) return true;
    input_.Press(*at);
    offerRelease_ = at;
    // A video, or the next level, takes the screen meanwhile; a press after it is a fresh decision.
    offerWait_ = 30;
    return true;
}

bool AutoPlayer::DismissOverlay() {
    // A lesson card over the playfield (the zoom tutorial) is put away with a tap, as a person
    // would before painting under it.
    auto* overlay = engine::FindObjectOfType<DestroyCanvas>();
    if (!overlay || !overlay->canvasGroup || !screenmap::Shown(overlay->canvasGroup.get())) return false;
    if (auto at = screenmap::ButtonCenter(*overlay->canvasGroup, "TapToClose")) Tap(*at);
    Wait(20);
    return true;
}

void AutoPlayer::StartLevel(Game&) {
    level_ = Game::CurrentLevel;
    const auto& colors = ColorChecker::Instance()->Analysis().Colors();
    painted_.assign(colors.size(), false);
    attempts_.assign(colors.size(), 0);
    inkUsed_.assign(5, false);
    mixedSinceClear_ = false;
    doneWaits_ = 0;
    stage_ = Stage::Playing;
    Wait(1);
}

bool AutoPlayer::Wanted(engine::Color color) const {
    const ColorChecker& checker = *ColorChecker::Instance();
    if (checker.GetMinDifferent(color) >= ColorChecker::MatchThreshold) return false;
    const int i = AnswerIndexOf(checker.GetAdjustedColor(color));
    return i >= 0 && !painted_[static_cast<std::size_t>(i)];
}

int AutoPlayer::AnswerIndexOf(engine::Color color) const {
    const auto& colors = ColorChecker::Instance()->Analysis().Colors();
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (SameColor(colors[i].color, color)) return static_cast<int>(i);
    return -1;
}

void AutoPlayer::PlanNextColor(Game& game, Player& player) {
    const auto& colors = ColorChecker::Instance()->Analysis().Colors();
    const std::vector<InkSpot> inks = StartingInks(player);
    int mix = -1;
    for (std::size_t c = 0; c < colors.size(); ++c) {
        if (painted_[c]) continue;
        for (const InkSpot& ink : inks)
            if (SameColor(ink.color, colors[c].color)) {
                ObtainPure(player, static_cast<int>(c), ink.ink);
                return;
            }
        if (mix < 0 || attempts_[c] < attempts_[static_cast<std::size_t>(mix)]) mix = static_cast<int>(c);
    }
    if (mix >= 0) {
        ObtainMix(player, mix);
        return;
    }
    // Everything painted: let the last stroke be scored, then press Done once it shows.
    Wait(kScoreSettleFrames);
    Then([this] {
        Game* g = game_.get();
        if (!g || g->IsFinished) return;
        if (screenmap::Shown(g->doneCanvas.get())) {
            if (auto at = screenmap::ButtonCenter(*g->doneCanvas, "button_done")) Tap(*at);
            Wait(2);
        } else if (++doneWaits_ > 10) {
            // Done never came: go over the whole picture again.
            std::fill(painted_.begin(), painted_.end(), false);
            doneWaits_ = 0;
        }
    });
    (void)game;
}

void AutoPlayer::ClearPalette(Game& game) {
    if (game.gameCanvas)
        if (auto at = screenmap::ButtonCenter(*game.gameCanvas, "button_clear")) Tap(*at);
    Wait(2);
    Then([this] { AwaitClear(); });
    mixedSinceClear_ = false;
    std::fill(inkUsed_.begin(), inkUsed_.end(), false);
}

void AutoPlayer::AwaitClear() {
    // The clear slides the palette out and back; presses are ignored until it is over.
    if (player_ && player_->isClearing()) {
        queue_.push_front({Action::Kind::Call, {}, 0, [this] { AwaitClear(); }});
        queue_.push_front({Action::Kind::Wait, {}, 1, {}});
    }
}

void AutoPlayer::DriveMix() {
    Player* player = player_.get();
    if (!player) return;
    if (!mix_ || mix_->finished()) return;
    const MixDriver::Command c = mix_->Next(*player);
    switch (c.kind) {
        case MixDriver::Command::Kind::Press:
            queue_.push_front({Action::Kind::Call, {}, 0, [this] { DriveMix(); }});
            queue_.push_front({Action::Kind::Press, c.at, 0, {}});
            return;
        case MixDriver::Command::Kind::Move:
            queue_.push_front({Action::Kind::Call, {}, 0, [this] { DriveMix(); }});
            queue_.push_front({Action::Kind::Move, c.at, 0, {}});
            return;
        case MixDriver::Command::Kind::Release: queue_.push_front({Action::Kind::Release, c.at, 0, {}}); return;
    }
}

void AutoPlayer::ObtainPure(Player& player, int color, int ink) {
    if (inkUsed_[static_cast<std::size_t>(ink)] || mixedSinceClear_) {
        ClearPalette(*game_);
    }
    Then([this, color, ink] {
        Player* p = player_.get();
        if (!p) return;
        for (const InkSpot& s : StartingInks(*p))
            if (s.ink == ink) Tap(screenmap::ToScreen(s.center));
        inkUsed_[static_cast<std::size_t>(ink)] = true;
        Wait(1);
        Then([this, color] { AfterObtain(*player_, color); });
    });
    (void)player;
}

void AutoPlayer::ObtainMix(Player& player, int color) {
    if (mixedSinceClear_ || std::find(inkUsed_.begin(), inkUsed_.end(), true) != inkUsed_.end()) ClearPalette(*game_);
    Then([this, color] {
        Player* p = player_.get();
        if (!p) return;
        const auto& colors = ColorChecker::Instance()->Analysis().Colors();
        const std::vector<InkSpot> inks = StartingInks(*p);
        std::vector<engine::Color> inkColors;
        std::vector<engine::Vector3> centers;
        for (const InkSpot& s : inks) {
            inkColors.push_back(s.color);
            centers.push_back(s.center);
        }
        const auto recipes =
            PlanRecipes(colors[static_cast<std::size_t>(color)].color, inkColors, kMinAlpha, kMaxAlpha);
        if (recipes.empty()) return;
        const int attempt = attempts_[static_cast<std::size_t>(color)];
        mix_ = std::make_unique<MixDriver>(recipes[static_cast<std::size_t>(attempt) % recipes.size()], centers,
                                           [this](engine::Color c) { return Wanted(c); });
        mixedSinceClear_ = true;
        DriveMix();
        // DriveMix put the first press at the front; AfterObtain follows the lift.
        Wait(1);
        Then([this, color] { AfterObtain(*player_, color); });
    });
    (void)player;
}

void AutoPlayer::AfterObtain(Player& player, int color) {
    if (!player.painter()) return;
    const engine::Color brush = player.painter()->brush.color;
    const int got = AnswerIndexOf(brush);
    if (got >= 0 && !painted_[static_cast<std::size_t>(got)]) {
        Paint(player, got);
        return;
    }
    int& tries = attempts_[static_cast<std::size_t>(color)];
    if (++tries >= kMaxMixAttempts) Paint(player, color);  // the nearest this palette gave
}

void AutoPlayer::Paint(Player& player, int color) {
    const AnswerAnalysis& analysis = ColorChecker::Instance()->Analysis();
    // The scored grid points, and a finer lattice over the whole region so the painting looks
    // finished to a person too: to the outlines, and in fins and gaps the grid never samples.
    std::vector<KV> points;
    for (const AnswerPoint& p : analysis.Points())
        if (p.colorIndex == color) points.push_back(p.kv);
    // Reach: the brush's radius and a little; a stroke between two lattice neighbours may dip a
    // pixel or two nearer a neighbour colour on a bend, where only the brush's faint rim lands.
    const float brushRadius =
        player.painter() ? player.painter()->brush.scale * static_cast<float>(AnswerAnalysis::width) * 0.5f : 14.0f;
    for (const KV& kv : RegionFill::Points(analysis, color, kFillSpacing, brushRadius + 2.0f))
        if (std::find(points.begin(), points.end(), kv) == points.end()) points.push_back(kv);
    painted_[static_cast<std::size_t>(color)] = true;
    for (const StrokePlanner::Stroke& stroke : StrokePlanner::Plan(points, kFillSpacing)) {
        Then([this, stroke] {
            Player* p = player_.get();
            if (!p) return;
            auto finger = [p](const KV& kv) {
                return screenmap::PicturePixel(*p, static_cast<float>(kv.Key), static_cast<float>(kv.Value)) -
                       engine::Vector2{0.0f, p->paintLift()};
            };
            // Begin where the finger lands on neither a control nor an ink blob.
            auto clear = [&](const KV& kv) {
                const engine::Vector2 f = finger(kv);
                if (engine::EventSystem::IsPointerOverUI(f)) return false;
                return !engine::Physics::Raycast(screenmap::RayAt(f), Player::Distance, physicslayers::Ink.mask(),
                                                 engine::QueryTriggerInteraction::Collide);
            };
            std::size_t start = 0;
            while (start < stroke.size() && !clear(stroke[start])) ++start;
            if (start == stroke.size()) return;
            const StrokePlanner::Stroke walk = StrokePlanner::StartingAt(stroke, start);
            std::deque<Action> actions;
            actions.push_back({Action::Kind::Press, finger(walk[0]), 0, {}});
            actions.push_back({Action::Kind::Wait, {}, kChargeFrames, {}});
            for (std::size_t i = 1; i < walk.size(); ++i)
                actions.push_back({Action::Kind::Move, finger(walk[i]), 0, {}});
            // A lone point: a nudge stamps where the stroke began.
            if (walk.size() == 1)
                actions.push_back({Action::Kind::Move, finger(walk[0]) + engine::Vector2{4.0f, 0.0f}, 0, {}});
            actions.push_back({Action::Kind::Release, actions.back().at, 0, {}});
            actions.push_back({Action::Kind::Wait, {}, 1, {}});
            queue_.insert(queue_.begin(), actions.begin(), actions.end());
        });
    }
}
