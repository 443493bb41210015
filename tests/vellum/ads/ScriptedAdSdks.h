/*
 * Test doubles for the mediation, header-bidding and app-open interfaces, with a holder that
 * installs all three. Calls from the code under test go into lists, counters or kept handlers
 * under each object's own mutex, and the test reads copies of them. Nothing completes by itself: a
 * request stays pending until the test answers it or fires the matching callback. That handler
 * runs on the test's calling thread after the mutex is released, because std::mutex is not
 * recursive and a handler that calls back into the same double would otherwise deadlock.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vellum/ads/sdk/AdSdks.h"

// The outside ad services as a test drives them: each records what it was asked, in order, and
// answers only when the test says so, from whichever thread the test calls. Callbacks are copied
// out before they run, as a service does, so a callback may replace them.
namespace vellum_test {

namespace Sdk = Vellum::Ads::Sdk;

/// The mediation service: calls recorded as text ("LoadInterstitial iv"), "ready" answers set by
/// the test, the callbacks kept for the test to fire.
class ScriptedMediationSdk : public Sdk::IMediationSdk {
public:
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }
    // Compares the whole recorded text, arguments included: after LoadInterstitial("iv"),
    // "LoadInterstitial iv" counts 1 and "LoadInterstitial" counts 0.
    int CountOf(const std::string& call) const {
        int n = 0;
        for (const auto& c : Calls()) n += c == call;
        return n;
    }
    void ClearCalls() {
        std::lock_guard lock(mutex);
        calls.clear();
    }
    Sdk::MediationCallbacks Callbacks() const {
        std::lock_guard lock(mutex);
        return callbacks;
    }
    void SetReady(const std::string& unit, bool isReady) {
        std::lock_guard lock(mutex);
        ready[unit] = isReady;
    }
    void SetConfiguration(Sdk::SdkConfiguration c) {
        std::lock_guard lock(mutex);
        configuration = std::move(c);
    }
    /// The start's report, with the configuration set.
    void Start() {
        // Does nothing while no handler is set. The configuration is read at this moment, so
        // SetConfiguration has to come before Start() to be reported.
        if (auto cb = Callbacks().onSdkInitialized) cb(GetSdkConfiguration());
    }
    /// Answers the consent flow asked last.
    void AnswerConsentFlow(std::optional<Sdk::ErrorInfo> error) {
        std::function<void(std::optional<Sdk::ErrorInfo>)> done;
        {
            std::lock_guard lock(mutex);
            // Taking the handler out and leaving an empty one makes each answer single-use: a
            // second AnswerConsentFlow does nothing until the flow is asked for again. A plain
            // move would not guarantee that the old function is empty.
            done = std::exchange(consentFlowDone, nullptr);
        }
        if (done) done(std::move(error));
    }

    void SetVerboseLogging(bool enabled) override { Record(std::string("SetVerboseLogging ") + (enabled ? "on" : "off")); }
    void SetCallbacks(Sdk::MediationCallbacks c) override {
        std::lock_guard lock(mutex);
        callbacks = std::move(c);
        // Appended directly because the lock is already held; Record would try to take the same
        // mutex again.
        calls.push_back("SetCallbacks");
    }
    void SetSdkKey(const std::string& key) override { Record("SetSdkKey " + key); }
    void InitializeSdk() override { Record("InitializeSdk"); }
    Sdk::SdkConfiguration GetSdkConfiguration() override {
        std::lock_guard lock(mutex);
        return configuration;
    }
    void ShowMediationDebugger() override { Record("ShowMediationDebugger"); }
    void ShowConsentFlowForExistingUser(std::function<void(std::optional<Sdk::ErrorInfo>)> done) override {
        std::lock_guard lock(mutex);
        consentFlowDone = std::move(done);
        calls.push_back("ShowConsentFlowForExistingUser");
    }
    void SetHasUserConsent(bool v) override { Record(std::string("SetHasUserConsent ") + (v ? "true" : "false")); }
    void SetDoNotSell(bool v) override { Record(std::string("SetDoNotSell ") + (v ? "true" : "false")); }
    void CreateBanner(const std::string& unit, Sdk::BannerPosition p) override {
        // The position is written as its enum number, so position 1 on unit "bn" is recorded as
        // "CreateBanner bn 1".
        Record("CreateBanner " + unit + " " + std::to_string(static_cast<int>(p)));
    }
    // Only the unit is recorded, so a test cannot check the colour through Calls().
    void SetBannerBackgroundColor(const std::string& unit, engine::Color) override { Record("SetBannerBackgroundColor " + unit); }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& k, const std::string& v) override {
        // Banners, interstitials and rewarded ads share this "Extra" text, so only the unit tells
        // a test which kind was configured.
        Record("Extra " + unit + " " + k + "=" + v);
    }
    void StartBannerAutoRefresh(const std::string& unit) override { Record("StartBannerAutoRefresh " + unit); }
    void StopBannerAutoRefresh(const std::string& unit) override { Record("StopBannerAutoRefresh " + unit); }
    void ShowBanner(const std::string& unit) override { Record("ShowBanner " + unit); }
    void HideBanner(const std::string& unit) override { Record("HideBanner " + unit); }
    void DestroyBanner(const std::string& unit) override { Record("DestroyBanner " + unit); }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& k, const std::string& v) override {
        Record("Extra " + unit + " " + k + "=" + v);
    }
    void LoadInterstitial(const std::string& unit) override { Record("LoadInterstitial " + unit); }
    // Readiness questions leave no entry in the calls, so polling does not disturb a comparison of
    // the whole list. Interstitial and rewarded units look in the same map, keyed by unit.
    bool IsInterstitialReady(const std::string& unit) override { return IsReady(unit); }
    // Loading and showing leave the readiness flag alone. A test that wants an ad to be used up
    // has to call SetReady(unit, false).
    void ShowInterstitial(const std::string& unit) override { Record("ShowInterstitial " + unit); }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& k, const std::string& v) override {
        Record("Extra " + unit + " " + k + "=" + v);
    }
    void LoadRewardedAd(const std::string& unit) override { Record("LoadRewardedAd " + unit); }
    bool IsRewardedAdReady(const std::string& unit) override { return IsReady(unit); }
    void ShowRewardedAd(const std::string& unit) override { Record("ShowRewardedAd " + unit); }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    bool IsReady(const std::string& unit) {
        std::lock_guard lock(mutex);
        auto it = ready.find(unit);
        // A unit never passed to SetReady counts as not ready, and looking it up with find adds no
        // entry for it.
        return it != ready.end() && it->second;
    }
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    Sdk::MediationCallbacks callbacks;
    std::map<std::string, bool> ready;
    // What a start reports until SetConfiguration replaces it, with the GDPR geography as the
    // default.
    Sdk::SdkConfiguration configuration{true, "DE", Sdk::UserGeography::Gdpr};
    // Room for one handler: asking for the flow again before it is answered replaces the earlier
    // handler, which then is not called.
    std::function<void(std::optional<Sdk::ErrorInfo>)> consentFlowDone;
};

/// The header-bidding service: requests kept with their answers pending.
class ScriptedBiddingSdk : public Sdk::IHeaderBiddingSdk {
public:
    struct Pending {
        Sdk::BidRequest request;
        std::function<void(const std::string&)> onSuccess;
        std::function<void(const Sdk::ErrorInfo&)> onFailure;
    };
    void Initialize(const std::string& appId) override {
        std::lock_guard lock(mutex);
        initializedWith.push_back(appId);
    }
    void LoadBid(const Sdk::BidRequest& request, std::function<void(const std::string&)> onSuccess,
                 std::function<void(const Sdk::ErrorInfo&)> onFailure) override {
        std::lock_guard lock(mutex);
        // The request is copied, since the caller's object need not outlive this call while the
        // answer is pending.
        requests.push_back({request, std::move(onSuccess), std::move(onFailure)});
    }
    std::vector<Sdk::BidRequest> Requests() const {
        std::lock_guard lock(mutex);
        std::vector<Sdk::BidRequest> out;
        for (const auto& p : requests) out.push_back(p.request);
        return out;
    }
    std::vector<std::string> InitializedWith() const {
        std::lock_guard lock(mutex);
        return initializedWith;
    }
    /// Answers request i with a bid, or with an error when bid is empty.
    void Answer(std::size_t i, const std::string& bid) {
        Pending p;
        {
            std::lock_guard lock(mutex);
            // Copied rather than removed, so an index keeps its meaning after earlier answers and
            // one request can be answered twice. An index with no request makes at() throw
            // std::out_of_range. The copy also lets the handler call LoadBid, which may reallocate
            // the vector.
            p = requests.at(i);
        }
        if (!bid.empty()) p.onSuccess(bid);
        else p.onFailure(Sdk::ErrorInfo{204, "no bid"});
    }

private:
    mutable std::mutex mutex;
    std::vector<Pending> requests;
    std::vector<std::string> initializedWith;
};

/// One app-open ad the test opens, closes, pays or fails.
class ScriptedAppOpenAd : public Sdk::IAppOpenAd {
public:
    void SetCallbacks(Sdk::AppOpenAdCallbacks c) override {
        std::lock_guard lock(mutex);
        callbacks = std::move(c);
    }
    void Show() override {
        std::lock_guard lock(mutex);
        ++shows;
    }
    void Destroy() override {
        std::lock_guard lock(mutex);
        // The callbacks stay in place after a destroy, so a test can still fire a late close or
        // payment.
        ++destroys;
    }
    Sdk::AppOpenAdCallbacks Callbacks() const {
        std::lock_guard lock(mutex);
        return callbacks;
    }
    void Open() {
        // Show() only counts, so a test decides whether a shown ad really opens, and when.
        if (auto cb = Callbacks().onOpened) cb();
    }
    void Close() {
        if (auto cb = Callbacks().onClosed) cb();
    }
    void Pay(const Sdk::AdValue& value, const Sdk::AdSourceInfo& source) {
        if (auto cb = Callbacks().onPaid) cb(value, source);
    }
    int Shows() const {
        std::lock_guard lock(mutex);
        return shows;
    }
    int Destroys() const {
        std::lock_guard lock(mutex);
        return destroys;
    }

private:
    mutable std::mutex mutex;
    Sdk::AppOpenAdCallbacks callbacks;
    int shows = 0;
    int destroys = 0;
};

/// The app-open service: loads kept with their answers pending.
class ScriptedAppOpenSdk : public Sdk::IAppOpenSdk {
public:
    using Done = std::function<void(std::shared_ptr<Sdk::IAppOpenAd>, std::optional<Sdk::ErrorInfo>)>;
    void Load(const std::string& unit, Done done) override {
        std::lock_guard lock(mutex);
        // The units keep the full history, while the pending list shrinks with each answer; after
        // two loads and one Fill, Units() still has two entries.
        units.push_back(unit);
        pending.push_back(std::move(done));
    }
    std::vector<std::string> Units() const {
        std::lock_guard lock(mutex);
        return units;
    }
    /// Answers the oldest load with a fresh ad, which it gives back.
    std::shared_ptr<ScriptedAppOpenAd> Fill() {
        auto ad = std::make_shared<ScriptedAppOpenAd>();
        // The receiver gets the same object the test is given, and runs before Fill returns.
        // Callbacks it sets during that call are therefore in place when the test goes on to
        // Open() or Pay().
        Next()(ad, std::nullopt);
        return ad;
    }
    // Uses up the oldest load just as Fill does, but hands over a null ad with the error.
    void Fail(const std::string& message) { Next()(nullptr, Sdk::ErrorInfo{3, message}); }

private:
    // Needs at least one pending load, since front() on an empty vector is undefined. Answers go
    // in order of asking: with loads a and b waiting, the first Fill or Fail answers a and the
    // next answers b. The handler is returned by value so that the caller runs it after the lock
    // has gone.
    Done Next() {
        std::lock_guard lock(mutex);
        Done done = std::move(pending.front());
        pending.erase(pending.begin());
        return done;
    }
    mutable std::mutex mutex;
    std::vector<std::string> units;
    std::vector<Done> pending;
};

/// Installs the three for a test's length.
struct ScriptedAdSdks {
    // The shared pointers below are already made here, because member initialisers run before the
    // constructor's body.
    ScriptedAdSdks() {
        Sdk::MediationSdk::Install(mediation);
        Sdk::HeaderBiddingSdk::Install(bidding);
        Sdk::AppOpenSdk::Install(appOpen);
    }
    // Clears the installed services so that the next test does not reach these doubles and their
    // old records.
    ~ScriptedAdSdks() {
        Sdk::MediationSdk::Install(nullptr);
        Sdk::HeaderBiddingSdk::Install(nullptr);
        Sdk::AppOpenSdk::Install(nullptr);
    }
    // A copy would clear the installed services on its own destruction, while the first holder was
    // still in use.
    ScriptedAdSdks(const ScriptedAdSdks&) = delete;
    ScriptedAdSdks& operator=(const ScriptedAdSdks&) = delete;
    std::shared_ptr<ScriptedMediationSdk> mediation = std::make_shared<ScriptedMediationSdk>();
    std::shared_ptr<ScriptedBiddingSdk> bidding = std::make_shared<ScriptedBiddingSdk>();
    std::shared_ptr<ScriptedAppOpenSdk> appOpen = std::make_shared<ScriptedAppOpenSdk>();
};

}  // namespace vellum_test
