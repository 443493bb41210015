/*
 * Checks, with no world or fake service, how a promotion link is picked and completed. One test
 * gives AddLinkParameters a tracking type, a link and device data and compares the whole resulting
 * text; the other fills six link fields of one setting and looks at the pair ChooseLinks returns.
 * Both run through tables of cases and share no state, so they can run in either order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vellum/cross_promotion/CrossPromotionLinks.h"

namespace {

using Vellum::CrossPromotion::AddLinkParameters;
using Vellum::CrossPromotion::CrossPromotionAdSetting;
using Vellum::CrossPromotion::LinkDeviceData;
using Vellum::CrossPromotion::TrackingTypeEnum;

// Leaves the other fields at their defaults: the link to extend is passed separately, so the
// result can depend only on type, link and device.
CrossPromotionAdSetting Of(TrackingTypeEnum type) {
    CrossPromotionAdSetting setting;
    setting.TrackingType = type;
    return setting;
}

TEST(CrossPromotionLinks, EachTrackingServiceGetsTheQueryItReads) {
    struct Case {
        const char* name;
        TrackingTypeEnum type;
        std::string link;
        LinkDeviceData device;
        std::string expected;
    };
    const LinkDeviceData android{"com.pigmentus.game", "android", "38400000-8cf0-11bd-b23e-10b96e40000d"};
    // Order and empty values count, since the texts are compared whole. The last row shows the
    // escaping: in "id&platform=ios #1" the & becomes %26, = %3D, the space %20 and # %23. Left
    // raw, the & would start a second platform parameter and the # would cut off the rest as a
    // fragment.
    const std::vector<Case> cases = {
        {"Adjust: campaign is our bundle id, adgroup the platform", TrackingTypeEnum::Adjust,
         "https://app.adjust.example/abc", android,
         "https://app.adjust.example/abc?campaign=com.pigmentus.game&adgroup=android"},
        {"Tenjin with the advertising id", TrackingTypeEnum::Tenjin, "https://t.example/click", android,
         "https://t.example/click?advertising_id=38400000-8cf0-11bd-b23e-10b96e40000d"
         "&bundle_id=com.pigmentus.game&platform=android"},
        {"Tenjin before the id is known: an empty value, then bundle_id",
         TrackingTypeEnum::Tenjin,
         "https://t.example/click",
         {"com.pigmentus.game", "android", ""},
         "https://t.example/click?advertising_id=&bundle_id=com.pigmentus.game&platform=android"},
        {"an unknown tracking type leaves the link alone", static_cast<TrackingTypeEnum>(7), "https://x.example/a?b=c",
         android, "https://x.example/a?b=c"},
        {"a link with a query of its own goes on after &",
         TrackingTypeEnum::Adjust,
         "https://app.adjust.example/abc?label=x",
         {"com.pigmentus.game", "", ""},
         "https://app.adjust.example/abc?label=x&campaign=com.pigmentus.game&adgroup="},
        {"a value cannot add parameters of its own",
         TrackingTypeEnum::Tenjin,
         "https://t.example/c",
         {"com.pigmentus.game", "android", "id&platform=ios #1"},
         "https://t.example/c?advertising_id=id%26platform%3Dios%20%231&bundle_id=com.pigmentus.game"
         "&platform=android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddLinkParameters(c.link, Of(c.type), c.device), c.expected);
    }
}

TEST(CrossPromotionLinks, LinksAreChosenByTrackingTypeAlone) {
    // Each field gets a text of its own, so a swapped click and impression shows. The iOS texts
    // appear in no expected row.
    CrossPromotionAdSetting setting;
    setting.IOSClickLink = "ios-click";
    setting.IOSImpressionLink = "ios-view";
    setting.AndroidClickLink = "tenjin-click";
    setting.AndroidImpressionLink = "tenjin-view";
    setting.AdjustClickLink = "adjust-click";
    setting.AdjustImpressionLink = "adjust-view";
    struct Case {
        TrackingTypeEnum type;
        std::string click, impression;
    };
    // The value 2 is neither of the types above and must give two empty links, not fall back to
    // either pair.
    for (const Case& c : std::vector<Case>{{TrackingTypeEnum::Tenjin, "tenjin-click", "tenjin-view"},
                                           {TrackingTypeEnum::Adjust, "adjust-click", "adjust-view"},
                                           {static_cast<TrackingTypeEnum>(2), "", ""}}) {
        setting.TrackingType = c.type;
        const auto links = Vellum::CrossPromotion::ChooseLinks(setting);
        EXPECT_EQ(links.click, c.click);
        EXPECT_EQ(links.impression, c.impression);
    }
}

}  // namespace
