/*
 * Plays a consent service by script: requests queue their callbacks, and the test answers them
 * oldest first, which moves the current status. One mutex guards the scripted statuses, the queues
 * and the counters. In the at-once mode a request is still queued first and then answered through
 * the same path as a manual answer.
 */
#include "platform/consent/FakeConsentPlatform.h"

#include <thread>

namespace platform::consent {

void FakeConsentPlatform::SetStatus(Status update, Status form) {
    std::lock_guard lock(mutex);
    afterUpdate = update;
    afterForm = form;
}

void FakeConsentPlatform::SetAnswersAtOnce(bool value) {
    std::lock_guard lock(mutex);
    atOnce = value;
}

bool FakeConsentPlatform::AnswerUpdate(Error error, bool fromOtherThread) {
    std::function<void(Error)> done;
    {
        std::lock_guard lock(mutex);
        if (pendingUpdates.empty()) return false;
        // Moved out so that it can run after the lock is released; a callback that asks for the
        // status would otherwise lock the same mutex twice on one thread.
        done = std::move(pendingUpdates.front());
        pendingUpdates.erase(pendingUpdates.begin());
        // An error keeps the previous status, so after a failed first update it is still Unknown.
        if (!error) now = afterUpdate;
    }
    // Joining at once means the callback has finished when this returns, although it ran on
    // another thread.
    if (fromOtherThread)
        std::thread([done, error] { done(error); }).join();
    else
        done(error);
    return true;
}

bool FakeConsentPlatform::DismissForm(Error error) {
    std::function<void(Error)> dismissed;
    {
        std::lock_guard lock(mutex);
        if (pendingForms.empty()) return false;
        dismissed = std::move(pendingForms.front());
        pendingForms.erase(pendingForms.begin());
        if (!error) now = afterForm;
    }
    dismissed(error);
    return true;
}

int FakeConsentPlatform::updates() {
    std::lock_guard lock(mutex);
    return updateCount;
}
int FakeConsentPlatform::forms() {
    std::lock_guard lock(mutex);
    return formCount;
}
int FakeConsentPlatform::resets() {
    std::lock_guard lock(mutex);
    return resetCount;
}

void FakeConsentPlatform::RequestConsentInfoUpdate(bool, std::function<void(Error)> done) {
    bool answerNow;
    {
        std::lock_guard lock(mutex);
        ++updateCount;
        pendingUpdates.push_back(std::move(done));
        answerNow = atOnce;
    }
    if (answerNow) AnswerUpdate();
}

FakeConsentPlatform::Status FakeConsentPlatform::GetConsentStatus() {
    std::lock_guard lock(mutex);
    return now;
}

void FakeConsentPlatform::LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) {
    bool answerNow, nothingToShow;
    {
        std::lock_guard lock(mutex);
        ++formCount;
        // Unknown also counts as nothing to show, so a form asked for before any successful update
        // is dismissed immediately, yet still counted.
        nothingToShow = now != Status::Required;
        if (!nothingToShow) pendingForms.push_back(dismissed);
        answerNow = atOnce;
    }
    // Nothing to show: dismissed at once, as the SDK does.
    if (nothingToShow) {
        if (dismissed) dismissed(std::nullopt);
        return;
    }
    if (answerNow) DismissForm();
}

void FakeConsentPlatform::Reset() {
    std::lock_guard lock(mutex);
    ++resetCount;
    // Pending requests, the scripted statuses and the counters survive a reset.
    now = Status::Unknown;
}

}  // namespace platform::consent
