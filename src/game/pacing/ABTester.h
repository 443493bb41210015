#pragma once
#include <string_view>

/// Waits for the remote-config fetch, then sets the interstitial pacing and the app-open style of
/// the ad manager from remote values (with built-in defaults). One per process; the level flow keeps
/// its loading cover up until IsFetchComplete.
class ABTester {
public:
    static constexpr std::string_view key_AdIntervalSec = "ad_interval_sec";
    static constexpr std::string_view key_AppOpenAdsStyle = "app_open_ads_style";

    /// Created on first use; fetching is off (isDummy) where the device's region is "CN".
    static ABTester& Instance();

    /// Registers for the fetch's outcome (answered at once when it is known); with fetching off
    /// the fetch counts as complete at once. Called on every scene start.
    void StartFetchAsync();
    /// The fetch has reported (success or failure), or fetching is off.
    bool IsFetchComplete() const { return isFetchComplete; }
    /// Minimum seconds since the last interstitial: the remote "ad_interval_sec", default 10.
    int AdIntervalSec() const;
    /// Hands the interstitial condition and the app-open style to the ad manager.
    void SetConditionToShow();

    bool isDummy = false;

private:
    void OnFetched(bool success);

    bool isFetchComplete = false;
};
