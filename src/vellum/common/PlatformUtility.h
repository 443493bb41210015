#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "vellum/common/Version.h"

namespace Vellum {

/// Questions about the platform the app runs on: which one, its OS version, who installed the app.
class PlatformUtility {
public:
    static engine::RuntimePlatform GetApplicationPlatform();
    static bool IsTargetPlatform(engine::RuntimePlatform platform);

    /// The version in the OS text ("Android OS 13 / API-33" gives 13.0); std::invalid_argument
    /// "Cannot extract OS version from string: ..." when it names none.
    static Version GetOSVersion();
    /// Whether the app runs on `platform` at `versionString` (".0" added to a bare number) or
    /// later; a problem on the way is logged and reads as false.
    static bool IsSameVersionOrHigher(engine::RuntimePlatform platform, std::string_view versionString);
    static bool IsSameVersionOrHigher(engine::RuntimePlatform platform, std::optional<Version> version);

    /// The package that installed the app, as the device service tells; "" when unknown (desktop
    /// builds are installed by no store).
    static std::string GetInstallerPackageName();

    /// Platform diagnostics of network use on the main thread (the demo build's start-up).
    static void ActivateNativeDebugger();

    /// The operating-system text the version is read from, as the device service tells ("" when
    /// none is installed).
    static std::string OperatingSystem();
};

}  // namespace Vellum
