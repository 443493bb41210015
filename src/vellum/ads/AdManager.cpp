/*
 * Picks one mediation adapter for the platform and settings, starts it, then sets up the ad units,
 * while keeping saved ad totals, show conditions and the counters that pace them. Init loads the
 * totals and schedules the first load turn; InitAdMediation must then create the adapter before
 * InitAdUnits can do anything. Callbacks that may outlive the manager hold a weak reference to it
 * and do nothing, or answer with a default, once it is gone. The replaceable factories and the
 * consent query are shared by the whole process and guarded by one mutex.
 */
#include "vellum/ads/AdManager.h"

#include <string>
#include <thread>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/ads/mediation/ApplovinAdMediation.h"
#include "vellum/ads/mediation/DummyAdMediation.h"
#include "vellum/ads/mediation/UnservedAdMediations.h"
#include "vellum/ads/ui/DummyAds.h"
#include "vellum/ads/values/AdRevenueSummary.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/AdvertisingIdentifier.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/common/conditions/ConditionFactory.h"
#include "vellum/common/conditions/PacingCounters.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum::Ads {

namespace {

// The pacing counters' slot is made before main: the manager, made on first use, takes its
// counters out of that slot when it is destroyed at exit, and statics are destroyed in the reverse
// order of their making, so a slot made after the manager would already be gone by then.
[[maybe_unused]] const bool pacingSlotOutlivesTheManager = [] {
    Conditions::PacingSource::IsInstalled();
    return true;
}();

// Each reader copies the function it needs under the mutex and calls the copy after letting go, so
// a hook may itself set a hook without a deadlock.
struct Hooks {
    std::mutex mutex;
    AdManager::AdapterFactory adapterFactory;
    AdManager::DummyAdsFactory dummyAdsFactory;
    std::function<Ternary()> consentQuery;
};

Hooks& TheHooks() {
    static Hooks hooks;
    static const engine::ProcessReset reset("AdManager hooks", [] {
        std::lock_guard lock(hooks.mutex);
        hooks.adapterFactory = nullptr;
        hooks.dummyAdsFactory = nullptr;
        hooks.consentQuery = nullptr;
    });
    return hooks;
}

// The pacing conditions' counters: the user data's plays and install time, and this manager's
// run-time stamps (as a fresh run has them while no manager exists).
class AdManagerPacingCounters : public Conditions::PacingCounters {
public:
    int GetTotalGames() override { return User::UserDataManager::Instance().GetTotalGames(); }
    int GetCurrentGames() override { return User::UserDataManager::Instance().GetCurrentGames(); }
    TimeSpan GetTimeSpanFromInstall() override { return User::UserDataManager::Instance().GetTimeSpanFromInstall(); }
    int GetTotalGamesOnLastInterstitial() override {
        // Instance() would create the manager, so it is asked only when one exists; with none, no
        // interstitial has been shown and the count is 0.
        return AdManager::IsInstantiated() ? AdManager::Instance().GetTotalGamesOnLastInterstitial() : 0;
    }
    TimeSpan GetTimeSpanFromLastInterstitial() override {
        // The longest span stands for "never happened", so a minimum wait since the last one
        // counts as over.
        return AdManager::IsInstantiated() ? AdManager::Instance().GetTimeSpanFromLastInterstitial()
                                           : TimeSpan::MaxValue();
    }
    TimeSpan GetTimeSpanFromLastRewardSuccess() override {
        return AdManager::IsInstantiated() ? AdManager::Instance().GetTimeSpanFromLastRewardSuccess()
                                           : TimeSpan::MaxValue();
    }
};

GameTimeSpan ReadSpan(const nlohmann::ordered_json& value, const char* name) {
    // A duration is authored as text ("10s", "1.5 minutes") or as a number of seconds.
    if (value.is_number()) return GameTimeSpan::CreateFromTotalSeconds(Storages::ReadField<float>(value, name));
    // The number 90 has returned above as ninety seconds; the text "1.5 minutes" comes here and
    // means the same.
    return GameTimeSpan::Parse(Storages::ReadField<std::string>(value, name));
}

// Names are matched exactly, case included: "android" throws, which ends the reading of the
// settings.
engine::RuntimePlatform ReadPlatform(const std::string& text) {
    if (text == "Android") return engine::RuntimePlatform::Android;
    if (text == "IPhonePlayer" || text == "iOS") return engine::RuntimePlatform::IPhonePlayer;
    throw std::invalid_argument("unknown platform \"" + text + "\"");
}

}  // namespace

