#include "vellum/common/PlatformUtility.h"

#include <sys/utsname.h>

#include <exception>
#include <mutex>
#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Vellum {
namespace {

std::mutex overridesMutex;
std::optional<std::string> operatingSystemOverride;
std::string installerPackageName;

std::string WithMinor(std::string_view text) {
    std::string s(text);
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

}  // namespace

engine::RuntimePlatform PlatformUtility::GetApplicationPlatform() { return engine::Application::platform(); }

bool PlatformUtility::IsTargetPlatform(engine::RuntimePlatform platform) { return GetApplicationPlatform() == platform; }

std::string PlatformUtility::OperatingSystem() {
    {
        std::lock_guard lock(overridesMutex);
        if (operatingSystemOverride) return *operatingSystemOverride;
    }
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}

void PlatformUtility::SetOperatingSystem(std::optional<std::string> text) {
    std::lock_guard lock(overridesMutex);
    operatingSystemOverride = std::move(text);
}

Version PlatformUtility::GetOSVersion() {
    const std::string os = OperatingSystem();
    static const std::regex pattern("Android OS (([0-9]+)(\\.[0-9]+)*)");
    std::smatch match;
    std::optional<Version> version;
    if (std::regex_search(os, match, pattern)) version = Version::TryParse(WithMinor(match[1].str()));
    if (!version) throw std::invalid_argument("Cannot extract OS version from string: " + os);
    return *version;
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, std::string_view versionString) {
    auto version = Version::TryParse(WithMinor(versionString));
    if (!version) {
        engine::Log::Error("PlatformUtility.IsSameVersionOrHigher: \"" + std::string(versionString) +
                           "\" is not a version");
        return false;
    }
    return IsSameVersionOrHigher(platform, version);
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, std::optional<Version> version) {
    if (!IsTargetPlatform(platform) || !version) return false;
    try {
        return GetOSVersion() >= *version;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

std::string PlatformUtility::GetInstallerPackageName() {
    std::lock_guard lock(overridesMutex);
    return installerPackageName;
}

void PlatformUtility::SetInstallerPackageName(std::string name) {
    std::lock_guard lock(overridesMutex);
    installerPackageName = std::move(name);
}

void PlatformUtility::ActivateNativeDebugger() {
    // The desktop build has no strict-mode watch to switch on, and it permits plain-text traffic.
    engine::Log::Info("PlatformUtility.ActivateNativeDebugger: NetworkSecurityPolicy.isCleartextTrafficPermitted: True");
}

}  // namespace Vellum
