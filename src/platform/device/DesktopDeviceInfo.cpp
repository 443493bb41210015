/*
 * Asks the kernel through uname at each operating system query, and answers the installer query
 * from the string fixed at construction.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <sys/utsname.h>

namespace platform::device {

std::string DesktopDeviceInfo::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}

std::string DesktopDeviceInfo::InstallerPackageName() { return installer; }

}  // namespace platform::device
