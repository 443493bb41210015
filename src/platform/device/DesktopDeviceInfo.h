#pragma once
#include <string>

#include "vellum/common/DeviceInfo.h"

namespace platform::device {

/// The desktop's device facts: the running kernel as the operating system, and no installing store.
class DesktopDeviceInfo : public Vellum::IDeviceInfo {
public:
    /// The kernel's name and release ("Linux 6.1.0-18-amd64"); "" when the kernel does not say.
    std::string OperatingSystem() override;
    /// Always "": a desktop build is installed by no store.
    std::string InstallerPackageName() override;
};

}  // namespace platform::device
