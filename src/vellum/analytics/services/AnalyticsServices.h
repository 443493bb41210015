#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/common/SettingsObject.h"

namespace Vellum::Analytics {

/// The settings of the outside analytics services (the attribution app token, the user id, the
/// collector the desktop services upload to) and the start and revenue report of all of them.
class AnalyticsServices : public SettingsObject<AnalyticsServices> {
public:
    static constexpr std::string_view TypeName = "AnalyticsServices";
    static constexpr std::string_view DemoBundleId = "com.quillmoth.demo";
    static constexpr std::string_view CampaignIdPropertyName = "campaign_id";
    static constexpr std::string_view IsFirstSessionPropertyName = "is_first_session";
    static constexpr std::string_view AdNetworkPropertyOrganicValue = "organic";
    static constexpr std::string_view AdvertisingIdPropertyName = "advertising_id";
    static constexpr std::string_view DeferredDeepLinkUrlPropertyName = "deferred_deeplink_url";
    /// The attribution app token of the framework's demo project.
    static constexpr std::string_view DemoAdjustAppToken = "vellumdemo12";

    std::string userId;
    /// The attribution service's app token (12 letters and digits).
    std::string adjustAppToken;
    /// Where the desktop services upload what they record (http or https); "" uploads nothing.
    std::string collectorUrl;

    void Init() override {
        if (IsInitialized()) return;
        SettingsObject::Init();
    }

    void ActivateAdjust(bool active);
    void ActivateFirebaseAnalytics(bool active);
    void ActivateFacebookAnalytics(bool active);
    /// Attribution service, analytics service, then "ad_revenue_paid" through the manager.
    void SendAdRevenueEvent(const Ads::AdRevenue& revenue);
    /// The attribution service activated and the other two Activated.
    bool IsActivated() const;

    const std::string& UserId() const { return userId; }
    /// Stores the id and gives it to the analytics service.
    void SetUserId(const std::string& id);

    /// The framework's demo package or one of its variants ("com.quillmoth.demo.*").
    static bool IsDemoBundleId();
    /// A package identifier ending in ".china".
    static bool IsChinaBundleId();
    static bool UpdateConversionValue(const std::string& type, int value);

    /// The release checks of the project's settings, each failure logged.
    bool IsValid() const;
    void SetDemoSettings() { adjustAppToken = std::string(DemoAdjustAppToken); }
    void ClearSettings() { adjustAppToken.clear(); }

    /// Which mediation serves the ads, for the revenue reports (the ad manager's setting; the
    /// start-up sequence connects it). ApplovinMax until then.
    void SetMediationTypeSource(std::function<Ads::AdMediationType()> source) { mediationTypeSource = std::move(source); }
    Ads::AdMediationType MediationType() const;

private:
    std::function<Ads::AdMediationType()> mediationTypeSource;
};

/// Reads the fields present in the settings asset.
void from_json(const nlohmann::ordered_json& json, AnalyticsServices& services);

}  // namespace Vellum::Analytics