std::string ToString(AdManager::Error error) {
    switch (error) {
        case AdManager::Error::None: return "None";
        case AdManager::Error::NotAvailable: return "NotAvailable";
        case AdManager::Error::NotDecidedConsent: return "NotDecidedConsent";
        case AdManager::Error::NotInternetReachable: return "NotInternetReachable";
        case AdManager::Error::NotInitedYet: return "NotInitedYet";
        case AdManager::Error::FailedToLoad: return "FailedToLoad";
        case AdManager::Error::FailedToPlay: return "FailedToPlay";
        case AdManager::Error::NotLoadedYet: return "NotLoadedYet";
        case AdManager::Error::SkippedByUser: return "SkippedByUser";
        case AdManager::Error::SkippedByConditionToShow: return "SkippedByConditionToShow";
    }
    // Reached only by a value outside the list, which is shown as its number, 42 as "42".
    return std::to_string(static_cast<int>(error));
}

AdManager::AdManager()
    : thresholdsForInterstitialImpressionEvent(Analytics::DefaultEventKeys::ThresholdsForInterstitialImpressionEvent()) {}

AdManager::~AdManager() {
    // Zero means Init never subscribed. The detector is asked for only if it exists, so that
    // destroying the manager does not create one.
    if (resumeSubscription != 0 && ApplicationStatusDetector::IsInstantiated())
        ApplicationStatusDetector::Instance()->OnResume.Remove(resumeSubscription);
    // Only the instance that installed the counters takes them away: Exists() loads and drops a
    // copy of the settings, which must leave the live manager's counters in place.
    if (installedPacingCounters) Conditions::PacingSource::Install(nullptr);
}

// Looked at when MakeAdapter runs, so it must be set before InitAdMediation; a null factory brings
// back the built-in choice.
void AdManager::SetAdapterFactory(AdapterFactory factory) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().adapterFactory = std::move(factory);
}

void AdManager::SetDummyAdsFactory(DummyAdsFactory factory) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().dummyAdsFactory = std::move(factory);
}

void AdManager::SetConsentQuery(std::function<Ternary()> query) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().consentQuery = std::move(query);
}

// Consent must be stated: no query, or an answer other than Ternary::True, is taken as none.
bool AdManager::HasConsent() const {
    std::function<Ternary()> query;
    {
        std::lock_guard lock(TheHooks().mutex);
        query = TheHooks().consentQuery;
    }
    return query && query() == Ternary::True;
}

// Prepares state only: no adapter is made here. The flags are cleared so that InitAdMediation and
// InitAdUnits do their work afterwards. The totals and the counters are in place before the
// delayed load turn is scheduled.
void AdManager::Init() {
    SettingsObject::Init();
    initedAdMediation = false;
    initedAdUnits = false;
    if (setsDefaultConditions)
        SetConditionToShow(DefaultInterstitialAdKey,
                           Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
    // With nothing stored, as on a first run, the totals start at zero.
    data = IOUtility::LocalPrefs::LoadEncryptedObject<AdData>(AdDataKey).value_or(AdData{});
    InstallPacingCounters();
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
        std::weak_ptr<AdManager*> alive = self;
        resumeSubscription = detector->OnResume.Add([alive](TimeSpan away) {
            if (auto manager = alive.lock()) (*manager)->OnResume(away);
        });
        std::weak_ptr<AdManager*> loop = self;
        // One turn, after a wait in real seconds; the detector carries the wait, which is why none
        // is scheduled without it.
        BehaviourExtensions::DoAfterSecondsRealtime(detector, intervalInitialAdLoadCorutine.ToTotalSeconds(), [loop] {
            if (auto manager = loop.lock()) (*manager)->LoadLoopTurn();
        });
    } else {
        engine::Log::Error("AdManager.Init: no application-status detector, so no ad is ever loaded");
    }
}

