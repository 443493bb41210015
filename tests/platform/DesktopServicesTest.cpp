#include <string>

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "platform/DesktopServices.h"
#include "platform/net/DesktopNetworkReachability.h"
#include "platform/net/DesktopWebText.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextService.h"

namespace {

// What the app holds for its run: every service the desktop has, and the stand-ins once it goes.
TEST(DesktopServices, InstallEveryDesktopServiceForTheirLifetime) {
    ASSERT_FALSE(Vellum::WebTextService::IsInstalled());
    {
        platform::DesktopServices services;
        EXPECT_NE(dynamic_cast<platform::net::DesktopWebText*>(Vellum::WebTextService::Current().get()), nullptr);
        EXPECT_NE(
            dynamic_cast<platform::net::DesktopNetworkReachability*>(Vellum::NetworkReachability::Current().get()),
            nullptr);
        utsname kernel{};
        ASSERT_EQ(uname(&kernel), 0);
        EXPECT_EQ(Vellum::DeviceInfo::Current()->OperatingSystem().rfind(kernel.sysname, 0), 0u);
        EXPECT_TRUE(Vellum::LocaleInfo::IsInstalled());
    }
    EXPECT_FALSE(Vellum::WebTextService::IsInstalled());
    EXPECT_FALSE(Vellum::NetworkReachability::IsInstalled());
    EXPECT_FALSE(Vellum::DeviceInfo::IsInstalled());
    EXPECT_FALSE(Vellum::LocaleInfo::IsInstalled());
    EXPECT_EQ(Vellum::DeviceInfo::Current()->OperatingSystem(), "");
}

}  // namespace
