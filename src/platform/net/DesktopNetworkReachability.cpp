/*
 * Takes a snapshot of the system's interfaces at each query, applies the rule to it and frees it;
 * no packet is sent, so a yes does not prove that a server answers.
 */
#include "platform/net/DesktopNetworkReachability.h"

#include <net/if.h>
#include <sys/socket.h>

namespace platform::net {

bool DesktopNetworkReachability::IsInternetReachable() {
    ifaddrs* list = nullptr;
    // Unable to ask is not a "no": the caller should try the network.
    if (getifaddrs(&list) != 0) return true;
    const bool reachable = AnyInterfaceOnline(list);
    freeifaddrs(list);
    return reachable;
}

bool DesktopNetworkReachability::AnyInterfaceOnline(const ifaddrs* interfaces) {
    for (const ifaddrs* a = interfaces; a; a = a->ifa_next) {
        // getifaddrs lists interfaces without an address with a null ifa_addr, so this check must
        // come before the family is read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK))
            return true;
    }
    return false;
}

}  // namespace platform::net
