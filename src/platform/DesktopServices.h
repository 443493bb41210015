#pragma once

namespace platform {

/// The desktop's implementations of the framework's outside services (web, reachability, device,
/// locale, links, alerts), installed for as long as this object lives: the app holds one for the whole run.
class DesktopServices {
public:
    DesktopServices();
    /// Brings the stand-ins back; a download still running is cancelled and its answer given first.
    ~DesktopServices();
    /// Native alert boxes: only a windowed run has them (headless runs answer as a development
    /// host does, with each alert's debug choice).
    void EnableNativeAlerts();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;
};

}  // namespace platform
