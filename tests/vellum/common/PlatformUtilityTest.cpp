#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/common/Version.h"

namespace {

using engine::RuntimePlatform;
using Vellum::PlatformUtility;
using Vellum::Version;

class PlatformUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::Application::platform(); }
    void TearDown() override {
        PlatformUtility::SetOperatingSystem(std::nullopt);
        engine::Application::SetPlatform(previous);
    }
    RuntimePlatform previous = RuntimePlatform::Android;
};

TEST_F(PlatformUtilityTest, OsVersionComesFromTheOperatingSystemText) {
    struct Case {
        const char* os;
        const char* version;
    };
    const std::vector<Case> cases = {
        {"Android OS 13 / API-33 (TQ3A.230805.001/10316531)", "13.0"},
        {"Android OS 11.0.1 / API-30", "11.0.1"},
        {"Android OS 8.1.0 / API-27", "8.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        PlatformUtility::SetOperatingSystem(c.os);
        EXPECT_EQ(PlatformUtility::GetOSVersion(), Version::Parse(c.version));
    }
    PlatformUtility::SetOperatingSystem("Linux 6.1.0-18-amd64");
    try {
        PlatformUtility::GetOSVersion();
        FAIL() << "no version in the text";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Cannot extract OS version from string: Linux 6.1.0-18-amd64");
    }
}

TEST_F(PlatformUtilityTest, IsSameVersionOrHigher) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    PlatformUtility::SetOperatingSystem("Android OS 13 / API-33");
    struct Case {
        RuntimePlatform platform;
        const char* version;
        bool expected;
    };
    const std::vector<Case> cases = {
        {RuntimePlatform::Android, "12", true},     {RuntimePlatform::Android, "13", true},
        {RuntimePlatform::Android, "13.0.1", false}, {RuntimePlatform::Android, "14", false},
        {RuntimePlatform::IPhonePlayer, "1", false}, {RuntimePlatform::Android, "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(PlatformUtility::IsSameVersionOrHigher(c.platform, c.version), c.expected);
    }
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::Android, std::optional<Version>{}));

    engine::LogCapture log{engine::LogLevel::Debug};
    PlatformUtility::SetOperatingSystem("Android");
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::Android, "1"));
    EXPECT_TRUE(log.Contains("Cannot extract OS version from string: Android"));
}

TEST(VersionTest, AbsentPartsOrderFirst) {
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_LT(Version::Parse("1.2.9"), Version::Parse("1.10"));
    EXPECT_EQ(Version::Parse("1.2.3.4").ToString(), "1.2.3.4");
    for (const char* bad : {"1", "1.", "1..2", "a.b", "1.2.3.4.5", "-1.2", ""}) EXPECT_FALSE(Version::TryParse(bad)) << bad;
}

}  // namespace
