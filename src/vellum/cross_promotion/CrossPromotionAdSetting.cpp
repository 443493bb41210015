/*
 * Fills the promotion records from JSON through nlohmann's from_json lookup. The list reader
 * converts each array element with get, which calls the single-entry reader above it. Both demand
 * a record object before they read a field.
 */
#include "vellum/cross_promotion/CrossPromotionAdSetting.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::CrossPromotion {

void from_json(const nlohmann::ordered_json& json, CrossPromotionAdSetting& setting) {
    using Storages::ReadIfPresent;
    Storages::RequireRecordObject(json, "CrossPromotionAdSetting");
    ReadIfPresent(json, "AppTitleText", setting.AppTitleText);
    ReadIfPresent(json, "AppIdentifier", setting.AppIdentifier);
    std::string clip;
    ReadIfPresent(json, "VideoClip", clip);
    // An absent or empty path loads nothing and leaves the clip as it was, null in a fresh entry.
    if (!clip.empty()) setting.VideoClip = engine::VideoClip::FromResource(clip);
    ReadIfPresent(json, "TrackingType", setting.TrackingType);
    ReadIfPresent(json, "IOSClickLink", setting.IOSClickLink);
    ReadIfPresent(json, "IOSImpressionLink", setting.IOSImpressionLink);
    ReadIfPresent(json, "AndroidClickLink", setting.AndroidClickLink);
    ReadIfPresent(json, "AndroidImpressionLink", setting.AndroidImpressionLink);
    ReadIfPresent(json, "AdjustClickLink", setting.AdjustClickLink);
    ReadIfPresent(json, "AdjustImpressionLink", setting.AdjustImpressionLink);
}

void from_json(const nlohmann::ordered_json& json, CrossPromotionAdSettings& settings) {
    Storages::RequireRecordObject(json, "CrossPromotionAdSettings");
    auto it = json.find("settings");
    // A missing list leaves the settings unchanged; a value of another kind is an error.
    if (it == json.end()) return;
    if (!it->is_array()) throw Storages::DamagedRecordError("CrossPromotionAdSettings.settings is not a list");
    // Built aside and moved in last, so an entry that throws leaves the previous list whole.
    std::vector<CrossPromotionAdSetting> list;
    for (const auto& entry : *it) list.push_back(entry.get<CrossPromotionAdSetting>());
    settings.settings = std::move(list);
}

}  // namespace Vellum::CrossPromotion
