/*
 * Hands events to the ad mediation SDK, holding them in an in-memory queue until that SDK has
 * started. The SendEventOf methods build a name and string parameters and go through TrackEvent,
 * which subscribes to the SDK's start on first use, then sends at once or queues. The queue is
 * emptied by the start callback, by Initialize or by a later TrackEvent that finds the SDK ready.
 * They share one State behind a mutex, which is released before an event is given to the SDK.
 */
#include "vellum/analytics/services/ApplovinEventManager.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/storages/LocalPrefs.h"

namespace Vellum::Analytics {

namespace {
constexpr const char* TutorialCompleteSentFlag = "ApplovinEventManager_TutorialCompleteSent";

// The wrapper's static state; the SDK's start may be reported from any thread.
struct State {
    // Guards the queue and the flags below. It is not recursive, so code holding it must not call
    // TrackEvent, SendPending or PendingCount.
    std::mutex mutex;
    std::deque<std::pair<std::string, ApplovinEventManager::Parameters>> pendingEvents;
    bool callbacksRegistered = false;
    bool isReady = false;
    bool isSentAppOpen = false;
};

std::shared_ptr<State>& TheState() {
    static std::shared_ptr<State> state = [] {
        static const engine::ProcessReset reset("ApplovinEventManager", [] { ApplovinEventManager::ResetForTesting(); });
        return std::make_shared<State>();
    }();
    return state;
}

// Sends the queue when the SDK is ready; outside the lock, in order.
void SendPending(const std::shared_ptr<State>& state) {
    std::deque<std::pair<std::string, ApplovinEventManager::Parameters>> ready;
    {
        std::lock_guard lock(state->mutex);
        if (!state->isReady) return;
        // Swapping empties the shared queue in one step, so two threads arriving together cannot
        // send the same event twice; the second finds nothing.
        ready.swap(state->pendingEvents);
    }
    auto sdk = Sdk::MediationEventSdk::Current();
    for (auto& [name, parameters] : ready) sdk->TrackEvent(name, parameters);
}

void RegisterCallbacks() {
    auto state = TheState();
    {
        std::lock_guard lock(state->mutex);
        if (state->callbacksRegistered) return;
        // Set before subscribing, so a second caller cannot subscribe again. The lock is released
        // first because the callback takes it too and would deadlock if the SDK answered at once.
        state->callbacksRegistered = true;
    }
    // Only a weak reference goes to the SDK: after a reset, a late answer finds the old state gone
    // and does nothing.
    std::weak_ptr<State> weak = state;
    Sdk::MediationEventSdk::Current()->OnInitialized([weak](bool success) {
        auto locked = weak.lock();
        if (!locked) return;
        {
            std::lock_guard lock(locked->mutex);
            // A failed start leaves the queue in place; a later call can still find the SDK
            // initialized and send it.
            locked->isReady = success;
        }
        if (success) SendPending(locked);
    });
}

// Call with the mutex held, since it may set isReady. Asking the SDK directly covers a start that
// the callback has not reported.
bool CanSendNow(State& state) {
    if (state.isReady) return true;
    if (Sdk::MediationEventSdk::Current()->IsInitialized()) state.isReady = true;
    return state.isReady;
}
}  // namespace

std::string ApplovinEventManager::ToString(ResourceType type) {
    static const char* const names[] = {"COINS", "GEMS",  "ENERGY",    "HEARTS",  "XP",
                                        "TOKENS", "KEYS", "MATERIALS", "TICKETS", "OTHER"};
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index > 9) throw std::invalid_argument("type");
    return names[index];
}

void ApplovinEventManager::Initialize() {
    RegisterCallbacks();
    auto state = TheState();
    {
        std::lock_guard lock(state->mutex);
        if (!CanSendNow(*state)) return;
    }
    SendPending(state);
}

void ApplovinEventManager::TrackEvent(const std::string& eventName, const Parameters& parameters) {
    if (eventName.empty()) {
        engine::Log::Warning("ApplovinEventManager.TrackEvent: eventName is null or empty.");
        return;
    }
    RegisterCallbacks();
    auto state = TheState();
    bool sendNow = false;
    bool ready = false;
    {
        std::lock_guard lock(state->mutex);
        // Behind what already waits, so the order holds while the queue is being sent.
        sendNow = CanSendNow(*state) && state->pendingEvents.empty();
        // With A still waiting and the SDK ready, B is queued behind A and SendPending then
        // delivers A, B.
        if (!sendNow) state->pendingEvents.emplace_back(eventName, parameters);
        ready = state->isReady;
    }
    if (sendNow) Sdk::MediationEventSdk::Current()->TrackEvent(eventName, Parameters(parameters));
    else if (ready) SendPending(state);
}

void ApplovinEventManager::SendEventOfRewardedAdOpportunity() { TrackEvent("rewarded_ad_opportunity", {}); }
void ApplovinEventManager::SendEventOfAdView() { TrackEvent("ad_view", {}); }
void ApplovinEventManager::SendEventOfAdClicked() { TrackEvent("ad_clicked", {}); }

void ApplovinEventManager::SendEventOfAppOpen() {
    auto state = TheState();
    {
        std::lock_guard lock(state->mutex);
        if (state->isSentAppOpen) return;
        // Marked before tracking, so of two threads only one goes on; a queued event counts as
        // sent.
        state->isSentAppOpen = true;
    }
    TrackEvent("app_open", {});
}

void ApplovinEventManager::SendEventOfLevelStart(int level) { TrackEvent("level_start", {{"value", std::to_string(level)}}); }
void ApplovinEventManager::SendEventOfLevelCompleted(int level) {
    TrackEvent("level_complete", {{"value", std::to_string(level)}});
}
void ApplovinEventManager::SendEventOfVirtualResourceTransaction(ResourceType type, int amount) {
    TrackEvent("virtual_resource_transaction", {{"value", std::to_string(amount)}, {"resource_type", ToString(type)}});
}
void ApplovinEventManager::SendEventOfVirtualResourceTransaction(int amount) {
    TrackEvent("virtual_resource_transaction", {{"value", std::to_string(amount)}});
}

void ApplovinEventManager::SendEventOfTutorialComplete() {
    if (IOUtility::LocalPrefs::LoadEncryptedBool(TutorialCompleteSentFlag, false)) return;
    TrackEvent("tutorial_complete", {});
    // Saved after TrackEvent, so an exception there leaves the flag unset and the next call tries
    // again.
    IOUtility::LocalPrefs::SaveEncryptedBool(TutorialCompleteSentFlag, true);
}

void ApplovinEventManager::SendEventOfEnergyDepleted() { TrackEvent("energy_depleted", {}); }
void ApplovinEventManager::SendEventOfUseProp() { TrackEvent("use_prop", {}); }
void ApplovinEventManager::SendEventOfGameShopEnter() { TrackEvent("game_shop_enter", {}); }

std::size_t ApplovinEventManager::PendingCount() {
    auto state = TheState();
    std::lock_guard lock(state->mutex);
    return state->pendingEvents.size();
}

// The fresh state has no subscription yet, so the next Initialize or TrackEvent subscribes to the
// SDK anew.
void ApplovinEventManager::ResetForTesting() { TheState() = std::make_shared<State>(); }

}  // namespace Vellum::Analytics
