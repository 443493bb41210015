#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "vellum/consent/ConsentPlatform.h"

namespace platform::consent {

/// A scripted consent platform for tests: the test sets the status each step reports and answers
/// the pending update and form requests (optionally from another thread), with or without an error.
class FakeConsentPlatform : public Vellum::Consent::IConsentPlatform {
public:
    /// The status reported after an update, and after the form is answered.
    void SetStatus(Status afterUpdate, Status afterForm);
    /// Answers every request at once with success (the statuses above), as a quick SDK would.
    void SetAnswersAtOnce(bool atOnce);
    /// Answers the oldest pending update; false when none is pending.
    bool AnswerUpdate(Error error = std::nullopt, bool fromOtherThread = false);
    /// Dismisses the oldest pending form; false when none is shown.
    bool DismissForm(Error error = std::nullopt);
    int updates();
    int forms();
    int resets();

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(Error)> done) override;
    Status GetConsentStatus() override;
    void LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) override;
    void Reset() override;

private:
    std::mutex mutex;
    Status afterUpdate = Status::NotRequired, afterForm = Status::Obtained, now = Status::Unknown;
    bool atOnce = false;
    std::vector<std::function<void(Error)>> pendingUpdates, pendingForms;
    int updateCount = 0, formCount = 0, resetCount = 0;
};

}  // namespace platform::consent
