#include "platform/ads/StandInAdNetworkSettings.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace platform::ads {

namespace {

// An absent key leaves the field as it was, so whatever the caller's object held before the call
// is the default.
template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, T& field) {
    if (auto it = json.find(name); it != json.end()) field = it->get<T>();
}

void ReadLatency(const nlohmann::ordered_json& json, const char* name, Latency& latency) {
    auto it = json.find(name);
    if (it == json.end()) return;
    Read(*it, "min", latency.min);
    Read(*it, "max", latency.max);
    // Keeps min <= max when only one end is given: {"max": 0.2} over the default 0.3 to 0.8
    // becomes 0.3 to 0.3.
    if (latency.max < latency.min) latency.max = latency.min;
}

// Starts from NetworkPrice's own defaults, not from a row of the default table, so an entry
// without a weight gets 1.0.
NetworkPrice ReadPrice(const nlohmann::ordered_json& json) {
    NetworkPrice price;
    Read(json, "name", price.name);
    Read(json, "weight", price.weight);
    Read(json, "banner", price.banner);
    Read(json, "interstitial", price.interstitial);
    Read(json, "rewarded", price.rewarded);
    Read(json, "appOpen", price.appOpen);
    return price;
}

}  // namespace

// The rows follow NetworkPrice's field order. Weights are relative: 3, 2 and 1 add up to 6, so the
// first network is due half of the picks.
std::vector<NetworkPrice> StandInAdNetworkSettings::DefaultNetworks() {
    return {{"Lanternfish Media", 3.0, 0.0006, 0.011, 0.017, 0.009},
            {"Quarry Ads", 2.0, 0.0004, 0.008, 0.013, 0.006},
            {"Orchard Exchange", 1.0, 0.0008, 0.014, 0.021, 0.011}};
}

void from_json(const nlohmann::ordered_json& json, StandInAdNetworkSettings& s) {
    Read(json, "seed", s.seed);
    Read(json, "consentFlowEnabled", s.consentFlowEnabled);
    Read(json, "termsPromptEnabled", s.termsPromptEnabled);
    ReadLatency(json, "initLatency", s.initLatency);
    ReadLatency(json, "loadLatency", s.loadLatency);
    ReadLatency(json, "bidLatency", s.bidLatency);
    Read(json, "bannerFillRate", s.bannerFillRate);
    Read(json, "interstitialFillRate", s.interstitialFillRate);
    Read(json, "rewardedFillRate", s.rewardedFillRate);
    Read(json, "appOpenFillRate", s.appOpenFillRate);
    Read(json, "bidFailureRate", s.bidFailureRate);
    Read(json, "displayFailureRate", s.displayFailureRate);
    Read(json, "rewardBeforeHiddenRate", s.rewardBeforeHiddenRate);
    Read(json, "bannerRefreshSeconds", s.bannerRefreshSeconds);
    Read(json, "interstitialCloseDelay", s.interstitialCloseDelay);
    Read(json, "appOpenCloseDelay", s.appOpenCloseDelay);
    Read(json, "rewardedDuration", s.rewardedDuration);
    Read(json, "callbackThreads", s.callbackThreads);
    Read(json, "randomCallbackThreads", s.randomCallbackThreads);
    Read(json, "answersWithinFrame", s.answersWithinFrame);
    Read(json, "appOpenCurrencyCode", s.appOpenCurrencyCode);
    Read(json, "rewardLabel", s.rewardLabel);
    Read(json, "rewardAmount", s.rewardAmount);
    if (auto it = json.find("networks"); it != json.end()) {
        std::vector<NetworkPrice> networks;
        for (const auto& entry : *it) networks.push_back(ReadPrice(entry));
        // A given list replaces the default table whole; an empty one is ignored, so there is
        // always a network to pick.
        if (!networks.empty()) s.networks = std::move(networks);
    }
    if (auto it = json.find("bidder"); it != json.end()) s.bidder = ReadPrice(*it);
    // A refresh of no time would spin; no callback thread would answer nothing.
    if (s.bannerRefreshSeconds < 1) s.bannerRefreshSeconds = 1;
    if (s.callbackThreads < 1) s.callbackThreads = 1;
    if (s.callbackThreads > 8) s.callbackThreads = 8;
}

StandInAdNetworkSettings StandInAdNetworkSettings::Load(const std::string& path) {
    StandInAdNetworkSettings settings;
    if (!engine::Resources::Resolve(path, {".json"})) return settings;
    auto json = engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        engine::Log::Warning("StandInAdNetworkSettings.Load: " + path + " is not a settings object; defaults used");
        return settings;
    }
    // Read into a second object because from_json can throw after it has set some fields;
    // `settings` still holds the plain defaults then.
    StandInAdNetworkSettings read;
    try {
        from_json(*json, read);
    } catch (const std::exception& e) {
        engine::Log::Warning("StandInAdNetworkSettings.Load: " + path + ": " + e.what() + "; defaults used");
        return settings;
    }
    return read;
}

}  // namespace platform::ads
