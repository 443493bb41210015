/*
 * Answers platform questions from two sources: the engine tells which platform runs, and the
 * device service supplies the OS text and the installer. The version check takes its number from
 * that text with a pattern that fits Android wording alone, and turns a failure into a logged
 * false.
 */
#include "vellum/common/PlatformUtility.h"

#include <exception>
#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "vellum/common/DeviceInfo.h"

namespace Vellum {
namespace {

// Gives a bare number a minor part: "13" becomes "13.0", while "8.1.0" stays as it is.
std::string WithMinor(std::string_view text) {
    std::string s(text);
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

}  // namespace

engine::RuntimePlatform PlatformUtility::GetApplicationPlatform() { return engine::Application::platform(); }

bool PlatformUtility::IsTargetPlatform(engine::RuntimePlatform platform) {
    return GetApplicationPlatform() == platform;
}

std::string PlatformUtility::OperatingSystem() { return DeviceInfo::Current()->OperatingSystem(); }

Version PlatformUtility::GetOSVersion() {
    const std::string os = OperatingSystem();
    static const std::regex pattern("Android OS (([0-9]+)(\\.[0-9]+)*)");
    std::smatch match;
    std::optional<Version> version;
    // Group 1 is the whole dotted number, so "Android OS 8.1.0 / API-27" yields "8.1.0"; without a
    // match the version stays empty and the throw below follows.
    if (std::regex_search(os, match, pattern)) version = Version::TryParse(WithMinor(match[1].str()));
    if (!version) throw std::invalid_argument("Cannot extract OS version from string: " + os);
    return *version;
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, std::string_view versionString) {
    // Parsed before the platform is compared, so bad text is logged whatever platform was asked
    // about.
    auto version = Version::TryParse(WithMinor(versionString));
    if (!version) {
        engine::Log::Error("PlatformUtility.IsSameVersionOrHigher: \"" + std::string(versionString) +
                           "\" is not a version");
        return false;
    }
    return IsSameVersionOrHigher(platform, version);
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, std::optional<Version> version) {
    // The platform test comes first, so asking about another platform gives false without reading
    // the OS text, which could throw.
    if (!IsTargetPlatform(platform) || !version) return false;
    try {
        return GetOSVersion() >= *version;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

std::string PlatformUtility::GetInstallerPackageName() { return DeviceInfo::Current()->InstallerPackageName(); }

void PlatformUtility::ActivateNativeDebugger() {
    // The desktop build has no strict-mode watch to switch on, and it permits plain-text traffic.
    engine::Log::Info(
        "PlatformUtility.ActivateNativeDebugger: NetworkSecurityPolicy.isCleartextTrafficPermitted: True");
}

}  // namespace Vellum
