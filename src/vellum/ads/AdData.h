#pragma once
#include <nlohmann/json.hpp>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/ads/values/AdTypes.h"

namespace Vellum::Ads {

/// The persisted ad totals ("AdData"): impressions and revenue per ad type, in the currency the
/// service reports.
struct AdData {
    int TotalImpressionsOfBanners = 0;
    double TotalRevenueOfBanners = 0;
    int TotalImpressionsOfInterstitials = 0;
    double TotalRevenueOfInterstitials = 0;
    int TotalImpressionsOfRewardedVideos = 0;
    double TotalRevenueOfRewardedVideos = 0;
    int TotalImpressionsOfAppOpenAds = 0;
    double TotalRevenueOfAppOpenAds = 0;

    /// -1 for a type outside the four.
    int GetTotalImpressions(AdType type) const;
    /// -1 for a type outside the four.
    double GetTotalAdRevenue(AdType type) const;
    double GetTotalAdRevenue() const;
    /// Interstitials + rewarded + app-open.
    int GetTotalImpressionsOfFullScreenAds() const;
    /// Revenue per thousand impressions; 0 without impressions, -1 for an unknown type.
    double GetCostPerMille(AdType type) const;
    /// Counts the impression; adds its revenue only when above 0 (and a number). The new count,
    /// or -1 and no change for an unknown type.
    int AddImpression(const AdRevenue& revenue);
};

void to_json(nlohmann::ordered_json& json, const AdData& data);
/// Counts below 0 and revenues that are negative or no number are a damaged record.
void from_json(const nlohmann::ordered_json& json, AdData& data);

}  // namespace Vellum::Ads
