#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "vellum/ads/AdData.h"
#include "vellum/ads/AmazonAdIds.h"
#include "vellum/ads/mediation/AdMediation.h"
#include "vellum/ads/values/AdReward.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/Event.h"
#include "vellum/common/GameTimeSpan.h"
#include "vellum/common/PriorityAction.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/common/Ternary.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/collections/PriorityQueue.h"
#include "vellum/common/conditions/Condition.h"

namespace Vellum::Ads {

class BannerBackground;
class DummyAds;
class PreAdsDialog;

/// The one door through which the game asks for ads: it chooses and drives one mediation
/// adapter, grants or refuses every show through a fixed series of checks ending in the pacing
/// conditions, throttles every load through one priority queue, reloads after closes and
/// failures, keeps the persisted totals ("AdData") and reports each step to analytics.
/// Main thread, except the adapter's callbacks, which may come on any thread and are handed over.
class AdManager : public SettingsObject<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    static constexpr const char* AdDataKey = "AdData";
    static constexpr const char* DefaultBannerAdKey = "default_banner";
    static constexpr const char* DefaultInterstitialAdKey = "default_interstitial";
    static constexpr const char* DefaultRewardBasedVideoAdKey = "default_reward";
    static constexpr const char* DefaultAppOpenAdKey = "default_appopen";

    /// The outcome of a show request; None means shown or showable.
    enum class Error {
        None = 0,
        NotAvailable = 1,
        NotDecidedConsent = 2,
        NotInternetReachable = 3,
        NotInitedYet = 4,
        FailedToLoad = 5,
        FailedToPlay = 6,
        NotLoadedYet = 7,
        SkippedByUser = 8,
        SkippedByConditionToShow = 10
    };
    /// Which ads a development build uses.
    enum class AdMode {
        MediationTestAds = 0,
        SameAsRelease = 1,
        LocalDummy = 2
    };
    /// One set of ad-unit ids for a service on a platform, as the settings hold it.
    struct AdIds {
        AdMediationType type = AdMediationType::ApplovinMax;
        engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
        std::string bannerId, interstitialId, rewardedVideoId;
    };
    /// Builds the adapter of a chosen id set (the release adapter comes with its service); none
    /// installed gives a base-class adapter, which starts at once and never loads anything.
    using AdapterFactory = std::function<std::shared_ptr<AdMediation>(const AdIds&)>;
    /// Builds the dummy panel (the settings' dummyAdsTemplate).
    using DummyAdsFactory = std::function<DummyAds*()>;
    /// Builds the pre-ad dialog (the settings' preAdsDialogTemplate); null = none can be made.
    using PreAdsDialogFactory = std::function<PreAdsDialog*()>;
    /// Builds the banner backdrop (the settings' bannerBackgroundTemplate); null = none can be made.
    using BannerBackgroundFactory = std::function<BannerBackground*()>;
    using Callback = std::function<void()>;
    using FailureCallback = std::function<void(Error)>;
    using RewardCallback = std::function<void(const AdReward&)>;

    /// How long, in real seconds, a rewarded video that closed without its reward waits for one
    /// before it counts as skipped. Services may report the reward just after the close, from
    /// their own thread; those reports come within milliseconds, and the next rewarded video is
    /// only loaded after intervalToRerequest (1 s) and a turn of the load queue, so one second
    /// catches late rewards without holding up a skip noticeably or overlapping the next video.
    static constexpr float LateRewardGraceSeconds = 1.0f;

    // Settings (Settings/AdManager.json); the defaults are a new asset's.
    bool isAvailable = true;
    GameTimeSpan intervalToRerequest = GameTimeSpan::CreateFromTotalSeconds(1);
    GameTimeSpan intervalToRerequestForFailed = GameTimeSpan::CreateFromTotalSeconds(10);
    GameTimeSpan intervalInitialAdLoadCorutine = GameTimeSpan::CreateFromTotalSeconds(5);
    GameTimeSpan intervalAdLoadCorutine = GameTimeSpan::CreateFromTotalSeconds(5);
    bool setsDefaultConditions = true;
    AdMediationType mediationType = AdMediationType::ApplovinMax;
    /// Every configured id set, any service and platform, in the candidate order of the choice.
    std::vector<AdIds> adIds;
    bool usesBanner = true;
    bool showsBannerOnOpen = true;
    AdPosition bannerPosition = AdPosition::BottomCenter;
    engine::Color bannerBackgroundColor{1, 1, 1, 1};
    bool usesInterstitial = true;
    bool usesRewardBasedVideo = true;
    bool usesAppOpenAds = false;
    bool showsAppOpenAds = false;
    std::string admobAppOpenAdIdForAndroid, admobAppOpenAdIdForIos;
    int loadPriorityBanner = 1;
    int loadPriorityInterstitial = 2;
    int loadPriorityReward = 3;
    int loadPriorityAppOpen = 4;
    std::vector<int> thresholdsForInterstitialImpressionEvent;
    /// Let the mediation service's start run the consent flow (the consent area asks).
    bool UsesApplovinConsentFlow = true;
    /// The mediation service's key; never logged.
    std::string maxSdkKey;
    AmazonAdIds amazonAdIdsForAndroid, amazonAdIdsForIos;
    bool showsDebugLog = false;
    AdMode modeInDevelopmentBuild = AdMode::LocalDummy;

