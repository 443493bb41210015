#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "vellum/consent/ConsentPlatform.h"

namespace platform::consent {

/// The desktop's consent platform, behaving as the real SDK does: the information update answers
/// from a worker thread, the status follows the region (required until answered inside the GDPR
/// list, not required elsewhere), the form is drawn with the engine's UI and, when the player
/// answers, the IAB strings are written to the plain preferences.
class StandInConsentPlatform : public Vellum::Consent::IConsentPlatform {
public:
    /// Our platform's id and version in the strings it writes.
    static constexpr int CmpId = 999;
    static constexpr int CmpVersion = 1;
    /// Flags in the plain preferences besides the IAB strings.
    static constexpr const char* AnsweredKey = "ConsentPlatformStandIn.Answered";

    ~StandInConsentPlatform() override;

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(Error)> done) override;
    Status GetConsentStatus() override;
    void LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) override;
    void Reset() override;

    /// Writes what the player chose: every purpose and partner, or none. Main thread.
    static void RecordAnswer(bool consented);
    /// The update and the form in one go (what a mediation SDK with a consent flow runs at start);
    /// `done` gets the status afterwards on the main thread.
    void RunConsentFlow(std::function<void(Status)> done);

private:
    std::mutex mutex;
    std::vector<std::thread> workers;  // joined on destruction
    bool updated = false;
};

}  // namespace platform::consent
