/*
 * Picks an entry's links and appends the query parameters to a link. Both functions switch on the
 * entry's TrackingType, so a new type needs a case in each. Nothing is kept between calls.
 */
#include "vellum/cross_promotion/CrossPromotionLinks.h"

#include "vellum/common/UriEscape.h"

namespace Vellum::CrossPromotion {
namespace {

// Values are escaped (RFC 3986), so a value can never add or change a parameter of the link.
std::string Joined(const std::string& link) { return link + (link.find('?') == std::string::npos ? "?" : "&"); }

}  // namespace

TrackingLinks ChooseLinks(const CrossPromotionAdSetting& setting) {
    switch (setting.TrackingType) {
        case TrackingTypeEnum::Adjust: return {setting.AdjustClickLink, setting.AdjustImpressionLink};
        case TrackingTypeEnum::Tenjin: return {setting.AndroidClickLink, setting.AndroidImpressionLink};
    }
    // Reached for a number outside the two enumerators; both links are then empty.
    return {};
}

std::string AddLinkParameters(const std::string& link, const CrossPromotionAdSetting& setting,
                              const LinkDeviceData& device) {
    switch (setting.TrackingType) {
        case TrackingTypeEnum::Adjust:
            // With bundle id "a.b" on "android", "link" becomes
            // "link?campaign=a.b&adgroup=android", while "link?x=1" goes on with "&campaign=a.b".
            return Joined(link) + "campaign=" + EscapeUriComponent(device.bundleId) + "&adgroup=" + EscapeUriComponent(device.platform);
        case TrackingTypeEnum::Tenjin:
            return Joined(link) + "advertising_id=" + EscapeUriComponent(device.advertisingId) +
                   "&bundle_id=" + EscapeUriComponent(device.bundleId) + "&platform=" + EscapeUriComponent(device.platform);
    }
    return link;
}

}  // namespace Vellum::CrossPromotion
