#pragma once
#include <string>
#include <utility>

#include "vellum/ads/values/AdTypes.h"

namespace Vellum::Ads {

/// One paid ad impression, as the ad adapters report it to the ad manager and analytics.
class AdRevenue {
public:
    AdRevenue(double revenue, std::string currencyCode, std::string adNetwork, AdType adType, std::string adUnitId,
              std::string adPlacementId, std::string revenuePrecision);

    double Revenue() const { return revenue; }
    void SetRevenue(double value) { revenue = value; }
    const std::string& CurrencyCode() const { return currencyCode; }
    void SetCurrencyCode(std::string value) { currencyCode = std::move(value); }
    const std::string& AdNetwork() const { return adNetwork; }
    void SetAdNetwork(std::string value) { adNetwork = std::move(value); }
    Ads::AdType AdType() const { return adType; }
    void SetAdType(Ads::AdType value) { adType = value; }
    const std::string& AdUnitId() const { return adUnitId; }
    void SetAdUnitId(std::string value) { adUnitId = std::move(value); }
    const std::string& AdPlacementId() const { return adPlacementId; }
    void SetAdPlacementId(std::string value) { adPlacementId = std::move(value); }
    const std::string& RevenuePrecision() const { return revenuePrecision; }
    void SetRevenuePrecision(std::string value) { revenuePrecision = std::move(value); }

    /// The SDK's ad-format text; throws std::logic_error("AdFormat must not be null or empty.")
    /// while none was set.
    const std::string& AdFormat() const;
    void SetAdFormat(std::string format) { adForamt = std::move(format); }

    /// "0.0123USD - network:Interstitial (precision)": at most four decimals, no trailing zeros.
    std::string ToString() const;

private:
    double revenue;
    std::string currencyCode;
    std::string adNetwork;
    Ads::AdType adType;
    std::string adUnitId;
    std::string adPlacementId;
    std::string revenuePrecision;
    std::string adForamt;
};

}  // namespace Vellum::Ads
