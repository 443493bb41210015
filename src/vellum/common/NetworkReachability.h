#pragma once

namespace Vellum {

/// Answers whether the internet looks reachable (the platform's reachability query).
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    /// False only when the platform is sure it is not.
    virtual bool IsInternetReachable() = 0;
};

/// Reachable when some network interface other than loopback is up, running and has an address.
class InterfaceNetworkReachability : public INetworkReachability {
public:
    bool IsInternetReachable() override;
};

}  // namespace Vellum
