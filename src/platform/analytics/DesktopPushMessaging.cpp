/*
 * Makes up one registration token and passes it, and any delivered message, to subscribers from
 * work posted to the service thread.
 */
#include "platform/analytics/DesktopPushMessaging.h"

#include <utility>

namespace platform::analytics {

using Vellum::Analytics::Sdk::PushMessage;

DesktopPushMessaging::DesktopPushMessaging(RandomSource r) : random(r ? std::move(r) : SystemRandom()) {}

int DesktopPushMessaging::Subscribe(TokenReceived tokenReceived, MessageReceived messageReceived) {
    int id = 0;
    {
        std::lock_guard lock(mutex);
        // Registration happens once per installation run; later subscribers get the same token.
        if (token.empty()) token = RandomHex(random, 64);
        // Ids start at 1 and are not reused after Unsubscribe.
        id = ++lastId;
        subscribers[id] = {std::move(tokenReceived), std::move(messageReceived)};
    }
    thread.Post([this, id] {
        std::lock_guard lock(mutex);
        // Looked up again by id because the subscription may have ended between the post and this
        // run.
        const auto it = subscribers.find(id);
        if (it != subscribers.end() && it->second.tokenReceived) it->second.tokenReceived(token);
    });
    return id;
}

void DesktopPushMessaging::Unsubscribe(int subscription) {
    std::lock_guard lock(mutex);
    subscribers.erase(subscription);
}

void DesktopPushMessaging::Deliver(PushMessage message) {
    thread.Post([this, message = std::move(message)] {
        std::lock_guard lock(mutex);
        // Reaches whoever is subscribed when the work runs, not when Deliver was called, in
        // ascending id order.
        for (const auto& [id, subscriber] : subscribers)
            if (subscriber.messageReceived) subscriber.messageReceived(message);
    });
}

}  // namespace platform::analytics