// The counters object holds no numbers of its own and asks the singletons at each call. The flag
// marks this instance as the one whose destructor must remove it.
void AdManager::InstallPacingCounters() {
    Conditions::PacingSource::Install(std::make_shared<AdManagerPacingCounters>());
    installedPacingCounters = true;
}

bool AdManager::ShouldUseDummyInterstitialAds() const {
    // Release builds never take the dummy route: with mediationType Dummy there, ChooseAdapter
    // goes on to the ids, and a matching entry leads MakeAdapter to the base adapter.
    return engine::Application::isDebugBuild() &&
           (mediationType == AdMediationType::Dummy || modeInDevelopmentBuild == AdMode::LocalDummy);
}

std::shared_ptr<AdMediation> AdManager::MakeAdapter(const AdIds& ids) const {
    AdapterFactory factory;
    {
        std::lock_guard lock(TheHooks().mutex);
        factory = TheHooks().adapterFactory;
    }
    // A factory may decline by returning null; the built-in choice below then applies.
    if (factory)
        if (std::shared_ptr<AdMediation> adapter = factory(ids)) return adapter;
    switch (ids.type) {
        case AdMediationType::ApplovinMax: {
            // Read when the adapter needs them, so settings changed meanwhile are seen.
            std::weak_ptr<AdManager*> alive = self;
            ApplovinAdMediation::Settings settings;
            // Copied once, unlike the values below: a key changed later does not reach this
            // adapter.
            settings.sdkKey = maxSdkKey;
            // The adapter can outlive the manager, so each of these three answers with a default
            // once it is gone.
            settings.amazonAdIds = [alive] {
                auto manager = alive.lock();
                return manager ? (*manager)->GetAmazonAdIds() : AmazonAdIds{};
            };
            settings.bannerBackgroundColor = [alive] {
                auto manager = alive.lock();
                return manager ? (*manager)->bannerBackgroundColor : engine::Color{1, 1, 1, 1};
            };
            settings.appOpenUnitId = [alive] {
                auto manager = alive.lock();
                return manager ? (*manager)->AdmobAppOpenAdId() : std::string();
            };
            return std::make_shared<ApplovinAdMediation>(ids.platform, ids.bannerId, ids.interstitialId,
                                                         ids.rewardedVideoId, std::move(settings));
        }
        case AdMediationType::MopubWaterfall:
            return std::make_shared<MopubAdMediation>(ids.platform, ids.bannerId, ids.interstitialId,
                                                      ids.rewardedVideoId);
        case AdMediationType::IronsourceLevelplay: return std::make_shared<IronsourceAdMediation>(ids.platform);
        case AdMediationType::AdmobOpenbidding:
            return std::make_shared<AdmobAdMediation>(ids.platform, ids.bannerId, ids.interstitialId,
                                                      ids.rewardedVideoId);
        // Leaves the switch for the base adapter below, as a type outside the enum does.
        case AdMediationType::Dummy: break;
    }
    return std::make_shared<AdMediation>(ids.type, ids.platform, ids.bannerId, ids.interstitialId,
                                         ids.rewardedVideoId);
}

// The first entry matching both platform and service wins; later duplicates are ignored. The
// pointer leads into adIds, so use it before that list is replaced.
const AdManager::AdIds* AdManager::ChosenAdIds() const {
    const engine::RuntimePlatform platform = PlatformUtility::GetApplicationPlatform();
    for (const AdIds& ids : adIds)
        if (ids.platform == platform && ids.type == mediationType) return &ids;
    return nullptr;
}

AmazonAdIds AdManager::GetAmazonAdIds() const {
    switch (PlatformUtility::GetApplicationPlatform()) {
        case engine::RuntimePlatform::Android: return amazonAdIdsForAndroid;
        case engine::RuntimePlatform::IPhonePlayer: return amazonAdIdsForIos;
        // Any other platform gets default-made ids, unlike AdmobAppOpenAdId, which falls back to
        // the Android one.
        default: return AmazonAdIds{};
    }
}