    /// Multicast events: (type, new total of that type) after a paid impression is counted.
    Event<AdType, int> OnAdImpressed;
    Event<> OnBannerExpanded, OnBannerCollapsed, OnAppOpenStarted, OnAppOpenEnded;

    AdManager();
    ~AdManager() override;

    /// Once: the default condition, the stored totals, the resume listener, the load loop.
    void Init() override;
    /// Chooses and starts the adapter; done(success) once the service reports its start. done
    /// runs on the main thread (at once when the report comes there).
    void InitAdMediation(std::function<void(bool)> done);
    /// Prepares and starts loading the ad types in use; shows the banner when configured.
    void InitAdUnits();
    void UpdateConsentManagementPlatformStatus(AdMediation::DoneCallback done);

    // Start-up state and the adapter's facts.
    bool IsInitingAdMediation() const { return initingAdMediation; }
    bool IsInitedAdMediation() const { return initedAdMediation; }
    bool IsInitedAdUnits() const { return initedAdUnits; }
    ConsentManagementPlatformStatus GetConsentManagementPlatformStatus() const;
    AdMediationType MediationType() const { return mediationType; }
    /// The adapter in use; null before InitAdMediation.
    AdMediation* Mediation() const { return adMediation.get(); }
    bool ShouldUseDummyInterstitialAds() const;
    /// The id set the adapter choice takes outside the dummy mode: the first of the running
    /// platform and mediationType; null when none matches.
    const AdIds* ChosenAdIds() const;
    /// The header-bidding ids of the running platform; an empty set on any other platform.
    AmazonAdIds GetAmazonAdIds() const;
    bool ShowsAppOpenAds() const { return showsAppOpenAds; }
    /// Queues an app-open load when it turns on while app-open ads are in use.
    void SetShowsAppOpenAds(bool value);
    bool SkipsAppOpenAdsOnce() const { return skipsAppOpenAdsOnce; }
    void SetSkipsAppOpenAdsOnce(bool value) { skipsAppOpenAdsOnce = value; }
    bool ShouldShowPreAdsDialogForAppOpenAds() const;
    std::string AdmobAppOpenAdId() const;
    const std::vector<int>& ThresholdsForInterstitialImpressionEvent() const {
        return thresholdsForInterstitialImpressionEvent;
    }

