#pragma once
#include <cstdint>
#include <string>

// The ad kinds every area names: the ad formats, the mediation services and the ad networks.
namespace Vellum::Ads {

/// The format of one ad.
enum class AdType : std::int32_t {
    Interstitial = 0,
    Rewarded = 1,
    Banner = 2,
    AppOpen = 3
};

/// Which mediation service serves the ads.
enum class AdMediationType : std::int32_t {
    Dummy = -1,
    MopubWaterfall = 0,
    ApplovinMax = 10,
    IronsourceLevelplay = 20,
    AdmobOpenbidding = 30
};

/// The networks an ad may come from.
enum class AdNetwork : std::int32_t {
    Unknown = 0,
    AdColony = 1,
    AppLovin = 2,
    BidMachine = 3,
    Chartboost = 4,
    Criteo = 5,
    CSJ = 6,
    DTExchange = 7,
    Facebook = 8,
    GoogleAdManager = 9,
    GoogleAdMob = 10,
    HyprMX = 11,
    InMobi = 12,
    ironSource = 13,
    LiftoffMonetize = 14,
    LINE = 15,
    LinkedIn = 16,
    Maio = 17,
    Mintegral = 18,
    MobileFuse = 19,
    myTarget = 20,
    Nend = 21,
    Ogury = 22,
    Pangle = 23,
    Smaato = 24,
    Tapjoy = 25,
    Tencent = 26,
    EngineVendorAds = 27,
    Verve = 28,
    Yandex = 29
};

/// The member's name ("Interstitial"); a value outside the enumeration reads as its number.
std::string ToString(AdType type);
std::string ToString(AdMediationType type);
std::string ToString(AdNetwork network);

}  // namespace Vellum::Ads
