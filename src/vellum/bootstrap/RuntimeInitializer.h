#pragma once

namespace Vellum {

/// Brings the framework up once per process, before the first scene loads: culture, user data,
/// attribution events, consent (then ads, analytics and the version check), notifications, cross
/// promotion, and the day's login.
class RuntimeInitializer {
public:
    /// The start-up sequence; the app calls it before loading its first scene. Later calls in
    /// the same process do nothing.
    static void InitializeBeforeSceneLoad();
    /// Whether this start is the first of a new calendar day (the login's answer).
    static bool IsNewLogin() { return isNewLogin; }

    /// Lets the sequence run again in this process. Tests only.
    static void ResetForTesting();

private:
    static void RunSequence();
    static void OnConsentDone();
    static void StartRemoteConfigFetch();
    static inline bool isNewLogin = false;
    static inline bool hasRun = false;
};

}  // namespace Vellum
