/*
 * Holds one set of facts behind a mutex: Set replaces the set as a whole, and each query copies
 * its string out under the lock.
 */
#include "platform/device/FakeDeviceInfo.h"

#include <utility>

namespace platform::device {

void FakeDeviceInfo::Set(Facts value) {
    std::lock_guard lock(mutex);
    facts = std::move(value);
}

std::string FakeDeviceInfo::OperatingSystem() {
    std::lock_guard lock(mutex);
    return facts.operatingSystem;
}

std::string FakeDeviceInfo::InstallerPackageName() {
    std::lock_guard lock(mutex);
    return facts.installerPackageName;
}

}  // namespace platform::device