// Tries three routes in order: the dummy panel in a debug build, the ids for this platform and
// service, and last a placeholder. Each route assigns adMediation, so InitAdMediation has an
// adapter to connect and start even when the settings match nothing.
void AdManager::ChooseAdapter() {
    if (ShouldUseDummyInterstitialAds()) {
        DummyAdsFactory factory;
        {
            std::lock_guard lock(TheHooks().mutex);
            factory = TheHooks().dummyAdsFactory;
        }
        DummyAds* panel = factory ? factory() : DummyAds::CreateDefault();
        auto dummy = std::make_shared<DummyAdMediation>(panel);
        dummy->Platform = PlatformUtility::GetApplicationPlatform();
        adMediation = dummy;
        return;
    }
    if (const AdIds* ids = ChosenAdIds()) {
        adMediation = MakeAdapter(*ids);
        return;
    }
    engine::Log::Error("AdManager: You must set valid ids.");
    // Matches no device and no service; it starts, but never loads, so shows fail at "loaded".
    auto unexpected = std::make_shared<AdMediation>(AdMediationType::Dummy, static_cast<engine::RuntimePlatform>(-1),
                                                    "unexpected", "unexpected", "unexpected");
    adMediation = unexpected;
}

void AdManager::InitAdMediation(std::function<void(bool)> done) {
    // The caller's listener runs on the caller's thread: at once when the service reports there
    // (the dummy and the base adapter start inside InitSdk), else handed to the main thread, since
    // start-up work follows it.
    // The service reports from its own thread, and the hand-over needs the main thread's queue:
    // made here, on the main thread, not lazily on the service's.
    MainThreadActionContainer::Instance();
    std::weak_ptr<AdManager*> alive = self;
    // Remembered to tell a report made inside InitSdk from one made on the service's thread.
    const std::thread::id caller = std::this_thread::get_id();
    auto deliver = [alive, done, caller](bool success) {
        if (!done) return;
        if (std::this_thread::get_id() == caller) {
            done(success);
            return;
        }
        // If the manager is gone by now, the listener is not called at all.
        if (auto manager = alive.lock()) (*manager)->OnMain([done, success](AdManager&) { done(success); });
    };
    // A start is under way, and a second one would replace the adapter in use; the listener joins
    // the running one instead.
    if (initingAdMediation) {
        if (done) adMediation->OnInitedSdk.Add(deliver);
        return;
    }
    if (initedAdMediation) {
        if (done) done(true);
        return;
    }
    // Raised before InitSdk because the service may report inside it: OnSdkInited lowers the flag,
    // and raising it afterwards would leave it up for good, with later listeners waiting for a
    // report already made.
    initingAdMediation = true;
    ChooseAdapter();
    adMediation->AppOpenAdsStyle = appOpenAdsStyle;
    ConnectHandlers();
    if (done) adMediation->OnInitedSdk.Add(deliver);
    // Before the start, which may report (and so start the ad units) inside InitSdk.
    engine::Log::Info("AdManager.InitAdMediation: " + ToString(adMediation->Type));
    adMediation->InitSdk();
}

// Closes the state opened by InitAdMediation: from now on its callers are answered at once instead
// of being added to OnInitedSdk.
void AdManager::OnSdkInited(bool) {
    initingAdMediation = false;
    initedAdMediation = true;
}

void AdManager::InitAdUnits() {
    // Leaves the flag down when there is no adapter yet, so a later call can still do the work.
    if (initedAdUnits || !adMediation) return;
    engine::Log::Info("AdManager.InitAdUnits: " + ToString(adMediation->Type));
    MainThreadActionContainer::Instance();
    if (usesBanner) adMediation->InitBanner();
    if (usesInterstitial) {
        adMediation->InitInterstitial();
        QueueLoad(AdType::Interstitial);
    }
    if (usesRewardBasedVideo) {
        adMediation->InitRewardedAd();
        QueueLoad(AdType::Rewarded);
    }
    if (usesAppOpenAds) {
        adMediation->InitAppOpenAd();
        QueueLoad(AdType::AppOpen);
    }
    // Already up when the banner is shown, so a call back into this method from there returns at
    // once.
    initedAdUnits = true;
    if (usesBanner && showsBannerOnOpen) ShowBannerWithKey(DefaultBannerAdKey, bannerPosition, {}, {});
}

