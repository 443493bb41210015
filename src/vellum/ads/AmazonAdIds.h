#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Vellum::Ads {

/// The header-bidding ids of one platform: the bidding service's application id and one slot per
/// ad type. A set without an application id asks for no bids at all.
struct AmazonAdIds {
    std::string AppId;
    std::string BannerId;
    /// Kept with the others; no request ever asks for it.
    std::string TabletBannerId;
    std::string InterstitialId;
    std::string RewardedId;

    bool IsValid() const { return !AppId.empty(); }
    /// Trims every id and gives the record back.
    AmazonAdIds& Trim();
};

/// Reads the ids present in the JSON; absent ones stay empty.
void from_json(const nlohmann::ordered_json& json, AmazonAdIds& ids);

}  // namespace Vellum::Ads
