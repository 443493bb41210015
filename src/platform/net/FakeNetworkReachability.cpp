/*
 * Keeps the scripted answer in an atomic, so it can be changed while other threads ask.
 */
#include "platform/net/FakeNetworkReachability.h"

namespace platform::net {

void FakeNetworkReachability::SetReachable(bool value) { reachable.store(value); }

bool FakeNetworkReachability::IsInternetReachable() { return reachable.load(); }

}  // namespace platform::net