void AdManager::UpdateConsentManagementPlatformStatus(AdMediation::DoneCallback done) {
    // With no adapter the caller still gets its answer, at once and on this thread, so it is not
    // left waiting.
    if (!adMediation) {
        if (done) done(false, ConsentManagementPlatformStatus::Undefined);
        return;
    }
    adMediation->UpdateConsentManagementPlatformStatus(std::move(done));
}

ConsentManagementPlatformStatus AdManager::GetConsentManagementPlatformStatus() const {
    return adMediation ? adMediation->GetConsentManagementPlatformStatus() : ConsentManagementPlatformStatus::Undefined;
}

bool AdManager::ShouldShowPreAdsDialogForAppOpenAds() const {
    return adMediation && adMediation->ShouldShowPreAdsDialogForAppOpenAds();
}

std::string AdManager::AdmobAppOpenAdId() const {
    return PlatformUtility::GetApplicationPlatform() == engine::RuntimePlatform::IPhonePlayer
               ? admobAppOpenAdIdForIos
               : admobAppOpenAdIdForAndroid;
}

void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool) {
    // An empty key or a null condition changes nothing, so null does not remove a condition;
    // otherwise the new one replaces the old.
    if (key.empty() || !condition) return;
    conditionsToShow[key] = std::move(condition);
}

// Showing is allowed unless a condition says no: an empty key, or one without an entry, passes.
bool AdManager::ShouldShowAd(const std::string& key) const {
    if (key.empty()) return true;
    auto it = conditionsToShow.find(key);
    return it == conditionsToShow.end() || it->second->IsSatisfied();
}

void AdManager::GetAdversitingID(std::function<void(const std::string&)> onGotId) {
    AdvertisingIdentifier::Current()->Request([onGotId = std::move(onGotId)](const std::string& id,
                                                                             const std::string& error) {
        // The platform answers on a thread of its own; the caller (cross promotion) is main-thread only.
        MainThreadActionContainer::AddActionOnUpdate(
            [onGotId, id, error] {
                // An error is logged but does not stop the call below, which passes on whatever id
                // came with it.
                if (!error.empty()) engine::Log::Error("ERROR: " + error);
                if (onGotId) onGotId(id);
            },
            true);
    });
}

Conditions::ConditionPtr AdManager::ConditionToShow(const std::string& key) const {
    auto it = conditionsToShow.find(key);
    return it == conditionsToShow.end() ? nullptr : it->second;
}

TimeSpan AdManager::GetTimeSpanFromLastInterstitial() const { return DateTime::Now() - datetimeOnLastInterstitial; }

TimeSpan AdManager::GetTimeSpanFromLastRewardSuccess() const { return DateTime::Now() - datetimeOnLastRewardSuccess; }

std::string AdManager::GetAdRevenueSummary() const {
    // Copied from the totals in memory, which may be ahead of the stored ones until SaveData runs.
    AdTotals totals;
    totals.banner = {data.TotalImpressionsOfBanners, data.TotalRevenueOfBanners};
    totals.interstitial = {data.TotalImpressionsOfInterstitials, data.TotalRevenueOfInterstitials};
    totals.rewarded = {data.TotalImpressionsOfRewardedVideos, data.TotalRevenueOfRewardedVideos};
    totals.appOpen = {data.TotalImpressionsOfAppOpenAds, data.TotalRevenueOfAppOpenAds};
    return FormatAdRevenueSummary(totals);
}

void AdManager::SaveData() { IOUtility::LocalPrefs::SaveEncryptedObject(AdDataKey, data); }

// Works in debug builds only. The copy in memory is cleared along with the stored one, or the next
// SaveData would write the old totals back.
void AdManager::ResetData() {
    if (!engine::Application::isDebugBuild()) return;
    IOUtility::LocalPrefs::DeleteEncryptedKey(AdDataKey);
    data = AdData{};
}

// The manager is looked up when the action runs, not when it is queued, so an action still waiting
// when the manager goes is dropped. The action receives the manager and need not capture it.
void AdManager::OnMain(std::function<void(AdManager&)> action, bool invokesIfInMainThread) {
    std::weak_ptr<AdManager*> alive = self;
    MainThreadActionContainer::AddActionOnUpdate(
        [alive, action = std::move(action)] {
            if (auto manager = alive.lock()) action(**manager);
        },
        invokesIfInMainThread);
}

