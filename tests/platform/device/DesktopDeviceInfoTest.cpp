/*
 * Checks that the device information installed for the desktop reaches the framework's platform
 * queries: the kernel's name and release as the operating system, "undefined" as the installer,
 * and an exception where a phone's version is asked for.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "platform/device/DesktopDeviceInfo.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/PlatformUtility.h"

namespace {

using platform::device::DesktopDeviceInfo;

// The kernel's own words reach the framework, where a desktop text names no phone version.
TEST(DesktopDeviceInfo, TellsTheRunningKernelAndNoInstallingStore) {
    utsname kernel{};
    ASSERT_EQ(uname(&kernel), 0);
    const std::string expected = std::string(kernel.sysname) + " " + kernel.release;

    // The installed object is shared by the whole process, so the test takes it out again at its
    // end.
    Vellum::DeviceInfo::Install(std::make_shared<DesktopDeviceInfo>());
    EXPECT_EQ(Vellum::PlatformUtility::OperatingSystem(), expected);
    EXPECT_EQ(Vellum::PlatformUtility::GetInstallerPackageName(), "undefined");
    try {
        Vellum::PlatformUtility::GetOSVersion();
        ADD_FAILURE() << "a desktop kernel text names no phone version";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot extract OS version from string: " + expected);
    }
    Vellum::DeviceInfo::Install(nullptr);
}

}  // namespace
