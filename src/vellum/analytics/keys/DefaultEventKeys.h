/*
 * Gives senders and filters one shared vocabulary: name texts, typed key objects, and factories
 * for names completed at run time. The texts are compile-time constants, usable even during static
 * initialisation, and the source file builds the keys from them. A key's template arguments are
 * the value types a send must supply, in that order. Changing an argument therefore breaks
 * mismatched callers at compile time, whereas changing a text compiles everywhere and alters what
 * is reported. Getters return references to shared objects; factories return a key that the caller
 * owns and must keep alive while it is in use.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/analytics/keys/EventKey.h"

namespace Vellum::Analytics {

/// The framework's predefined event keys, their name constants, the factories of keys whose name
/// has a format item and the counts at which the counted one-time events fire. Keys live for the
/// process; the factories return a new key on every call.
class DefaultEventKeys {
public:
    using Text = std::string;
    using I32 = std::int32_t;
    using I64 = std::int64_t;

    /// Event names.
    struct EventName {
        // FirebaseAnalyticsAdapter::CreateDefault excludes events by this constant, so changing
        // the text moves the key and the exclusion together.
        static constexpr std::string_view RegisterInstaller = "register_installer";
        static constexpr std::string_view BeginTutorial = "tutorial_begin";
        static constexpr std::string_view CompleteTutorial = "tutorial_complete";
        // Two keys of different shape report under this name: PostScoreKey, which begins with the
        // score, and PostStageScoreKey, which begins with the stage.
        static constexpr std::string_view PostScore = "post_score";
        static constexpr std::string_view PostBestScore = "post_best_score";
        // Also used by two keys: one sends only the achievement id, the other puts its group in
        // front.
        static constexpr std::string_view UnlockAchievement = "unlock_achievement";
        static constexpr std::string_view PostRateScore = "post_rate_score";
        static constexpr std::string_view FailToShowRateDialog = "fail_to_show_rate_dialog";
        static constexpr std::string_view StartStage = "stage_start";
        static constexpr std::string_view EndStage = "stage_end";
        static constexpr std::string_view StartStageFirst = "stage_first_start";
        // Reported for a first clear as "stage_first_end", not "clear". It is one of the three
        // names that the default TenjinAnalyticsAdapter accepts.
        static constexpr std::string_view ClearStageFirst = "stage_first_end";
        static constexpr std::string_view StartPlaythrough = "playthrough_start";
        // The 5 is fixed text, not a format item, so this name is used directly and never passes
        // through CountedName.
        static constexpr std::string_view AdImpression5Times = "ad_impression_5_times";
        static constexpr std::string_view Play10Times = "play_10_times";
        static constexpr std::string_view PaidAdRevenue = "ad_revenue_paid";
        static constexpr std::string_view InvalidRevenue = "invalid_revenue";
        static constexpr std::string_view ShowBanner = "ad_banner_show";
        static constexpr std::string_view ClickBanner = "ad_banner_click";
        static constexpr std::string_view StartAppOpenAd = "ad_appopen_start";
        static constexpr std::string_view EndAppOpenAd = "ad_appopen_end";
        static constexpr std::string_view StartCrossPromotionAd = "ad_crosspromotion_start";
        static constexpr std::string_view ClickCrossPromotionAd = "ad_crosspromotion_click";
        static constexpr std::string_view IntervalFromLastInterstitial = "interval_from_last_interstitial";
        static constexpr std::string_view IntervalBetweenEndOfInterstitial = "interval_between_end_of_interstitial";
        static constexpr std::string_view GetSkin = "skin_get";
        static constexpr std::string_view ChangeSkin = "skin_change";
        static constexpr std::string_view ConversionValue = "conversion_value";
        // Interstitial and reward names run in parallel, with the same eight endings after
        // "ad_interstitial_" and "ad_reward_"; a new step for one usually has a counterpart in the
        // other.
        static constexpr std::string_view StartToLoadInterstitialAd = "ad_interstitial_starttoload";
        static constexpr std::string_view FailToLoadInterstitialAd = "ad_interstitial_failtoload";
        static constexpr std::string_view StartInterstitialAd = "ad_interstitial_start";
        static constexpr std::string_view FailToPlayInterstitialAd = "ad_interstitial_failtoplay";
        static constexpr std::string_view NotLoadedInterstitialAd = "ad_interstitial_notloaded";
        static constexpr std::string_view ClickInterstitialAd = "ad_interstitial_click";
        static constexpr std::string_view EndInterstitialAd = "ad_interstitial_end";
        static constexpr std::string_view CountInterstitialAd = "ad_interstitial_count";
        static constexpr std::string_view StartToLoadRewardAd = "ad_reward_starttoload";
        static constexpr std::string_view FailToLoadRewardAd = "ad_reward_failtoload";
        static constexpr std::string_view StartRewardAd = "ad_reward_start";
        static constexpr std::string_view FailToPlayRewardAd = "ad_reward_failtoplay";
        static constexpr std::string_view NotLoadedRewardAd = "ad_reward_notloaded";
        static constexpr std::string_view ClickRewardAd = "ad_reward_click";
        static constexpr std::string_view EndRewardAd = "ad_reward_end";
        static constexpr std::string_view CountRewardAd = "ad_reward_count";
        /// Patterns: "{0}" is replaced by text, "{0:000}" by a count of at least three digits.
        static constexpr std::string_view PostExt = "post_ext_{0}";
        // The item sits inside the text, so "combo" gives "post_ext_combo_best", distinct from the
        // "post_ext_combo" of PostExt.
        static constexpr std::string_view PostExtBest = "post_ext_{0}_best";
        // The inserted type starts the event name, so "coin" gives "coin_get"; an empty type would
        // leave just "_get".
        static constexpr std::string_view GetAnyItem = "{0}_get";
        static constexpr std::string_view ConsumeAnyItem = "{0}_consume";
        // This and the next two patterns need CountedName, because the plain "{0}" replacement
        // does not recognise "{0:000}" and would leave it in the name. A count of 30 in the next
        // one gives "interstitial_impression_030".
        static constexpr std::string_view DailyActivation = "daily_activation_{0:000}";
        static constexpr std::string_view InterstitialImpression = "interstitial_impression_{0:000}";
        static constexpr std::string_view StageClear = "stage_clear_{0:000}";
    };

    /// Parameter names.
    struct ParameterName {
        static constexpr std::string_view InstallerPackageName = "installer_package_name";
        static constexpr std::string_view Reason = "reason";
        // Reported as "level_name", although the code speaks of stages throughout.
        static constexpr std::string_view StageName = "level_name";
        static constexpr std::string_view Success = "success";
        static constexpr std::string_view FailureCountBeforeClear = "failure_count";
        static constexpr std::string_view Score = "score";
        static constexpr std::string_view ScoreGroup = "score_group";
        static constexpr std::string_view ContinueCount = "continue_count";
        static constexpr std::string_view SuperplayCount = "superplay_count";
        // Same text as the event name InvalidRevenue, but here it labels the amount sent with that
        // event.
        static constexpr std::string_view InvalidRevenue = "invalid_revenue";
        static constexpr std::string_view AdKey = "ad_key";
        static constexpr std::string_view AdWatchAll = "ad_watch_all";
        static constexpr std::string_view AppIdentifierKey = "app_identifier";
        static constexpr std::string_view AdFileNameKey = "ad_file_name";
        static constexpr std::string_view AdType = "ad_type";
        static constexpr std::string_view AdNetwork = "ad_network";
        static constexpr std::string_view Campaign = "campaign";
        // The type behind this name depends on the event: a double for paid ad revenue, a 32-bit
        // integer for conversion values and the post_ext keys.
        static constexpr std::string_view Value = "value";
        static constexpr std::string_view CurrencyCode = "currency";
        static constexpr std::string_view InterstitialCount = "interstitial_count";
        static constexpr std::string_view RewardCount = "reward_count";
        static constexpr std::string_view Interval = "interval";
        static constexpr std::string_view ConversionValueType = "type";
        static constexpr std::string_view AchievementId = "achievement_id";
        static constexpr std::string_view AchievementGroup = "achievement_group";
        static constexpr std::string_view SkinId = "skin_id";
        // A pattern, unlike its neighbours: it must be filled with the same item type as the event
        // name, so "coin_get" carries "coin_id".
        static constexpr std::string_view AnyItemId = "{0}_id";
        static constexpr std::string_view Quantity = "quantity";
    };

    /// User-property names of the analytics service.
    struct UserPropertyName {
        static constexpr std::string_view FirstInstallVersion = "first_install_version";
        static constexpr std::string_view FirstInstallTime = "first_install_time";
        // The reported text has a "custom_" prefix that the constant's name does not show.
        static constexpr std::string_view FirstOpenTime = "custom_first_open_time";
        static constexpr std::string_view AdjustId = "adjust_id";
        // This and Campaign repeat texts from ParameterName, but as separate constants, so
        // changing one side leaves the other as it was.
        static constexpr std::string_view AdNetwork = "ad_network";
        static constexpr std::string_view Campaign = "campaign";
    };

    // Keys made with the rest of the catalogue, the first time any of them is read.
    static const EventKey<Text>& RegisterInstallerKey();
    static const EventKey<>& BeginTutorialKey();
    static const EventKey<bool>& CompleteTutorialKey();
    // Values go in the order score, score group, continue count.
    static const EventKey<I32, Text, I32>& PostScoreKey();
    static const EventKey<I32>& PostBestScoreKey();
    static const EventKey<Text>& UnlockAchievementKey();
    static const EventKey<I32>& PostRateScoreKey();
    static const EventKey<>& FailToShowRateDialogKey();
    static const EventKey<>& AdImpression5TimesKey();
    static const EventKey<>& Play10TimesKey();
    // Has no Key suffix, unlike the other getters, and returns the key object, not the name
    // constant EventName::PaidAdRevenue. Values are amount, currency, ad type and ad network.
    static const EventKey<double, Text, Text, Text>& PaidAdRevenue();
    // Values are the amount, the currency and the reason.
    static const EventKey<double, Text, Text>& InvalidRevenueKey();
    static const EventKey<Text>& ShowBannerKey();
    static const EventKey<Text>& ClickBannerKey();
    static const EventKey<Text>& StartAppOpenAdKey();
    static const EventKey<Text>& EndAppOpenAdKey();
    // Takes the app identifier first and the ad file name second; both are text, so the compiler
    // cannot notice a swap. The click key below has the same order.
    static const EventKey<Text, Text>& StartCrossPromotionAdKey();
    static const EventKey<Text, Text>& ClickCrossPromotionAdKey();
    static const EventKey<double>& IntervalFromLastInterstitialKey();
    static const EventKey<double>& IntervalBetweenEndOfInterstitialKey();
    static const EventKey<Text, I32>& GetSkinKey();
    static const EventKey<Text>& ChangeSkinKey();
    // The integer value comes first, then its type as text.
    static const EventKey<I32, Text>& ConversionValueEventKey();
    static const EventKey<>& StartToLoadInterstitialAdKey();
    static const EventKey<Text>& FailToLoadInterstitialAdKey();
    static const EventKey<Text>& StartInterstitialAdKey();
    static const EventKey<Text>& FailToPlayInterstitialAdKey();
    static const EventKey<Text>& NotLoadedInterstitialAdKey();
    static const EventKey<Text>& ClickInterstitialAdKey();
    static const EventKey<Text>& EndInterstitialAdKey();
    static const EventKey<I32>& CountInterstitialAdKey();
    static const EventKey<>& StartToLoadRewardAdKey();
    static const EventKey<Text>& FailToLoadRewardAdKey();
    static const EventKey<Text>& StartRewardAdKey();
    static const EventKey<Text>& FailToPlayRewardAdKey();
    static const EventKey<Text>& NotLoadedRewardAdKey();
    static const EventKey<Text>& ClickRewardAdKey();
    // Carries a truth reported as "ad_watch_all" after the ad key; the interstitial and app-open
    // end keys send the ad key alone.
    static const EventKey<Text, bool>& EndRewardAdKey();
    static const EventKey<I32>& CountRewardAdKey();

    // Keys made one by one, on their first read.
    static const EventKey<Text>& StartStageKey();
    static const EventKey<Text, bool>& EndStageKey();
    static const EventKey<Text>& FirstStartStageKey();
    // The integer is the "failure_count" sent beside the stage name.
    static const EventKey<Text, I32>& FirstClearStageKey();
    static const EventKey<>& StartPlaythroughKey();
    // The score is 64 bits wide here, against 32 bits in PostScoreKey, and stands second, after
    // the stage name.
    static const EventKey<Text, I64, I32>& PostStageScoreKey();
    /// "unlock_achievement" with the group first; its subject is the id (MainParamIndex 1).
    static const EventKey<Text, Text>& UnlockGroupAchievementKey();

    /// The counts at which the counted one-time events fire.
    static const std::vector<int>& ThresholdsForDaliyActivationEvent();
    // The gaps widen (1, 3, 5, 7, 10, 30, 50, 70), so a count of 20 is not in the list. The
    // reference points into the shared catalogue, which the first read constructs.
    static const std::vector<int>& ThresholdsForInterstitialImpressionEvent();
    static const std::vector<int>& ThresholdsForStageClearEvent();

    /// "post_ext_<key in lower case>", parameter "value".
    static EventKey<I32> CreateExtKey(std::string_view key);
    /// "post_ext_<key in lower case>_best", parameter "value".
    static EventKey<I32> CreateExtBestKey(std::string_view key);
    /// "<type>_get" with "<type>_id" and "quantity" (the type unchanged).
    static EventKey<Text, I32> CreateGetAnyItemEventKey(std::string_view inGameItemType);
    /// "<type>_consume" with "<type>_id" and "quantity".
    static EventKey<Text, I32> CreateConsumeAnyItemEventKey(std::string_view inGameItemType);
    /// A counted name: DailyActivation with 7 gives "daily_activation_007".
    static std::string CountedName(std::string_view pattern, int count);
    /// The parameterless key of a counted name, sent once (AnalyticsManager::SendUniqueEvent).
    static EventKey<> CreateCountedKey(std::string_view pattern, int count);
};

}  // namespace Vellum::Analytics
