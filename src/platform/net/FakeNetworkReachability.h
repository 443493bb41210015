#pragma once
#include <atomic>

#include "vellum/common/NetworkReachability.h"

namespace platform::net {

/// A scripted reachability for tests: answers what the test last set (reachable at first).
class FakeNetworkReachability : public Vellum::INetworkReachability {
public:
    void SetReachable(bool value);
    bool IsInternetReachable() override;

private:
    std::atomic<bool> reachable{true};
};

}  // namespace platform::net
