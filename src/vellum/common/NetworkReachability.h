#pragma once
#include "vellum/common/PlatformService.h"

namespace Vellum {

/// Answers whether the internet looks reachable (the platform's reachability query).
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    /// False only when the platform is sure it is not. Any thread.
    virtual bool IsInternetReachable() = 0;
};

/// The reachability while no platform query is installed: never reachable, as nothing can download.
class NoNetworkReachability : public INetworkReachability {
public:
    bool IsInternetReachable() override;
};

/// Where the framework asks whether it is online.
using NetworkReachability = PlatformService<INetworkReachability, NoNetworkReachability>;

}  // namespace Vellum
