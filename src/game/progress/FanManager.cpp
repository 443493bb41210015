/*
 * Keeps the fan total in the preferences and plays each gain on the panel. EarnFans stores the new
 * total first and hands the old and new counts to EarnAnimation, so the stored value never waits
 * for the animation. UpdateFansText shows whatever count it is given, while UpdateTitleText reads
 * the stored total, so during a gain the title lags until the routine refreshes it. Awake fills
 * both texts once, which also gives later title changes something to compare with.
 */
#include "game/progress/FanManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/FanRanks.h"
#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/Easing.h"
#include "game/util/LerpUtil.h"
#include "game/util/SavedPrefs.h"
#include "vellum/common/SaturatingMath.h"

int FanManager::CurrentFans() { return engine::PlayerPrefs::GetInt(std::string(CurrentFansKey), 0); }

void FanManager::SetCurrentFans(int fans) { SavedPrefs::SetInt(std::string(CurrentFansKey), fans); }

int FanManager::GetFanNumber(int currentLevel) { return FanRanks::GetFanNumber(currentLevel); }

int FanManager::GetIndex(int fans) { return FanRanks::GetIndex(fans); }

std::string FanManager::GetTitle(int fans) { return LangLocalizer::Loc(FanRanks::TitleKey(fans)); }

std::shared_ptr<engine::Sprite> FanManager::GetRankSprite(int fans) const {
    // GetIndex returns 0 at the lowest, so the cast cannot wrap; the bounds check is for a list
    // with fewer sprites than ranks.
    const auto index = static_cast<std::size_t>(GetIndex(fans));
    return index < rankSprites.size() ? rankSprites[index] : nullptr;
}

void FanManager::Awake() {
    Vellum::AutoCreateSingletonBehaviour<FanManager>::Awake();  // this becomes the scene's instance
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
    UpdateTitleText();
    // The total before a gain, so the two seconds before the count-up show where it starts.
    UpdateFansText(CurrentFans());
}

void FanManager::Show() {
    if (canvasGroup) CanvasGroupExtensions::Show(*canvasGroup);
}

void FanManager::EarnFans(int currentLevel) {
    // Only an inactive panel stops the gain. With canvasGroup unset the total still grows and the
    // routine still runs.
    if (canvasGroup && !canvasGroup->gameObject()->activeInHierarchy()) return;
    const int from = CurrentFans();
    // The stored count may have been edited up to the largest int.
    const int to = Vellum::SaturatingAdd(from, GetFanNumber(currentLevel));
    // From level 4 on GetFanNumber draws at random, so its one result is kept in `to` for both
    // storage and animation; a second call could show a different gain from the one stored.
    SetCurrentFans(to);
    StartRoutine(EarnAnimation(from, to));
}

engine::Routine FanManager::EarnAnimation(int from, int to) {
    co_await engine::Seconds{2.0f};
    ++heartPulses_;
    if (heartImage) LerpUtil::ExpandButton(*this, *heartImage, PulseScale, PulseSeconds);
    // A gain of one, as on level 1, has no numbers in between to count through.
    if (to - from == 1) {
        UpdateFansText(to);
    } else {
        const float duration = 1.0f;
        // The text is drawn before the exit test, so the pass with t = 1 is shown too. The cast
        // drops fractions: from 100 to 110 at an eased 0.55, the step is 5 and the text reads 105.
        for (float elapsed = 0.0f;;) {
            const float t = engine::Mathf::Clamp01(elapsed / duration);
            const float eased = Easing::SineInOut(t, 1.0f);
            // Only the step goes through float: the counts themselves may be beyond its precision.
            UpdateFansText(from + static_cast<int>(static_cast<float>(to - from) * engine::Mathf::Clamp01(eased)));
            if (t >= 1.0f) break;
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
        }
        // Ends on the exact total, whatever the easing and the rounding gave last.
        UpdateFansText(to);
    }
    // Kept for last, so a new rank appears only after the count has reached it.
    UpdateTitleText();
}

void FanManager::UpdateFansText(int fans) {
    fansNumberText_ = std::to_string(fans) + " " + LangLocalizer::Loc(fans == 1 ? "rank.fan" : "rank.fans");
    if (fansNumberTextUI) fansNumberTextUI->SetText(fansNumberText_);
}

void FanManager::UpdateTitleText() {
    const std::string old = titleText_;
    const int fans = CurrentFans();
    titleText_ = GetTitle(fans);
    rankIndex_ = GetIndex(fans);
    if (titleTextUI) titleTextUI->SetText(titleText_);
    if (rankImage) rankImage->SetSprite(GetRankSprite(fans));
    // A rank reached, not the first title the panel shows.
    if (!old.empty() && old != titleText_) {
        ++rankPulses_;
        if (rankImage) LerpUtil::ExpandButton(*this, *rankImage, PulseScale, PulseSeconds);
    }
}
