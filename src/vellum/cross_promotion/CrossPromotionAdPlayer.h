#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "vellum/cross_promotion/CrossPromotionAdSetting.h"
#include "vellum/cross_promotion/UIVideoPlayer.h"

namespace Vellum::CrossPromotion {

/// The on-screen promotion of another app of ours: a button with the app's looping clip and its
/// title; a tap opens the app's tracking link, each shown clip reports an impression. Needs a
/// canvas group on its own object and the child objects named below.
class CrossPromotionAdPlayer : public engine::Component {
public:
    static constexpr const char* ButtonPath = "SafeArea/CrossPromotionAdButton";
    static constexpr const char* VideoPath = "SafeArea/CrossPromotionAdButton/Middle/CrossPromotionAd";
    static constexpr const char* TitlePath = "SafeArea/CrossPromotionAdButton/Bottom/TitleLabel";

    /// Plays the next promoted app when the scene starts.
    bool playOnStart = true;

    /// Shows the next promoted app: its clip, title and link, replacing the last one. With none
    /// available it says so and hides. In development runs nothing is sent or opened: the lines
    /// "skipped sending request for ..." are logged instead.
    void Play();
    /// Visible and tappable.
    void Show();
    /// Invisible and not tappable; the clip keeps playing underneath.
    void Hide();
    /// Shown (after Play or Show) rather than hidden.
    bool IsShown() const;

    void Start() override;

    /// Found by path on first use (null when the scene lacks them).
    engine::Button* AdButton();
    UIVideoPlayer* VideoPlayer();
    engine::UIText* TitleLabel();

private:
    engine::CanvasGroup* Group();

    engine::Ref<engine::Button> button;
    engine::Ref<UIVideoPlayer> video;
    engine::Ref<engine::UIText> title;
};

/// The clip's asset name, sent in analytics as the file name ("" without a clip).
std::string ClipName(const CrossPromotionAdSetting& setting);

}  // namespace Vellum::CrossPromotion
