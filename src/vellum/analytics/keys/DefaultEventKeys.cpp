/*
 * Supplies the predefined keys and threshold lists, and builds keys whose names are known only at
 * run time. The catalogue getters go through Keys(), which constructs one Catalogue holding its
 * keys and lists together; the stage, playthrough, stage-score and grouped-achievement getters
 * each own a static key instead. Both sorts return a reference to one object that lasts until the
 * process ends. The Create factories take a pattern, put text or a padded count in place of its
 * format item, and return a new key by value.
 */
#include "vellum/analytics/keys/DefaultEventKeys.h"

#include <cctype>
#include <cstdio>

namespace Vellum::Analytics {

namespace {
using EN = DefaultEventKeys::EventName;
using PN = DefaultEventKeys::ParameterName;
using Text = DefaultEventKeys::Text;
using I32 = DefaultEventKeys::I32;

// The keys made together on the catalogue's first use, in one object so that they are.
struct Catalogue {
    EventKey<Text> registerInstaller{EN::RegisterInstaller, PN::InstallerPackageName};
    EventKey<> beginTutorial{EN::BeginTutorial};
    EventKey<bool> completeTutorial{EN::CompleteTutorial, PN::Success};
    // Parameter names pair with the template types by position: a 32-bit score, a text group, a
    // 32-bit continue count. Swapping the first and last names would still compile but would
    // mislabel both values.
    EventKey<I32, Text, I32> postScore{EN::PostScore, PN::Score, PN::ScoreGroup, PN::ContinueCount};
    EventKey<I32> postBestScore{EN::PostBestScore, PN::Score};
    EventKey<Text> unlockAchievement{EN::UnlockAchievement, PN::AchievementId};
    EventKey<I32> postRateScore{EN::PostRateScore, PN::Score};
    EventKey<> failToShowRateDialog{EN::FailToShowRateDialog};
    EventKey<> adImpression5Times{EN::AdImpression5Times};
    EventKey<> play10Times{EN::Play10Times};
    // The three texts after the amount share one type, so only their order tells currency, ad type
    // and ad network apart.
    EventKey<double, Text, Text, Text> paidAdRevenue{EN::PaidAdRevenue, PN::Value, PN::CurrencyCode, PN::AdType,
                                                     PN::AdNetwork};
    EventKey<double, Text, Text> invalidRevenue{EN::InvalidRevenue, PN::InvalidRevenue, PN::CurrencyCode, PN::Reason};
    EventKey<Text> showBanner{EN::ShowBanner, PN::AdKey};
    EventKey<Text> clickBanner{EN::ClickBanner, PN::AdKey};
    EventKey<Text> startAppOpenAd{EN::StartAppOpenAd, PN::AdKey};
    EventKey<Text> endAppOpenAd{EN::EndAppOpenAd, PN::AdKey};
    EventKey<Text, Text> startCrossPromotionAd{EN::StartCrossPromotionAd, PN::AppIdentifierKey, PN::AdFileNameKey};
    EventKey<Text, Text> clickCrossPromotionAd{EN::ClickCrossPromotionAd, PN::AppIdentifierKey, PN::AdFileNameKey};
    EventKey<double> intervalFromLastInterstitial{EN::IntervalFromLastInterstitial, PN::Interval};
    EventKey<double> intervalBetweenEndOfInterstitial{EN::IntervalBetweenEndOfInterstitial, PN::Interval};
    EventKey<Text, I32> getSkin{EN::GetSkin, PN::SkinId, PN::Quantity};
    EventKey<Text> changeSkin{EN::ChangeSkin, PN::SkinId};
    // The parameter "value" is a 32-bit integer here, while paidAdRevenue sends a double under the
    // same name.
    EventKey<I32, Text> conversionValue{EN::ConversionValue, PN::Value, PN::ConversionValueType};
    EventKey<> startToLoadInterstitial{EN::StartToLoadInterstitialAd};
    EventKey<Text> failToLoadInterstitial{EN::FailToLoadInterstitialAd, PN::Reason};
    EventKey<Text> startInterstitial{EN::StartInterstitialAd, PN::AdKey};
    EventKey<Text> failToPlayInterstitial{EN::FailToPlayInterstitialAd, PN::Reason};
    EventKey<Text> notLoadedInterstitial{EN::NotLoadedInterstitialAd, PN::AdKey};
    EventKey<Text> clickInterstitial{EN::ClickInterstitialAd, PN::AdKey};
    EventKey<Text> endInterstitial{EN::EndInterstitialAd, PN::AdKey};
    EventKey<I32> countInterstitial{EN::CountInterstitialAd, PN::InterstitialCount};
    EventKey<> startToLoadReward{EN::StartToLoadRewardAd};
    EventKey<Text> failToLoadReward{EN::FailToLoadRewardAd, PN::Reason};
    EventKey<Text> startReward{EN::StartRewardAd, PN::AdKey};
    EventKey<Text> failToPlayReward{EN::FailToPlayRewardAd, PN::Reason};
    EventKey<Text> notLoadedReward{EN::NotLoadedRewardAd, PN::AdKey};
    EventKey<Text> clickReward{EN::ClickRewardAd, PN::AdKey};
    EventKey<Text, bool> endReward{EN::EndRewardAd, PN::AdKey, PN::AdWatchAll};
    EventKey<I32> countReward{EN::CountRewardAd, PN::RewardCount};
    // The three lists rise without repeats and stay within three digits, so the counted names made
    // from them have equal length.
    std::vector<int> dailyActivationThresholds{1, 2, 3, 4, 5, 6, 7};
    std::vector<int> interstitialImpressionThresholds{1, 3, 5, 7, 10, 30, 50, 70};
    std::vector<int> stageClearThresholds{1, 5, 10, 20, 50, 100};
};

// A function-local static is built on the first call, even when several threads arrive at once, so
// static initialisers in other source files can read keys without depending on link order. Reading
// a single key or list builds the whole catalogue.
const Catalogue& Keys() {
    static const Catalogue catalogue;
    return catalogue;
}

// Replaces the first "{0}" (three characters) and does not scan the inserted value again. A
// pattern without it comes back unchanged; "{0:000}" does not match either and needs CountedName.
std::string Fill(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the cast. It works byte by byte under the current C locale, so multi-byte
    // characters are not treated as units.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
}  // namespace

// Each getter down to CountRewardAdKey yields the same object on every call, so a key's address
// can serve as its identity.
const EventKey<Text>& DefaultEventKeys::RegisterInstallerKey() { return Keys().registerInstaller; }
const EventKey<>& DefaultEventKeys::BeginTutorialKey() { return Keys().beginTutorial; }
const EventKey<bool>& DefaultEventKeys::CompleteTutorialKey() { return Keys().completeTutorial; }
const EventKey<I32, Text, I32>& DefaultEventKeys::PostScoreKey() { return Keys().postScore; }
const EventKey<I32>& DefaultEventKeys::PostBestScoreKey() { return Keys().postBestScore; }
const EventKey<Text>& DefaultEventKeys::UnlockAchievementKey() { return Keys().unlockAchievement; }
const EventKey<I32>& DefaultEventKeys::PostRateScoreKey() { return Keys().postRateScore; }
const EventKey<>& DefaultEventKeys::FailToShowRateDialogKey() { return Keys().failToShowRateDialog; }
const EventKey<>& DefaultEventKeys::AdImpression5TimesKey() { return Keys().adImpression5Times; }
const EventKey<>& DefaultEventKeys::Play10TimesKey() { return Keys().play10Times; }
const EventKey<double, Text, Text, Text>& DefaultEventKeys::PaidAdRevenue() { return Keys().paidAdRevenue; }
const EventKey<double, Text, Text>& DefaultEventKeys::InvalidRevenueKey() { return Keys().invalidRevenue; }
const EventKey<Text>& DefaultEventKeys::ShowBannerKey() { return Keys().showBanner; }
const EventKey<Text>& DefaultEventKeys::ClickBannerKey() { return Keys().clickBanner; }
const EventKey<Text>& DefaultEventKeys::StartAppOpenAdKey() { return Keys().startAppOpenAd; }
const EventKey<Text>& DefaultEventKeys::EndAppOpenAdKey() { return Keys().endAppOpenAd; }
const EventKey<Text, Text>& DefaultEventKeys::StartCrossPromotionAdKey() { return Keys().startCrossPromotionAd; }
const EventKey<Text, Text>& DefaultEventKeys::ClickCrossPromotionAdKey() { return Keys().clickCrossPromotionAd; }
const EventKey<double>& DefaultEventKeys::IntervalFromLastInterstitialKey() {
    return Keys().intervalFromLastInterstitial;
}
const EventKey<double>& DefaultEventKeys::IntervalBetweenEndOfInterstitialKey() {
    return Keys().intervalBetweenEndOfInterstitial;
}
const EventKey<Text, I32>& DefaultEventKeys::GetSkinKey() { return Keys().getSkin; }
const EventKey<Text>& DefaultEventKeys::ChangeSkinKey() { return Keys().changeSkin; }
const EventKey<I32, Text>& DefaultEventKeys::ConversionValueEventKey() { return Keys().conversionValue; }
const EventKey<>& DefaultEventKeys::StartToLoadInterstitialAdKey() { return Keys().startToLoadInterstitial; }
const EventKey<Text>& DefaultEventKeys::FailToLoadInterstitialAdKey() { return Keys().failToLoadInterstitial; }
const EventKey<Text>& DefaultEventKeys::StartInterstitialAdKey() { return Keys().startInterstitial; }
const EventKey<Text>& DefaultEventKeys::FailToPlayInterstitialAdKey() { return Keys().failToPlayInterstitial; }
const EventKey<Text>& DefaultEventKeys::NotLoadedInterstitialAdKey() { return Keys().notLoadedInterstitial; }
const EventKey<Text>& DefaultEventKeys::ClickInterstitialAdKey() { return Keys().clickInterstitial; }
const EventKey<Text>& DefaultEventKeys::EndInterstitialAdKey() { return Keys().endInterstitial; }
const EventKey<I32>& DefaultEventKeys::CountInterstitialAdKey() { return Keys().countInterstitial; }
const EventKey<>& DefaultEventKeys::StartToLoadRewardAdKey() { return Keys().startToLoadReward; }
const EventKey<Text>& DefaultEventKeys::FailToLoadRewardAdKey() { return Keys().failToLoadReward; }
const EventKey<Text>& DefaultEventKeys::StartRewardAdKey() { return Keys().startReward; }
const EventKey<Text>& DefaultEventKeys::FailToPlayRewardAdKey() { return Keys().failToPlayReward; }
const EventKey<Text>& DefaultEventKeys::NotLoadedRewardAdKey() { return Keys().notLoadedReward; }
const EventKey<Text>& DefaultEventKeys::ClickRewardAdKey() { return Keys().clickReward; }
const EventKey<Text, bool>& DefaultEventKeys::EndRewardAdKey() { return Keys().endReward; }
const EventKey<I32>& DefaultEventKeys::CountRewardAdKey() { return Keys().countReward; }

// This key and those down to UnlockGroupAchievementKey are separate statics, so reading one does
// not construct the catalogue.
const EventKey<Text>& DefaultEventKeys::StartStageKey() {
    static const EventKey<Text> key(EN::StartStage, PN::StageName);
    return key;
}
const EventKey<Text, bool>& DefaultEventKeys::EndStageKey() {
    static const EventKey<Text, bool> key(EN::EndStage, PN::StageName, PN::Success);
    return key;
}
const EventKey<Text>& DefaultEventKeys::FirstStartStageKey() {
    static const EventKey<Text> key(EN::StartStageFirst, PN::StageName);
    return key;
}
const EventKey<Text, I32>& DefaultEventKeys::FirstClearStageKey() {
    static const EventKey<Text, I32> key(EN::ClearStageFirst, PN::StageName, PN::FailureCountBeforeClear);
    return key;
}
const EventKey<>& DefaultEventKeys::StartPlaythroughKey() {
    static const EventKey<> key(EN::StartPlaythrough);
    return key;
}
// Shares the event name "post_score" with PostScoreKey but starts with the stage and has a 64-bit
// score, so a filter that goes by name cannot tell the two apart.
const EventKey<Text, DefaultEventKeys::I64, I32>& DefaultEventKeys::PostStageScoreKey() {
    static const EventKey<Text, I64, I32> key(EN::PostScore, PN::StageName, PN::Score, PN::ContinueCount);
    return key;
}
const EventKey<Text, Text>& DefaultEventKeys::UnlockGroupAchievementKey() {
    static EventKey<Text, Text> key(EN::UnlockAchievement, PN::AchievementGroup, PN::AchievementId);
    // The index must be changed after construction, so the key is not const. Making the call
    // inside a static's initialiser runs it exactly once, before any caller gets the reference;
    // the comma operator discards the call and stores true. Index 1 is achievement_id; the default
    // 0 would be achievement_group.
    static const bool subjectIsTheId = (key.SetMainParamIndex(1), true);
    (void)subjectIsTheId;
    return key;
}

const std::vector<int>& DefaultEventKeys::ThresholdsForDaliyActivationEvent() {
    return Keys().dailyActivationThresholds;
}
const std::vector<int>& DefaultEventKeys::ThresholdsForInterstitialImpressionEvent() {
    return Keys().interstitialImpressionThresholds;
}
const std::vector<int>& DefaultEventKeys::ThresholdsForStageClearEvent() { return Keys().stageClearThresholds; }

// "Combo" becomes "combo" and then "post_ext_combo". Keys can be neither copied nor moved, so the
// return expression constructs the caller's object directly; returning a named local would not
// compile.
EventKey<I32> DefaultEventKeys::CreateExtKey(std::string_view key) {
    return EventKey<I32>(Fill(EN::PostExt, Lower(key)), PN::Value);
}
EventKey<I32> DefaultEventKeys::CreateExtBestKey(std::string_view key) {
    return EventKey<I32>(Fill(EN::PostExtBest, Lower(key)), PN::Value);
}
// The item type goes into both names with its case kept: "Coin" gives "Coin_get" and "Coin_id",
// where CreateExtKey would lower it.
EventKey<Text, I32> DefaultEventKeys::CreateGetAnyItemEventKey(std::string_view inGameItemType) {
    return EventKey<Text, I32>(Fill(EN::GetAnyItem, inGameItemType), Fill(PN::AnyItemId, inGameItemType),
                               PN::Quantity);
}
EventKey<Text, I32> DefaultEventKeys::CreateConsumeAnyItemEventKey(std::string_view inGameItemType) {
    return EventKey<Text, I32>(Fill(EN::ConsumeAnyItem, inGameItemType), Fill(PN::AnyItemId, inGameItemType),
                               PN::Quantity);
}

// Three digits is a minimum, not a limit: 7 gives "007" and 1234 gives "1234". A minus sign counts
// towards the width, so -5 gives "-05". Any 32-bit count fits the buffer, needing at most 11
// characters and the terminator.
std::string DefaultEventKeys::CountedName(std::string_view pattern, int count) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(count));
    std::string text(pattern);
    // The format item is seven characters long. A pattern without it is returned as it is, so
    // every count would then give the same name.
    if (auto at = text.find("{0:000}"); at != std::string::npos) text.replace(at, 7, digits);
    return text;
}

// Two calls with equal arguments give keys with the same name but different addresses, so a
// comparison by object does not match them.
EventKey<> DefaultEventKeys::CreateCountedKey(std::string_view pattern, int count) {
    return EventKey<>(CountedName(pattern, count));
}

}  // namespace Vellum::Analytics
