#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/bot/DialogAnswerer.h"
#include "platform/ads/FullScreenAdView.h"
#include "vellum/ads/ui/DummyAds.h"

class Game;
class MixDriver;
class Player;

/// Plays the "Main" scene through the input a person uses: presses, drags and releases queued on a
/// ScriptedInput, one gesture step per frame. It reads what a player sees (the target's colours,
/// the palette, the brush swatch, the controls on show), mixes each colour on the palette, paints
/// its part of the canvas, presses Done, reads the stars and goes on with Next (or Retry).
/// Call Step() once before every engine frame.
class AutoPlayer {
public:
    /// One finished level as the result screen shows it.
    struct LevelResult {
        int level = 0;
        std::string picture;
        int stars = 0;
        float difference = 0.0f;  ///< the worst colour's average difference, 0..1
        float paintedRate = 0.0f;
        int frames = 0;  ///< frames from the scene's start to the result screen
    };

    explicit AutoPlayer(engine::ScriptedInput& input);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    /// Reads the scene and queues this frame's input.
    void Step();
    /// Called once per level when its result screen is up, before Next or Retry is pressed.
    std::function<void(const LevelResult&)> onLevelFinished;
    int levelsFinished() const { return levelsFinished_; }
    /// Full-screen ads closed so far, by their panel's type (interstitial, rewarded, app-open).
    int adsSeen() const { return adsSeen_[0] + adsSeen_[1] + adsSeen_[2]; }
    int adsSeen(Vellum::Ads::DummyAds::AdType type) const { return adsSeen_[static_cast<int>(type)]; }
    /// Palette offers met, and the skins the bot unlocked through them (it takes every second offer).
    int skinOffers() const { return skinOffers_; }
    int skinsUnlocked() const { return skinsUnlocked_; }
    /// Rewarded videos of the network closed early on purpose, as a player who loses patience
    /// does (the reward is forfeited).
    int rewardedSkipped() const { return rewardedSkipped_; }
    /// Framework dialogs answered (consent, rate, update, ...).
    int dialogsAnswered() const { return dialogs_.answered(); }
    /// Whether the n-th rewarded video (1-based) is closed early: every third (the offer it belongs
    /// to then ends, and the skin waits for a later offer).
    static bool SkipsRewarded(int n) { return n % 3 == 0; }
    /// Frames an ad stays up before the bot presses its close button, as a player sits through it.
    static constexpr int kAdWatchFrames = 90;

private:
    struct Action {
        enum class Kind {
            Press,
            Move,
            Release,
            Wait,
            Call
        } kind = Kind::Wait;
        engine::Vector2 at;
        int frames = 0;
        std::function<void()> call;
    };
    enum class Stage {
        Loading,
        Playing,
        Finishing,
        Result,
        Leaving
    };

    void Think(Game& game, Player& player);
    void StartLevel(Game& game);
    /// Taps away a tap-to-dismiss overlay that is showing; whether it did.
    bool DismissOverlay();
    /// While a development build's ad panel is up: watches it, then presses and releases its close
    /// button over the next frames; whether an ad took this frame.
    bool CloseAd();
    /// While the palette offer is up: takes it (two videos, then on) or, on the other offers,
    /// waits for "No Thanks" and presses it; whether the offer took this frame.
    bool AnswerSkinOffer();
    /// The same for the desktop ad network's full-screen ads (release runs): waits until its close
    /// loses nothing (the countdown ended, a rewarded video earned), then presses and releases it.
    bool CloseNetworkAd();
    void PlanNextColor(Game& game, Player& player);
    void ObtainPure(Player& player, int color, int ink);
    void ObtainMix(Player& player, int color);
    void AfterObtain(Player& player, int color);
    void Paint(Player& player, int color);
    void ClearPalette(Game& game);
    void AwaitClear();
    void DriveMix();
    void Tap(engine::Vector2 at);
    void Wait(int frames);
    void Then(std::function<void()> call);
    bool Wanted(engine::Color color) const;
    int AnswerIndexOf(engine::Color color) const;  // exact answer colour, -1 otherwise

    engine::ScriptedInput& input_;
    DialogAnswerer dialogs_{input_};
    std::deque<Action> queue_;
    engine::Ref<Game> game_;
    engine::Ref<Player> player_;
    Stage stage_ = Stage::Loading;
    int levelsFinished_ = 0;
    int levelFrames_ = 0;
    int level_ = 0;
    std::vector<bool> painted_;  // per answer colour
    std::vector<int> attempts_;  // mixing attempts per answer colour
    std::vector<bool> inkUsed_;  // per starting ink since the last clear
    bool mixedSinceClear_ = false;
    int doneWaits_ = 0;
    int adFrames_ = 0;  // frames the ad on show has been up; 0 while none is
    int adsSeen_[3] = {0, 0, 0};
    // The palette offer on show: whether it was counted, is taken, the frames to the next press,
    // and a press to release on the next frame.
    bool offerCounted_ = false;
    bool offerTaken_ = false;
    bool offerUnlockCounted_ = false;
    int offerWait_ = 0;
    std::optional<engine::Vector2> offerRelease_;
    int skinOffers_ = 0;
    int skinsUnlocked_ = 0;
    engine::Ref<platform::ads::FullScreenAdView> networkAd_;  // the network's ad last seen
    bool networkAdPressed_ = false;
    bool networkAdSkipped_ = false;  // the one on show is closed before its reward
    int networkAdFrames_ = 0;
    int rewardedSkipped_ = 0;
    std::unique_ptr<MixDriver> mix_;
};
