#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/video/VideoClip.h"

namespace Vellum::CrossPromotion {

/// Which attribution service a promoted app's links belong to.
enum class TrackingTypeEnum : int {
    Tenjin = 0,
    Adjust = 1
};

/// One promoted app as authored: its title, bundle identifier, clip and tracking links.
struct CrossPromotionAdSetting {
    std::string AppTitleText;
    /// Never shown when it is the running app's own identifier.
    std::string AppIdentifier;
    /// Read from the resource path the asset gives; null when it gives none.
    std::shared_ptr<engine::VideoClip> VideoClip;
    TrackingTypeEnum TrackingType = TrackingTypeEnum::Tenjin;
    /// Carried for iOS builds; links are chosen by TrackingType alone.
    std::string IOSClickLink;
    std::string IOSImpressionLink;
    /// The Tenjin links.
    std::string AndroidClickLink;
    std::string AndroidImpressionLink;
    std::string AdjustClickLink;
    std::string AdjustImpressionLink;
};

/// The authored list of promoted apps (an asset of its own that the manager refers to).
struct CrossPromotionAdSettings {
    std::vector<CrossPromotionAdSetting> settings;
};

/// Fields by their names; absent ones keep their defaults. "VideoClip" is a resource path.
void from_json(const nlohmann::ordered_json& json, CrossPromotionAdSetting& setting);
void from_json(const nlohmann::ordered_json& json, CrossPromotionAdSettings& settings);

}  // namespace Vellum::CrossPromotion
