#pragma once
#include <string>

#include "vellum/cross_promotion/CrossPromotionAdSetting.h"

namespace Vellum::CrossPromotion {

/// What the tracking links carry about this device and app.
struct LinkDeviceData {
    /// The running app's bundle identifier.
    std::string bundleId;
    /// "android", "ios" or "".
    std::string platform;
    /// "" until the platform has answered.
    std::string advertisingId;
};

/// The click and impression links of one entry, chosen by its tracking type (Adjust: the Adjust
/// links; Tenjin: the Android links on every platform; any other type: none).
struct TrackingLinks {
    std::string click;
    std::string impression;
};
TrackingLinks ChooseLinks(const CrossPromotionAdSetting& setting);

/// The link with the query its tracking service reads: Adjust "campaign" (bundle id) and
/// "adgroup" (platform); Tenjin "advertising_id", "bundle_id" and "platform"; any other type the
/// link unchanged. Values are percent-encoded (identifiers pass unchanged), and a link that has a
/// query already gets the parameters after "&".
std::string AddLinkParameters(const std::string& link, const CrossPromotionAdSetting& setting,
                              const LinkDeviceData& device);

}  // namespace Vellum::CrossPromotion
