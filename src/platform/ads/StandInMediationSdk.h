#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "platform/ads/StandInAdNetwork.h"
#include "vellum/ads/sdk/AdSdks.h"

namespace platform::ads {

class BannerAdView;
class FullScreenAdView;

/// The desktop's mediation service: a simulated network of a few ad networks behind one set of
/// callbacks, as the real service behaves. Its start is asynchronous (with its consent flow first
/// when the network's setting asks for it: the terms prompt for a new user, then the consent
/// platform's update and form) and reports the country and the geography
/// of the locale's region; loads answer after a latency with a fill or a no-fill, or a network
/// error when offline; a show now and then fails to display; the creatives are drawn with the
/// engine's UI; every callback arrives on one of the network's callback threads.
class StandInMediationSdk : public Vellum::Ads::Sdk::IMediationSdk,
                            public std::enable_shared_from_this<StandInMediationSdk> {
public:
    /// Runs the consent platform's flow (main thread; `existingUser` asks for it to be shown again
    /// to a user who answered before); `done` when it has ended, on any thread.
    using ConsentFlow = std::function<void(bool existingUser, std::function<void()> done)>;

    /// The error codes the callbacks carry.
    static constexpr int NoFillCode = 204;
    static constexpr int NetworkErrorCode = -1009;
    static constexpr int DisplayFailedCode = -23;
    static constexpr int NotReadyCode = -24;
    /// Set in the plain preferences once the player has accepted the terms and privacy prompt.
    static constexpr const char* TermsAcceptedKey = "StandInMediation.TermsAccepted";

    /// Made through std::make_shared; `consentFlow` may be empty (no consent platform to run).
    StandInMediationSdk(std::shared_ptr<StandInAdNetwork> network, ConsentFlow consentFlow);
    ~StandInMediationSdk() override;

    void SetVerboseLogging(bool enabled) override;
    void SetCallbacks(Vellum::Ads::Sdk::MediationCallbacks callbacks) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    Vellum::Ads::Sdk::SdkConfiguration GetSdkConfiguration() override;
    void ShowMediationDebugger() override;
    void ShowConsentFlowForExistingUser(std::function<void(std::optional<Vellum::Ads::Sdk::ErrorInfo>)> done) override;
    void SetHasUserConsent(bool hasUserConsent) override;
    void SetDoNotSell(bool doNotSell) override;

    void CreateBanner(const std::string& unit, Vellum::Ads::Sdk::BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void StartBannerAutoRefresh(const std::string& unit) override;
    void StopBannerAutoRefresh(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;

    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::string& value) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit) override;

    /// What a test or the auto-player reads: the full-screen ad on show, or null; the banner's view.
    FullScreenAdView* ShownAd() const;
    BannerAdView* BannerView(const std::string& unit) const;
    StandInAdNetwork& network() { return *network_; }

private:
    enum class Format { Interstitial, Rewarded };
    struct FullScreenUnit {
        std::optional<Vellum::Ads::Sdk::AdInfo> ready;  // the loaded ad, until shown
        std::uint64_t creative = 0;
        std::map<std::string, std::string> extras;  // for the next load
    };
    struct Banner {
        Vellum::Ads::Sdk::BannerPosition position = Vellum::Ads::Sdk::BannerPosition::BottomCenter;
        engine::Color background{0, 0, 0, 0};
        std::map<std::string, std::string> extras;
        bool visible = false;
        bool autoRefresh = false;
        bool loading = false;
        std::uint64_t refreshStep = 0;  // the refresh waiting on the timeline, 0 when none
        std::uint64_t generation = 0;   // a new banner of the same unit drops the old one's answers
        std::optional<Vellum::Ads::Sdk::AdInfo> shownAd;
        bool paid = false;  // whether the creative on show has paid its impression
        std::uint64_t creative = 0;
        engine::Ref<BannerAdView> view;  // main thread
    };

    std::weak_ptr<StandInMediationSdk> Weak() { return weak_from_this(); }
    void Attach() { network_->AttachToCurrentEngine(); }
    void Log(const std::string& line) const;
    Vellum::Ads::Sdk::MediationCallbacks Callbacks() const;
    /// The start's consent part (main thread): the terms prompt for a new user, then the consent
    /// platform's flow, then FinishStart.
    void RunStartConsentFlow(std::uint64_t ticket);
    static bool TermsAccepted();
    void FinishStart(std::uint64_t ticket);
    Vellum::Ads::Sdk::SdkConfiguration ReadConfiguration() const;

    void LoadFullScreen(Format format, const std::string& unit);
    void AnswerFullScreenLoad(Format format, const std::string& unit, std::map<std::string, std::string> extras,
                              std::uint64_t ticket);
    void ShowFullScreen(Format format, const std::string& unit);
    void PresentFullScreen(Format format, const std::string& unit, Vellum::Ads::Sdk::AdInfo info, std::uint64_t creative,
                           std::uint64_t ticket);
    void EndFullScreen(Format format, const std::string& unit, const Vellum::Ads::Sdk::AdInfo& info, bool earned,
                       std::uint64_t ticket);
    void SetExtra(Format format, const std::string& unit, const std::string& key, const std::string& value);

    void LoadBanner(const std::string& unit, std::uint64_t generation);
    void AnswerBannerLoad(const std::string& unit, std::uint64_t generation, std::uint64_t ticket);
    void ScheduleRefresh(const std::string& unit, Banner& banner);
    void UpdateBannerView(const std::string& unit);
    void PayBannerIfDue(const std::string& unit);

    /// An ad of this load: the network that filled it, what it pays, in USD.
    Vellum::Ads::Sdk::AdInfo Fill(const std::string& unit, const char* adFormat, double NetworkPrice::*price,
                                  const std::map<std::string, std::string>& extras);

    const std::shared_ptr<StandInAdNetwork> network_;
    const ConsentFlow consentFlow_;

    mutable std::mutex mutex_;
    Vellum::Ads::Sdk::MediationCallbacks callbacks_;
    Vellum::Ads::Sdk::SdkConfiguration configuration_;
    std::string sdkKey_;
    bool verbose_ = false;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    bool showing_ = false;  // a full-screen ad is on screen (or about to be)
    std::map<std::string, FullScreenUnit> interstitials_, rewarded_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, std::map<std::string, std::string>> pendingBannerExtras_;  // for banners not made yet
    std::uint64_t nextGeneration_ = 1;
    engine::Ref<FullScreenAdView> shown_;  // main thread
};

}  // namespace platform::ads
