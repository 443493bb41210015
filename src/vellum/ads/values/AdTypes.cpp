/*
 * Turns the ad enumerations into text, by switch for the two short ones and by table lookup for
 * the networks. A value without a name falls through to its decimal number, so the functions
 * return a text for any value.
 */
#include "vellum/ads/values/AdTypes.h"

#include <array>
#include <string_view>

namespace Vellum::Ads {

std::string ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::Banner: return "Banner";
        case AdType::AppOpen: return "AppOpen";
    }
    // Reached only by a value cast from outside the enumeration, such as 7, which reads "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(AdMediationType type) {
    switch (type) {
        case AdMediationType::Dummy: return "Dummy";
        case AdMediationType::MopubWaterfall: return "MopubWaterfall";
        case AdMediationType::ApplovinMax: return "ApplovinMax";
        case AdMediationType::IronsourceLevelplay: return "IronsourceLevelplay";
        case AdMediationType::AdmobOpenbidding: return "AdmobOpenbidding";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(AdNetwork network) {
    // The position is the enumerator's value, so the order must match AdNetwork: 13 gives
    // "ironSource". A new network needs its name at that position and a larger array size.
    static constexpr std::array<std::string_view, 30> names = {
        "Unknown",   "AdColony",   "AppLovin", "BidMachine",      "Chartboost", "Criteo",   "CSJ",
        "DTExchange", "Facebook",  "GoogleAdManager", "GoogleAdMob", "HyprMX",  "InMobi",   "ironSource",
        "LiftoffMonetize", "LINE", "LinkedIn", "Maio",            "Mintegral",  "MobileFuse", "myTarget",
        "Nend",      "Ogury",      "Pangle",   "Smaato",          "Tapjoy",     "Tencent",  "EngineVendorAds",
        "Verve",     "Yandex"};
    const auto index = static_cast<std::int32_t>(network);
    // Both bounds are checked before indexing: -1 and 30 read as "-1" and "30".
    if (index >= 0 && index < static_cast<std::int32_t>(names.size())) return std::string(names[index]);
    return std::to_string(index);
}

}  // namespace Vellum::Ads
