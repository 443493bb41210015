#pragma once
// STAND-IN for ABTester (ad-pacing set-up from remote values, built later). Same operations the level
// flow uses; with fetching switched off the fetch counts as complete at once, as the real one reports.

/// Starts the remote-config fetch and tells when it has reported (stand-in: at once).
class ABTester {
public:
    static ABTester& Instance();
    void StartFetchAsync() { ++fetchStarts; }
    bool IsFetchComplete() const { return fetchComplete; }

    /// Tests hold the cover up by clearing this, then report the fetch by setting it.
    bool fetchComplete = true;
    int fetchStarts = 0;
};
