#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/analytics/ServiceThread.h"
#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/PushMessagingSdk.h"

namespace platform::analytics {

/// The desktop's push messaging of the analytics service: registering (the first subscription,
/// made once the analytics service is usable) makes up the installation's registration token,
/// and every subscriber gets it on the service's thread; nothing arrives from outside, but a test
/// (or a tool) can deliver a message. The token is never logged nor recorded.
class DesktopPushMessaging : public Vellum::Analytics::Sdk::IPushMessagingSdk {
public:
    /// random: where the token comes from; empty: SystemRandom().
    explicit DesktopPushMessaging(RandomSource random = {});
    /// Drops notices not yet delivered.
    ~DesktopPushMessaging() override = default;

    int Subscribe(TokenReceived tokenReceived, MessageReceived messageReceived) override;
    /// Waits for a notice being delivered to this subscription right now.
    void Unsubscribe(int subscription) override;
    /// Hands message to every subscriber on the service's thread, as one from the server would.
    void Deliver(Vellum::Analytics::Sdk::PushMessage message);

private:
    struct Subscriber {
        TokenReceived tokenReceived;
        MessageReceived messageReceived;
    };

    RandomSource random;
    // Held while notices run, so an Unsubscribe that returned is never followed by one.
    std::mutex mutex;
    std::map<int, Subscriber> subscribers;  // guarded by mutex
    int lastId = 0;                         // guarded by mutex
    std::string token;                      // guarded by mutex; a secret
    ServiceThread thread;                   // last: stopped first, before what its work touches goes
};

}  // namespace platform::analytics
