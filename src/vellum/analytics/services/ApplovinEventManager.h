#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Vellum::Analytics {

/// The ad mediation SDK's own event tracking: events given before the SDK has started wait in
/// a queue and go, in order, once it reports a successful start. Any thread may report it.
class ApplovinEventManager {
public:
    using Parameters = std::map<std::string, std::string>;

    enum class ResourceType : std::int32_t {
        Coins = 0,
        Gems = 1,
        Energy = 2,
        Hearts = 3,
        XP = 4,
        Tokens = 5,
        Keys = 6,
        Materials = 7,
        Tickets = 8,
        Other = 9
    };
    /// "COINS" ...; std::invalid_argument named "type" outside 0 ... 9.
    static std::string ToString(ResourceType type);

    /// Subscribes to the SDK's start (once) and sends what waits when it can.
    static void Initialize();
    /// An empty name is refused with a log line; otherwise sent now or queued.
    static void TrackEvent(const std::string& eventName, const Parameters& parameters);

    static void SendEventOfRewardedAdOpportunity();
    static void SendEventOfAdView();
    static void SendEventOfAdClicked();
    /// Once per process run.
    static void SendEventOfAppOpen();
    static void SendEventOfLevelStart(int level);
    static void SendEventOfLevelCompleted(int level);
    static void SendEventOfVirtualResourceTransaction(ResourceType type, int amount);
    static void SendEventOfVirtualResourceTransaction(int amount);
    /// Once per installation (the stored flag "ApplovinEventManager_TutorialCompleteSent").
    static void SendEventOfTutorialComplete();
    static void SendEventOfEnergyDepleted();
    static void SendEventOfUseProp();
    static void SendEventOfGameShopEnter();

    /// Events waiting for the SDK's start.
    static std::size_t PendingCount();
    /// Forgets the queue and the flags. Tests only (also a process reset).
    static void ResetForTesting();
};

}  // namespace Vellum::Analytics
