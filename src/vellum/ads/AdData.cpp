/*
 * Keeps an impression count and a revenue sum for each ad type and derives totals and revenue per
 * thousand from them. SlotOf maps a type to its pair of fields, and the per-type methods go
 * through it, so an unknown type is recognised in one place. Reading JSON fills a separate record
 * and checks it before the target is touched.
 */
#include "vellum/ads/AdData.h"

#include <cmath>
#include <limits>

#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::Ads {

namespace {
// Points into the AdData it came from, so it must not outlive it; both pointers are null for an
// unknown type.
struct Slot {
    int* count;
    double* revenue;
};

Slot SlotOf(AdData& data, AdType type) {
    switch (type) {
        case AdType::Banner: return {&data.TotalImpressionsOfBanners, &data.TotalRevenueOfBanners};
        case AdType::Interstitial: return {&data.TotalImpressionsOfInterstitials, &data.TotalRevenueOfInterstitials};
        case AdType::Rewarded: return {&data.TotalImpressionsOfRewardedVideos, &data.TotalRevenueOfRewardedVideos};
        case AdType::AppOpen: return {&data.TotalImpressionsOfAppOpenAds, &data.TotalRevenueOfAppOpenAds};
    }
    return {nullptr, nullptr};
}

// The const is cast away only to share the switch: the const methods read through the slot and
// never write.
Slot SlotOf(const AdData& data, AdType type) { return SlotOf(const_cast<AdData&>(data), type); }
}  // namespace

int AdData::GetTotalImpressions(AdType type) const {
    const Slot slot = SlotOf(*this, type);
    return slot.count ? *slot.count : -1;
}

double AdData::GetTotalAdRevenue(AdType type) const {
    const Slot slot = SlotOf(*this, type);
    return slot.revenue ? *slot.revenue : -1;
}

double AdData::GetTotalAdRevenue() const {
    return TotalRevenueOfBanners + TotalRevenueOfInterstitials + TotalRevenueOfRewardedVideos +
           TotalRevenueOfAppOpenAds;
}

int AdData::GetTotalImpressionsOfFullScreenAds() const {
    // Both additions stop at the limit of int, so a count already there stays there instead of
    // wrapping to a negative total.
    return SaturatingAdd(SaturatingAdd(TotalImpressionsOfInterstitials, TotalImpressionsOfRewardedVideos),
                         TotalImpressionsOfAppOpenAds);
}

double AdData::GetCostPerMille(AdType type) const {
    const Slot slot = SlotOf(*this, type);
    if (!slot.count) return -1;
    if (*slot.count <= 0) return 0;
    // Revenue 0.5 over 250 impressions is 0.002 each, so 2 per thousand; a count of 0 has returned
    // above and never divides.
    return *slot.revenue / *slot.count * 1000.0;
}

int AdData::AddImpression(const AdRevenue& revenue) {
    const Slot slot = SlotOf(*this, revenue.AdType());
    if (!slot.count) return -1;
    *slot.count = SaturatingAdd(*slot.count, 1);
    // "Above 0" is false for NaN too, so a broken report cannot poison the stored total.
    if (revenue.Revenue() > 0 && std::isfinite(revenue.Revenue())) *slot.revenue += revenue.Revenue();
    return *slot.count;
}

void to_json(nlohmann::ordered_json& json, const AdData& d) {
    // These names must match those in from_json: a total stored under another name would read back
    // as 0.
    json = nlohmann::ordered_json{{"TotalImpressionsOfBanners", d.TotalImpressionsOfBanners},
                                  {"TotalRevenueOfBanners", d.TotalRevenueOfBanners},
                                  {"TotalImpressionsOfInterstitials", d.TotalImpressionsOfInterstitials},
                                  {"TotalRevenueOfInterstitials", d.TotalRevenueOfInterstitials},
                                  {"TotalImpressionsOfRewardedVideos", d.TotalImpressionsOfRewardedVideos},
                                  {"TotalRevenueOfRewardedVideos", d.TotalRevenueOfRewardedVideos},
                                  {"TotalImpressionsOfAppOpenAds", d.TotalImpressionsOfAppOpenAds},
                                  {"TotalRevenueOfAppOpenAds", d.TotalRevenueOfAppOpenAds}};
}

void from_json(const nlohmann::ordered_json& json, AdData& d) {
    Storages::RequireRecordObject(json, "AdData");
    // Starts at zero, so a total missing from the JSON counts as 0.
    AdData read;
    Storages::ReadIfPresent(json, "TotalImpressionsOfBanners", read.TotalImpressionsOfBanners);
    Storages::ReadIfPresent(json, "TotalRevenueOfBanners", read.TotalRevenueOfBanners);
    Storages::ReadIfPresent(json, "TotalImpressionsOfInterstitials", read.TotalImpressionsOfInterstitials);
    Storages::ReadIfPresent(json, "TotalRevenueOfInterstitials", read.TotalRevenueOfInterstitials);
    Storages::ReadIfPresent(json, "TotalImpressionsOfRewardedVideos", read.TotalImpressionsOfRewardedVideos);
    Storages::ReadIfPresent(json, "TotalRevenueOfRewardedVideos", read.TotalRevenueOfRewardedVideos);
    Storages::ReadIfPresent(json, "TotalImpressionsOfAppOpenAds", read.TotalImpressionsOfAppOpenAds);
    Storages::ReadIfPresent(json, "TotalRevenueOfAppOpenAds", read.TotalRevenueOfAppOpenAds);
    // A new type must be in SlotOf before it is listed here: the -1 for an unknown type would read
    // as a damaged record.
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded, AdType::AppOpen}) {
        if (read.GetTotalImpressions(type) < 0) throw Storages::DamagedRecordError("AdData: a negative count");
        if (read.GetTotalAdRevenue(type) < 0) throw Storages::DamagedRecordError("AdData: a negative revenue");
    }
    // Reached only when every check passed; after a throw d still holds its old values.
    d = read;
}

}  // namespace Vellum::Ads
