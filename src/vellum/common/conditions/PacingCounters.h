#pragma once
#include "vellum/common/PlatformService.h"
#include "vellum/common/TimeSpan.h"

namespace Vellum::Conditions {

/// The counters and clocks the counted and timed conditions measure. The framework's foundation
/// cannot see the user data or the ad manager, so the ad manager installs the implementation
/// that reads them (PacingSource::Install) and tests install their own.
class PacingCounters {
public:
    virtual ~PacingCounters() = default;
    /// Plays since install (a finished stage, cleared or failed).
    virtual int GetTotalGames() = 0;
    /// Plays in this run of the app.
    virtual int GetCurrentGames() = 0;
    /// Now minus the first login.
    virtual TimeSpan GetTimeSpanFromInstall() = 0;
    /// Total plays when the last interstitial of this run ended; 0 before the first.
    virtual int GetTotalGamesOnLastInterstitial() = 0;
    /// Now minus the end of the last interstitial; enormous before the first.
    virtual TimeSpan GetTimeSpanFromLastInterstitial() = 0;
    /// Now minus the last rewarded payout; enormous before the first.
    virtual TimeSpan GetTimeSpanFromLastRewardSuccess() = 0;
};

/// What the conditions read while nothing is installed: a fresh install this very moment, with
/// no play and no ad yet.
class FreshInstallCounters : public PacingCounters {
public:
    int GetTotalGames() override { return 0; }
    int GetCurrentGames() override { return 0; }
    TimeSpan GetTimeSpanFromInstall() override { return TimeSpan::Zero(); }
    int GetTotalGamesOnLastInterstitial() override { return 0; }
    TimeSpan GetTimeSpanFromLastInterstitial() override { return TimeSpan::MaxValue(); }
    TimeSpan GetTimeSpanFromLastRewardSuccess() override { return TimeSpan::MaxValue(); }
};

/// Where the conditions read their counters.
using PacingSource = PlatformService<PacingCounters, FreshInstallCounters>;

}  // namespace Vellum::Conditions
