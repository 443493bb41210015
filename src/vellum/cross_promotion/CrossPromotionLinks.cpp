#include "vellum/cross_promotion/CrossPromotionLinks.h"

#include <cstdio>

namespace Vellum::CrossPromotion {
namespace {

// RFC 3986 unreserved characters stay; everything else, '&' and '=' above all, is escaped, so a
// value can never add or change a parameter of the link.
std::string Escape(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string Joined(const std::string& link) { return link + (link.find('?') == std::string::npos ? "?" : "&"); }

}  // namespace

TrackingLinks ChooseLinks(const CrossPromotionAdSetting& setting) {
    switch (setting.TrackingType) {
        case TrackingTypeEnum::Adjust: return {setting.AdjustClickLink, setting.AdjustImpressionLink};
        case TrackingTypeEnum::Tenjin: return {setting.AndroidClickLink, setting.AndroidImpressionLink};
    }
    return {};
}

std::string AddLinkParameters(const std::string& link, const CrossPromotionAdSetting& setting,
                              const LinkDeviceData& device) {
    switch (setting.TrackingType) {
        case TrackingTypeEnum::Adjust:
            return Joined(link) + "campaign=" + Escape(device.bundleId) + "&adgroup=" + Escape(device.platform);
        case TrackingTypeEnum::Tenjin:
            return Joined(link) + "advertising_id=" + Escape(device.advertisingId) +
                   "&bundle_id=" + Escape(device.bundleId) + "&platform=" + Escape(device.platform);
    }
    return link;
}

}  // namespace Vellum::CrossPromotion