void AdManager::DebugLog(const std::string& line) {
    if (!showsDebugLog) return;
    MainThreadActionContainer::AddActionOnUpdate(
        [line] {
            if (engine::Application::isDebugBuild()) engine::Log::Info(line);
        },
        true);
}

// A key that is absent leaves its field as it was. Fields are set one by one, so a throw part-way
// leaves those already read changed.
void from_json(const nlohmann::ordered_json& json, AdManager& m) {
    using Storages::ReadIfPresent;
    ReadIfPresent(json, "isAvailable", m.isAvailable);
    // Spans need ReadSpan for their two spellings, so they go through this table of names and
    // fields; a new span only needs a line here.
    for (auto [name, field] : {std::pair{"intervalToRerequest", &m.intervalToRerequest},
                               std::pair{"intervalToRerequestForFailed", &m.intervalToRerequestForFailed},
                               std::pair{"intervalInitialAdLoadCorutine", &m.intervalInitialAdLoadCorutine},
                               std::pair{"intervalAdLoadCorutine", &m.intervalAdLoadCorutine}}) {
        if (auto it = json.find(name); it != json.end()) *field = ReadSpan(*it, name);
    }
    ReadIfPresent(json, "setsDefaultConditions", m.setsDefaultConditions);
    ReadIfPresent(json, "mediationType", m.mediationType);
    if (auto it = json.find("adIds"); it != json.end()) {
        // Gathered apart and moved in at the end: a bad entry throws with the old list still in
        // place.
        std::vector<AdManager::AdIds> sets;
        for (const auto& entry : *it) {
            Storages::RequireRecordObject(entry, "AdIds");
            AdManager::AdIds ids;
            ReadIfPresent(entry, "type", ids.type);
            std::string platform = "Android";
            ReadIfPresent(entry, "platform", platform);
            ids.platform = ReadPlatform(platform);
            ReadIfPresent(entry, "bannerId", ids.bannerId);
            ReadIfPresent(entry, "interstitialId", ids.interstitialId);
            ReadIfPresent(entry, "rewardedVideoId", ids.rewardedVideoId);
            sets.push_back(std::move(ids));
        }
        // Replaces the whole list rather than adding to it; an empty array clears it.
        m.adIds = std::move(sets);
    }
    ReadIfPresent(json, "usesBanner", m.usesBanner);
    ReadIfPresent(json, "showsBannerOnOpen", m.showsBannerOnOpen);
    ReadIfPresent(json, "bannerPosition", m.bannerPosition);
    ReadIfPresent(json, "usesInterstitial", m.usesInterstitial);
    ReadIfPresent(json, "usesRewardBasedVideo", m.usesRewardBasedVideo);
    ReadIfPresent(json, "usesAppOpenAds", m.usesAppOpenAds);
    ReadIfPresent(json, "showsAppOpenAds", m.showsAppOpenAds);
    ReadIfPresent(json, "admobAppOpenAdIdForAndroid", m.admobAppOpenAdIdForAndroid);
    ReadIfPresent(json, "admobAppOpenAdIdForIos", m.admobAppOpenAdIdForIos);
    ReadIfPresent(json, "loadPriorityBanner", m.loadPriorityBanner);
    ReadIfPresent(json, "loadPriorityInterstitial", m.loadPriorityInterstitial);
    ReadIfPresent(json, "loadPriorityReward", m.loadPriorityReward);
    ReadIfPresent(json, "loadPriorityAppOpen", m.loadPriorityAppOpen);
    ReadIfPresent(json, "thresholdsForInterstitialImpressionEvent", m.thresholdsForInterstitialImpressionEvent);
    ReadIfPresent(json, "UsesApplovinConsentFlow", m.UsesApplovinConsentFlow);
    ReadIfPresent(json, "maxSdkKey", m.maxSdkKey);
    ReadIfPresent(json, "amazonAdIdsForAndroid", m.amazonAdIdsForAndroid);
    ReadIfPresent(json, "amazonAdIdsForIos", m.amazonAdIdsForIos);
    ReadIfPresent(json, "showsDebugLog", m.showsDebugLog);
    ReadIfPresent(json, "modeInDevelopmentBuild", m.modeInDevelopmentBuild);
}

}  // namespace Vellum::Ads
