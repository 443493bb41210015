#pragma once
#include "platform/remote_config/DesktopRemoteConfig.h"


namespace platform {

/// The desktop's implementations of the framework's outside services (web, reachability, device,
/// locale, remote config), installed for as long as this object lives: the app holds one for the
/// whole run.
class DesktopServices {
public:
    DesktopServices();
    /// Brings the stand-ins back; a download still running is cancelled and its answer given first.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// Installs the remote-config service; apart from the others, since it needs the data folder,
    /// which is known only once the command line has been read.
    void InstallRemoteConfig(remote_config::DesktopRemoteConfig::Settings settings);
};

}  // namespace platform
