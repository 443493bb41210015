/*
 * Checks which network interfaces count as a connection, using lists built by hand in the form
 * getifaddrs returns, so the result does not depend on the machine's own network. Each case is
 * turned into a linked list and passed to the check by its first entry.
 */
#include <vector>

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/net/DesktopNetworkReachability.h"

namespace {

using platform::net::DesktopNetworkReachability;

// One interface as getifaddrs lists it: its address family (0: no address) and flags.
struct Interface {
    int family;
    unsigned flags;
};

// The interfaces as a linked list the way getifaddrs hands it over, kept alive by this object.
class InterfaceList {
public:
    explicit InterfaceList(const std::vector<Interface>& interfaces)
        : addresses(interfaces.size()), entries(interfaces.size()) {
        // Both vectors have their full size before any pointer is taken, since growing them would
        // move the elements and break the links. Fields not set here stay zero.
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            addresses[i].sa_family = static_cast<sa_family_t>(interfaces[i].family);
            entries[i].ifa_addr = interfaces[i].family ? &addresses[i] : nullptr;
            entries[i].ifa_flags = interfaces[i].flags;
            entries[i].ifa_next = i + 1 < entries.size() ? &entries[i + 1] : nullptr;
        }
    }
    // An empty list is a null pointer, as in the "no interfaces" case. The pointer is valid only
    // while this object lives.
    const ifaddrs* First() const { return entries.empty() ? nullptr : &entries[0]; }

private:
    std::vector<sockaddr> addresses;
    std::vector<ifaddrs> entries;
};

TEST(DesktopNetworkReachability, OnlyAnInterfaceOtherThanLoopbackThatIsUpRunningAndAddressedCounts) {
    constexpr unsigned Live = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    // Most refused cases lack just one condition. A link-layer address does not count as an
    // address, and an entry without one is skipped and does not end the walk.
    const std::vector<Case> cases = {
        {"no interfaces", {}, false},
        {"loopback only", {{AF_INET, Live | IFF_LOOPBACK}, {AF_INET6, Live | IFF_LOOPBACK}}, false},
        {"wired IPv4", {{AF_INET, Live | IFF_LOOPBACK}, {AF_INET, Live}}, true},
        {"IPv6 only", {{AF_INET6, Live}}, true},
        {"up but not running (cable out)", {{AF_INET, IFF_UP}}, false},
        {"running but down", {{AF_INET, IFF_RUNNING}}, false},
        {"link-layer entry only", {{AF_PACKET, Live}}, false},
        {"no address, then a live one", {{0, Live}, {AF_INET, Live}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InterfaceList list(c.interfaces);
        EXPECT_EQ(DesktopNetworkReachability::AnyInterfaceOnline(list.First()), c.reachable);
    }
}

}  // namespace
