#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::ads {

/// What one network of the stand-in pays per impression of each format, in USD, and how often it
/// wins a load against the others.
struct NetworkPrice {
    std::string name;
    double weight = 1.0;  ///< relative share of the loads it serves
    double banner = 0.0005;
    double interstitial = 0.01;
    double rewarded = 0.015;
    double appOpen = 0.008;
};

/// Seconds between a request and its answer: drawn evenly from [min, max].
struct Latency {
    double min = 0.5;
    double max = 1.5;
};

/// Everything tunable of the stand-in ad network, read from its settings asset
/// (Settings/StandInAdNetwork.json): fill, latencies, failures, prices, timings of the creatives
/// and how the callbacks are delivered. Absent fields keep the defaults a player finds plausible.
struct StandInAdNetworkSettings {
    static constexpr const char* AssetPath = "Settings/StandInAdNetwork";

    std::uint32_t seed = 20261223;  ///< the draws' seed: the same seed gives the same fills and failures
    /// The mediation service runs the consent platform's flow during its start (and on request).
    bool consentFlowEnabled = true;
    /// Within that flow, every new user (nothing stored on the device yet) first gets the terms and
    /// privacy prompt, in every region, as real mediation services' flows do.
    bool termsPromptEnabled = true;

    Latency initLatency{0.3, 0.8};
    Latency loadLatency{0.6, 2.0};
    Latency bidLatency{0.15, 0.5};
    /// Share of loads that fill, per format (the rest answer "no fill").
    double bannerFillRate = 0.95;
    double interstitialFillRate = 0.9;
    double rewardedFillRate = 0.85;
    double appOpenFillRate = 0.8;
    /// Share of bid requests that get no bid.
    double bidFailureRate = 0.15;
    /// Share of shows of a ready ad that fail to display.
    double displayFailureRate = 0.02;
    /// Share of completed rewarded videos whose reward arrives before the hidden callback.
    double rewardBeforeHiddenRate = 0.5;

    double bannerRefreshSeconds = 30;
    /// Seconds before the interstitial's and the app-open view's close control appears.
    double interstitialCloseDelay = 5;
    double appOpenCloseDelay = 3;
    /// Seconds a rewarded video plays before it has earned its reward.
    double rewardedDuration = 15;

    /// Threads the callbacks arrive on; with randomCallbackThreads each callback goes to one of
    /// them at random and the callbacks due at one moment come in a random order (otherwise all
    /// come on the first thread, in the order they were due).
    int callbackThreads = 1;
    bool randomCallbackThreads = false;
    /// Callbacks handed over on the main thread have run before it goes on, and the tick waits for
    /// the others of its frame (in-order threads only). A run then repeats frame for frame with its
    /// seed however busy the machine is (a busy one otherwise lets a reward come frames after its
    /// video closed). Off, the callbacks come whenever their threads get to them.
    bool answersWithinFrame = false;

    /// The app-open service's own currency (its revenue comes in micros of it).
    std::string appOpenCurrencyCode = "USD";
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    std::vector<NetworkPrice> networks = DefaultNetworks();
    /// The header-bidding network: it serves every load a bid was attached to.
    NetworkPrice bidder{"Tidewater Bids", 1.0, 0.0009, 0.016, 0.022, 0.0};

    static std::vector<NetworkPrice> DefaultNetworks();
    /// The settings asset at `path` among the packed resources; a missing or damaged asset gives
    /// the defaults (a damaged one with a warning).
    static StandInAdNetworkSettings Load(const std::string& path = AssetPath);
};

/// Reads the fields present in `json`; a value of the wrong kind throws (nlohmann's error).
void from_json(const nlohmann::ordered_json& json, StandInAdNetworkSettings& settings);

}  // namespace platform::ads