    // Pacing.
    /// Replaces the condition of key; a null condition or an empty key is ignored.
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool isInternal = false);
    /// True for an empty key or one without a condition, else the condition's answer.
    bool ShouldShowAd(const std::string& key) const;
    /// The condition of key; null when none is set.
    Conditions::ConditionPtr ConditionToShow(const std::string& key) const;
    int GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial; }
    TimeSpan GetTimeSpanFromLastInterstitial() const;
    TimeSpan GetTimeSpanFromLastRewardSuccess() const;

    // Interstitial.
    Error EnsureCanShowInterstitial() const { return EnsureCanShowInterstitial(DefaultInterstitialAdKey); }
    Error EnsureCanShowInterstitial(const std::string& key) const;
    bool IsInterstitialLoaded() const;
    void ShowInterstitial(Callback onSuccess, FailureCallback onFailure, Callback onStart = {});
    void ShowInterstitialWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                 Callback onStart = {});
    /// Through the pre-ad dialog's countdown when one can be made and its delay is above 0.
    void ShowInterstitialWithDialog(Callback onSuccess, FailureCallback onFailure, Callback onStart = {});
    void ShowInterstitialWithDialog(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                    Callback onStart = {});
    /// The dummy panel's close: ends the dummy interstitial now.
    void HideInterstitial();

    // Rewarded video.
    bool IsRewardBasedVideoLoaded() const;
    void ShowRewardBasedVideo(RewardCallback onSuccess, FailureCallback onFailure, Callback onStart = {});
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess, FailureCallback onFailure,
                                     Callback onStart = {});
    /// The dummy panel's close: ends the dummy video granting AdReward("Dummy", 1).
    void HideRewardBasedVideo();

    // Banner.
    void ShowBanner(Callback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBannerWithKey(const std::string& key, AdPosition position, Callback onSuccess, FailureCallback onFailure);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShown() const;
    /// The backdrop, made on first use and kept; null when none can be made.
    BannerBackground* GetBannerBackground();
    /// The pre-ad dialog, made (inactive) on first use and kept; null when none can be made.
    PreAdsDialog* GetPreAdsDialog();

    // App-open.
    bool IsAppOpenAdLoaded() const;
    Error EnsureCanShowAppOpenAd() const { return EnsureCanShowAppOpenAd(DefaultAppOpenAdKey); }
    Error EnsureCanShowAppOpenAd(const std::string& key) const;
    void ShowAppOpenAd(Callback onSuccess, FailureCallback onFailure, Callback onStart = {});
    void ShowAppOpenAdWithKey(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                              Callback onStart = {});
    void ShowAppOpenAdWithDialog(const std::string& key, Callback onSuccess, FailureCallback onFailure,
                                 Callback onStart = {});
    /// Kept for the adapter chosen later when none exists yet.
    void SetAppOpenAdsStyle(AdMediation::AppOpenAdsType style);
    AdMediation::AppOpenAdsType GetAppOpenAdsStyle() const { return appOpenAdsStyle; }
    void LoadAppOpenAd();
    /// The dummy panel's close: ends the dummy app-open ad now.
    void HideAppOpen();
    /// The return from the background after `away`: stamps moved back by it, then an app-open
    /// ad unless the last full-screen ad asked to skip one.
    void OnResume(TimeSpan away);

    // Totals.
    const AdData& Data() const { return data; }
    int GetTotalImpressions(AdType type) const { return data.GetTotalImpressions(type); }
    int GetTotalImpressionsOfBanners() const { return data.TotalImpressionsOfBanners; }
    int GetTotalImpressionsOfInterstitials() const { return data.TotalImpressionsOfInterstitials; }
    int GetTotalImpressionsOfRewardedVideos() const { return data.TotalImpressionsOfRewardedVideos; }
    int GetTotalImpressionsOfAppOpenAds() const { return data.TotalImpressionsOfAppOpenAds; }
    double GetTotalAdRevenue() const { return data.GetTotalAdRevenue(); }
    double GetTotalAdRevenue(AdType type) const { return data.GetTotalAdRevenue(type); }
    double GetCPM(AdType type) const { return data.GetCostPerMille(type); }
    /// The five-line text of the totals.
    std::string GetAdRevenueSummary() const;
    void SaveData();
    /// Development builds only: forgets the stored totals.
    void ResetData();

    /// Asks the platform for the advertising identifier; onGotId gets it (possibly "") on the main
    /// thread, after an error the platform gave is logged.
    static void GetAdversitingID(std::function<void(const std::string&)> onGotId);

    /// Load-queue entries waiting (tests, diagnostics).
    int PendingLoads() const { return adLoadQueue.Count(); }

    /// How the release adapter is made; the service's own area installs it.
    static void SetAdapterFactory(AdapterFactory factory);
    /// How the dummy panel is made; none = DummyAds::CreateDefault.
    static void SetDummyAdsFactory(DummyAdsFactory factory);
    /// How the pre-ad dialog and the banner backdrop are made; none = the framework's own.
    static void SetPreAdsDialogFactory(PreAdsDialogFactory factory);
    static void SetBannerBackgroundFactory(BannerBackgroundFactory factory);
    /// Where the framework's own consent is read (the consent area installs it; none = Undefined,
    /// so nothing shows).
    static void SetConsentQuery(std::function<Ternary()> query);

private:
    struct Pending {
        std::string key;
        Callback onSuccess;
        FailureCallback onFailure;
    };
    struct PendingReward {
        std::string key;
        RewardCallback onSuccess;
        FailureCallback onFailure;
    };

    void ChooseAdapter();
    void ConnectHandlers();
    std::shared_ptr<AdMediation> MakeAdapter(const AdIds& ids) const;
    Error Check(AdType type, const std::string& key) const;
    Error LoadedOrNot(bool loaded) const;
    bool HasConsent() const;
    void Enqueue(int priority, std::function<void(AdManager&)> load);
    void QueueLoad(AdType type);
    void QueueLoadAfter(AdType type, const GameTimeSpan& delay);
    void LoadLoopTurn();
    /// Runs action on the main thread while this manager lives: at the next update, or at once
    /// when asked and already there.
    void OnMain(std::function<void(AdManager&)> action, bool invokesIfInMainThread = false);
    void DebugLog(const std::string& line);
    void InstallPacingCounters();

    // Handlers of the adapter's events.
    void OnSdkInited(bool success);
    void HandleBannerLoaded(const std::string& unit);
    void HandleBannerFailed(const std::string& unit, const std::string& error);
    void HandleBannerClicked(const std::string& unit);
    void HandleRevenue(AdType type, const std::string& unit, const AdRevenue& revenue);
    void HandleInterstitialClicked(const std::string& unit);
    void HandleInterstitialHidden(const std::string& unit);
    void HandleInterstitialFailed(const std::string& unit, const std::string& error);
    void HandleInterstitialFailedToPlay(const std::string& unit, const std::string& error);
    void HandleRewardedShown(const std::string& unit);
    void HandleRewardReceived(const std::string& unit, const AdReward& reward);
    void HandleRewardedClicked(const std::string& unit);
    void HandleRewardedHidden(const std::string& unit);
    void HandleRewardedFailed(const std::string& unit, const std::string& error);
    void HandleRewardedFailedToPlay(const std::string& unit, const std::string& error);
    /// The closed video's request ends: paid with granted, else skipped.
    void SettleRewarded(PendingReward request, const std::optional<AdReward>& granted);
    /// Ends the request waiting for a late reward, if `id` is still the one waiting.
    void SettleLateReward(std::uint64_t id);
    void HandleAppOpenHidden(const std::string& unit);
    void HandleAppOpenFailed(const std::string& unit, const std::string& error);
    void HandleAppOpenFailedToPlay(const std::string& unit, const std::string& error);
    void CountImpression(AdType type, const AdRevenue& revenue);

    std::shared_ptr<AdMediation> adMediation;
    std::atomic<bool> initingAdMediation{false};
    std::atomic<bool> initedAdMediation{false};
    bool initedAdUnits = false;
    std::map<std::string, Conditions::ConditionPtr> conditionsToShow;
    DateTime datetimeOnLastInterstitial = DateTime::MinValue();
    int totalGamesOnLastInterstitial = 0;
    DateTime datetimeOnLastRewardSuccess = DateTime::MinValue();
    Pending banner, interstitial, appOpen;
    // A banner was asked for and not hidden since: a failed load (a refresh without fill, which
    // destroys the service's banner) is asked again, or the strip would stay empty for the session.
    bool bannerWanted = false;
    PendingReward rewarded;
    // A video that closed before its reward came: its request, taken at the close, waits here
    // for a late reward until LateRewardGraceSeconds have passed. Main thread.
    struct SettlingReward {
        std::uint64_t id = 0;
        PendingReward request;
    };
    std::optional<SettlingReward> settling;
    std::uint64_t lastSettlingId = 0;
    std::mutex rewardMutex;
    // Guarded by rewardMutex: rewards arrive on the service's thread. A reward goes to the video
    // on screen (reward), or, while a closed video waits for its own (awaitingLateReward, the
    // waiting id, 0 for none), to that one (lateReward).
    std::optional<AdReward> reward;
    std::optional<AdReward> lateReward;
    std::uint64_t awaitingLateReward = 0;
    bool isInterstitialClicked = false;
    bool isRewardBasedVideoClicked = false;
    bool skipsAppOpenAdsOnce = false;
    AdMediation::AppOpenAdsType appOpenAdsStyle = AdMediation::AppOpenAdsType::OnlyAdmob;
    AdData data;
    Collections::PriorityQueue<PriorityAction> adLoadQueue;
    std::uint64_t resumeSubscription = 0;
    bool installedPacingCounters = false;
    engine::Ref<PreAdsDialog> preAdsDialog;
    engine::Ref<BannerBackground> bannerBackground;
    // Work queued for later holds this weakly, so it does nothing once the manager is gone.
    std::shared_ptr<AdManager*> self = std::make_shared<AdManager*>(this);
};

/// Reads the settings fields present in the JSON; absent ones keep their defaults.
void from_json(const nlohmann::ordered_json& json, AdManager& manager);

/// "None", "NotAvailable", ….
std::string ToString(AdManager::Error error);

}  // namespace Vellum::Ads
