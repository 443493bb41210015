/*
 * Checks how the version is read from the operating system's text, how it is compared with a
 * wanted version, and how Version itself parses and orders. The fixture puts a fake device service
 * in place, and tests feed it the text that PlatformUtility then reads. The running platform is
 * process-wide state, so the fixture saves it before each test and puts it back afterwards. Asking
 * for the version throws when the text holds none, while the comparison turns the same failure
 * into a logged "no".
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "platform/FakeServices.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/common/Version.h"

namespace {

using engine::RuntimePlatform;
using Vellum::PlatformUtility;
using Vellum::Version;

class PlatformUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::Application::platform(); }
    void TearDown() override { engine::Application::SetPlatform(previous); }
    // Sets only the operating system's text and leaves the installer package empty.
    void SetOperatingSystem(std::string text) { fakes.device().Set({std::move(text), ""}); }

    RuntimePlatform previous = RuntimePlatform::Android;
    platform::FakeServices fakes;
};

TEST_F(PlatformUtilityTest, OsVersionComesFromTheOperatingSystemText) {
    struct Case {
        const char* os;
        const char* version;
    };
    // The number after "Android OS" counts; the API level and the build text behind it do not. A
    // lone "13" is filled up to 13.0, while 11.0.1 keeps its three parts.
    const std::vector<Case> cases = {
        {"Android OS 13 / API-33 (TQ3A.230805.001/10316531)", "13.0"},
        {"Android OS 11.0.1 / API-30", "11.0.1"},
        {"Android OS 8.1.0 / API-27", "8.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        SetOperatingSystem(c.os);
        EXPECT_EQ(PlatformUtility::GetOSVersion(), Version::Parse(c.version));
    }
    // This text does contain 6.1.0, so a number somewhere in it is not enough: it has to stand in
    // the expected form.
    SetOperatingSystem("Linux 6.1.0-18-amd64");
    try {
        PlatformUtility::GetOSVersion();
        FAIL() << "no version in the text";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Cannot extract OS version from string: Linux 6.1.0-18-amd64");
    }
}

TEST_F(PlatformUtilityTest, IsSameVersionOrHigher) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    SetOperatingSystem("Android OS 13 / API-33");
    struct Case {
        RuntimePlatform platform;
        const char* version;
        bool expected;
    };
    // The device reports 13.0. "13" is met exactly, but "13.0.1" is not, because a version without
    // a third part orders below one that has it. The IPhonePlayer row fails on the platform even
    // though 1 is low, and "x" gives false instead of an exception.
    const std::vector<Case> cases = {
        {RuntimePlatform::Android, "12", true},      {RuntimePlatform::Android, "13", true},
        {RuntimePlatform::Android, "13.0.1", false}, {RuntimePlatform::Android, "14", false},
        {RuntimePlatform::IPhonePlayer, "1", false}, {RuntimePlatform::Android, "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(PlatformUtility::IsSameVersionOrHigher(c.platform, c.version), c.expected);
    }
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::Android, std::optional<Version>{}));

    engine::LogCapture log{engine::LogLevel::Debug};
    // No number at all: the message that GetOSVersion throws with ends up in the log, and the
    // caller just gets false.
    SetOperatingSystem("Android");
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::Android, "1"));
    EXPECT_TRUE(log.Contains("Cannot extract OS version from string: Android"));
}

TEST_F(PlatformUtilityTest, InstallerPackageComesFromTheDevice) {
    fakes.device().Set({"Android OS 13 / API-33", "com.android.vending"});
    EXPECT_EQ(PlatformUtility::GetInstallerPackageName(), "com.android.vending");
}

// Without a device service nothing about the OS is known: no version, no store, and the
// version questions answer no rather than fail.
TEST(PlatformUtilityWithoutADevice, KnowsNoOperatingSystem) {
    EXPECT_EQ(PlatformUtility::OperatingSystem(), "");
    EXPECT_EQ(PlatformUtility::GetInstallerPackageName(), "");
    EXPECT_THROW(PlatformUtility::GetOSVersion(), std::invalid_argument);
    engine::LogCapture log{engine::LogLevel::Debug};
    // Asks about the platform that is running, so a platform mismatch cannot be the reason for the
    // answer.
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(engine::Application::platform(), "1"));
}

TEST(VersionTest, AbsentPartsOrderFirst) {
    // A missing part is lower than a zero, so 1.2 and 1.2.0 are not equal. Parts compare as
    // numbers: 1.2.9 is below 1.10 because 2 is less than 10.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_LT(Version::Parse("1.2.9"), Version::Parse("1.10"));
    EXPECT_EQ(Version::Parse("1.2.3.4").ToString(), "1.2.3.4");
    // Two to four parts are accepted, each a number that is not negative; one part is too few and
    // five are too many.
    for (const char* bad : {"1", "1.", "1..2", "a.b", "1.2.3.4.5", "-1.2", ""})
        EXPECT_FALSE(Version::TryParse(bad)) << bad;
}

}  // namespace
