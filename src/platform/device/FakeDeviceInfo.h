#pragma once
#include <mutex>
#include <string>

#include "vellum/common/DeviceInfo.h"

namespace platform::device {

/// Scripted device facts for tests: answers what the test last set (all "" at first).
class FakeDeviceInfo : public Vellum::IDeviceInfo {
public:
    /// Everything the fake tells.
    struct Facts {
        std::string operatingSystem;
        std::string installerPackageName;
    };
    void Set(Facts value);

    std::string OperatingSystem() override;
    std::string InstallerPackageName() override;

private:
    std::mutex mutex;
    Facts facts;  // guarded by mutex
};

}  // namespace platform::device
