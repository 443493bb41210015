#pragma once
#include <ifaddrs.h>

#include "vellum/common/NetworkReachability.h"

namespace platform::net {

/// The desktop's reachability: reachable when some network interface other than loopback is up,
/// running and has an IPv4 or IPv6 address.
class DesktopNetworkReachability : public Vellum::INetworkReachability {
public:
    bool IsInternetReachable() override;

    /// The rule applied to a list of interfaces as getifaddrs gives it (null: no interfaces).
    static bool AnyInterfaceOnline(const ifaddrs* interfaces);
};

}  // namespace platform::net
