#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vellum/common/PlatformService.h"

// The push messaging of the analytics service, as the framework listens to it.
namespace Vellum::Analytics::Sdk {

/// The notification part of a push message.
struct PushNotificationContent {
    std::string title;
    std::string body;
    std::string androidChannelId;
};

/// One received push message.
struct PushMessage {
    std::optional<PushNotificationContent> notification;
    std::string from;
    std::string link;  ///< empty: none
    std::vector<std::pair<std::string, std::string>> data;
};

/// The analytics service's push messaging: a registration token once the device is registered,
/// then each message. Both notices come on a thread of the service's own.
class IPushMessagingSdk {
public:
    using TokenReceived = std::function<void(const std::string& token)>;
    using MessageReceived = std::function<void(const PushMessage& message)>;
    virtual ~IPushMessagingSdk() = default;
    /// Registers for messages; the token comes to tokenReceived once the service has one (a
    /// secret of the installation: never logged). Returns the id for Unsubscribe (never 0).
    virtual int Subscribe(TokenReceived tokenReceived, MessageReceived messageReceived) = 0;
    /// Stops both notices of that subscription; once it returns, neither runs any more.
    virtual void Unsubscribe(int subscription) = 0;
};

/// No push messaging: nothing ever arrives.
class NoPushMessagingSdk : public IPushMessagingSdk {
public:
    int Subscribe(TokenReceived, MessageReceived) override { return 0; }
    void Unsubscribe(int) override {}
};

using PushMessagingSdk = PlatformService<IPushMessagingSdk, NoPushMessagingSdk>;

}  // namespace Vellum::Analytics::Sdk
