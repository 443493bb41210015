#pragma once
#include <memory>
#include <string>

#include "platform/remote_config/DesktopRemoteConfig.h"
#include "vellum/analytics/sdk/SdkValues.h"

namespace platform {

namespace analytics {
class DesktopAnalyticsServices;
}
namespace ads {
class StandInAds;
}

/// The desktop's implementations of the framework's outside services (web, reachability, device,
/// locale, links, alerts, vibration, remote config, in release runs the stand-in ad network so that
/// ads show without the internet, and with a data folder the analytics services and the local
/// notifications), installed for as long as this object lives: the app holds one for the whole run.
class DesktopServices {
public:
    /// What the app knows at start that the services need.
    struct Def {
        /// The data folder the analytics services record into, the advertising identifier and the
        /// notification schedule are kept in; empty: none of them is installed.
        std::string dataFolder;
        /// The collector the recorded lines are uploaded to (http or https); empty: none.
        std::string collectorUrl;
        /// The region the locale reports instead of the POSIX variables' (`--region`); empty: theirs.
        std::string region;
        /// The package that installed the app, as the device reports it; "undefined" when no store
        /// installed it, as the framework's first-run check expects (it then reports nothing).
        std::string installer = "undefined";
        /// The attribution the attribution service learns (organic unless named).
        Vellum::Analytics::Sdk::Attribution attribution{"Organic", "", std::nullopt, ""};
        /// A development run (--dev): only the services such a build reports to are installed, and
        /// no ad network (such a build shows the framework's dummy ads).
        bool developmentBuild = false;
        /// The ad network's settings asset (a harsher one for soaks: Settings/StandInAdNetworkHarsh).
        std::string adNetworkSettings = "Settings/StandInAdNetwork";
    };
    DesktopServices();
    explicit DesktopServices(const Def& def);
    /// Brings the framework's fallbacks back; a download still running is cancelled and its answer
    /// given first;
    /// every analytics line recorded is written.
    ~DesktopServices();
    /// Native alert boxes: only a windowed run has them (headless runs answer as a development
    /// host does, with each alert's debug choice).
    void EnableNativeAlerts();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// Installs the remote-config service; apart from the others, since it needs the data folder,
    /// which is known only once the command line has been read.
    void InstallRemoteConfig(remote_config::DesktopRemoteConfig::Settings settings);

private:
    std::unique_ptr<analytics::DesktopAnalyticsServices> analytics_;
    std::unique_ptr<ads::StandInAds> ads_;
};

}  // namespace platform
