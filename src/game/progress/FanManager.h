#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

/// The fans panel of the clear screen: adds the fans of a three-star clear to the stored total,
/// counts the number up and shows the artist rank the total reaches.
class FanManager : public Vellum::AutoCreateSingletonBehaviour<FanManager> {
public:
    static constexpr std::string_view CurrentFansKey = "CurrentFans";
    /// The badge's and the heart's pulse: scale factor and seconds.
    static constexpr float PulseScale = 1.5f;
    static constexpr float PulseSeconds = 0.5f;

    /// The fans panel; its object inactive means no fans are earned.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Rank title and "N Fans" line of the panel; each may be unset (the texts are kept below).
    engine::Ref<engine::UIText> titleTextUI;
    engine::Ref<engine::UIText> fansNumberTextUI;
    /// The rank badge and the heart pulsed on each gain; each may be unset.
    engine::Ref<engine::UIImage> rankImage;
    engine::Ref<engine::UIImage> heartImage;
    /// One badge per rank, in rank order (the seven ui/rank_N pictures).
    std::vector<std::shared_ptr<engine::Sprite>> rankSprites;

    /// The fan total, read from and written to the preference int "CurrentFans" on every access
    /// (written to disk at once).
    static int CurrentFans();
    static void SetCurrentFans(int fans);

    /// Adds the fans of a three-star clear of `currentLevel`, stores the total at once and runs the
    /// earn animation. Does nothing while the panel is inactive.
    void EarnFans(int currentLevel);
    /// Shows the panel at once.
    void Show();

    static int GetFanNumber(int currentLevel);
    static int GetIndex(int fans);
    /// The rank title for a fan total in the current language.
    static std::string GetTitle(int fans);
    /// The badge of the rank a fan total reaches; none when rankSprites lacks it.
    std::shared_ptr<engine::Sprite> GetRankSprite(int fans) const;

    void UpdateTitleText();
    void UpdateFansText(int fans);

    /// What the panel shows: the rank title, the fans line and the rank badge index.
    const std::string& titleText() const { return titleText_; }
    const std::string& fansNumberText() const { return fansNumberText_; }
    int rankIndex() const { return rankIndex_; }
    /// How often the badge and the heart pulsed.
    int rankPulses() const { return rankPulses_; }
    int heartPulses() const { return heartPulses_; }

    void Awake() override;

private:
    engine::Routine EarnAnimation(int from, int to);

    std::string titleText_;
    std::string fansNumberText_;
    int rankIndex_ = 0;
    int rankPulses_ = 0;
    int heartPulses_ = 0;
};
