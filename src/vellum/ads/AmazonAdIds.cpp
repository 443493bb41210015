/*
 * Reads a set of ad ids from JSON and strips the whitespace around them; from_json does not trim,
 * so Trim is a separate step after it.
 */
#include "vellum/ads/AmazonAdIds.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::Ads {

namespace {
void TrimInPlace(std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // An id of whitespace alone becomes empty, so a blank AppId makes IsValid false once trimmed.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // For " ab " first is 1 and the last kept index 2, giving length 2.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

AmazonAdIds& AmazonAdIds::Trim() {
    for (std::string* id : {&AppId, &BannerId, &TabletBannerId, &InterstitialId, &RewardedId}) TrimInPlace(*id);
    return *this;
}

void from_json(const nlohmann::ordered_json& json, AmazonAdIds& ids) {
    Storages::RequireRecordObject(json, "AmazonAdIds");
    Storages::ReadIfPresent(json, "AppId", ids.AppId);
    Storages::ReadIfPresent(json, "BannerId", ids.BannerId);
    Storages::ReadIfPresent(json, "TabletBannerId", ids.TabletBannerId);
    Storages::ReadIfPresent(json, "InterstitialId", ids.InterstitialId);
    Storages::ReadIfPresent(json, "RewardedId", ids.RewardedId);
}

}  // namespace Vellum::Ads
