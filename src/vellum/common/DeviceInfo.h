#pragma once
#include <string>

#include "vellum/common/PlatformService.h"

namespace Vellum {

/// The facts the operating system tells about the device and the app's installation.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    /// The operating-system text versions are read from ("Android OS 13 / API-33",
    /// "Linux 6.1.0-18-amd64"); "" when unknown. Any thread.
    virtual std::string OperatingSystem() = 0;
    /// The package that installed the app; "" when unknown or installed by no store. Any thread.
    virtual std::string InstallerPackageName() = 0;
};

/// The device while no platform service is installed: every fact unknown.
class UnknownDevice : public IDeviceInfo {
public:
    std::string OperatingSystem() override;
    std::string InstallerPackageName() override;
};

/// Where the framework reads device facts.
using DeviceInfo = PlatformService<IDeviceInfo, UnknownDevice>;

}  // namespace Vellum
