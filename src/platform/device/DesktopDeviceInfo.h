#pragma once
#include <string>
#include <utility>

#include "vellum/common/DeviceInfo.h"

namespace platform::device {

/// The desktop's device facts: the running kernel as the operating system, and no installing store
/// unless the app names one.
class DesktopDeviceInfo : public Vellum::IDeviceInfo {
public:
    /// `installer`: the installing package to report; "undefined": a desktop build is installed by
    /// no store.
    explicit DesktopDeviceInfo(std::string installer = "undefined") : installer(std::move(installer)) {}

    /// The kernel's name and release ("Linux 6.1.0-18-amd64"); "" when the kernel does not say.
    std::string OperatingSystem() override;
    /// The installer given at construction, "undefined" by default.
    std::string InstallerPackageName() override;

private:
    const std::string installer;
};

}  // namespace platform::device
