#include "platform/DesktopServices.h"

#include <memory>
#include <utility>

#include "platform/ads/StandInAds.h"
#include "platform/analytics/DesktopAnalyticsServices.h"
#include "platform/alerts/DesktopAlerts.h"
#include "platform/consent/StandInConsentPlatform.h"
#include "platform/device/DesktopAdvertisingIdentifier.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "platform/locale/DesktopLocale.h"
#include "platform/net/DesktopNetworkReachability.h"
#include "platform/net/DesktopWebText.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/url/DesktopUrlOpener.h"
#include "platform/vibration/DesktopVibratorService.h"
#include "vellum/common/AdvertisingIdentifier.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/UrlOpener.h"
#include "vellum/common/WebTextService.h"
#include "vellum/remote_config/RemoteConfigService.h"
#include "vellum/consent/ConsentPlatform.h"
#include "vellum/notification/LocalNotificationService.h"
#include "vellum/ui/NativeAlerts.h"
#include "vellum/vibration/VibratorService.h"

namespace platform {

// A named default rather than a temporary: GCC's optimiser otherwise warns that the temporary's
// attribution strings may be destroyed uninitialised (they are not).
DesktopServices::DesktopServices() : DesktopServices([] {
    Def def;
    return def;
}()) {}

DesktopServices::DesktopServices(Def def) {
    Vellum::WebTextService::Install(std::make_shared<net::DesktopWebText>());
    Vellum::NetworkReachability::Install(std::make_shared<net::DesktopNetworkReachability>());
    Vellum::DeviceInfo::Install(std::make_shared<device::DesktopDeviceInfo>(def.installer));
    Vellum::LocaleInfo::Install(std::make_shared<locale::DesktopLocale>(def.region));
    Vellum::UrlOpener::Install(std::make_shared<url::DesktopUrlOpener>());
    auto consentPlatform = std::make_shared<consent::StandInConsentPlatform>();
    Vellum::Consent::ConsentPlatform::Install(consentPlatform);
    Vellum::Vibration::VibratorService::Install(std::make_shared<vibration::DesktopVibratorService>());
    if (!def.developmentBuild)
        ads_ = std::make_unique<ads::StandInAds>(ads::StandInAdNetworkSettings::Load(def.adNetworkSettings),
                                                 ads::ConsentFlowOf(consentPlatform));
    if (!def.dataFolder.empty()) {
        Vellum::AdvertisingIdentifier::Install(std::make_shared<device::DesktopAdvertisingIdentifier>(def.dataFolder));
        analytics_ = std::make_unique<analytics::DesktopAnalyticsServices>(
            analytics::DesktopAnalyticsServices::Def{def.dataFolder, def.collectorUrl, def.attribution, {}, def.developmentBuild});
        notifications::DesktopNotifications::Def notifications;
        notifications.dataFolder = def.dataFolder;
        Vellum::Notification::LocalNotificationService::Install(
            std::make_shared<notifications::DesktopNotifications>(std::move(notifications)));
    }
}

void DesktopServices::InstallRemoteConfig(remote_config::DesktopRemoteConfig::Settings settings) {
    Vellum::RemoteConfig::RemoteConfigService::Install(
        std::make_shared<remote_config::DesktopRemoteConfig>(std::move(settings)));
}

void DesktopServices::EnableNativeAlerts() { Vellum::UI::NativeAlerts::Install(std::make_shared<alerts::DesktopAlerts>()); }

DesktopServices::~DesktopServices() {
    // The ad network first: its answers still due ask the reachability and the locale.
    ads_.reset();
    // The analytics services first: their last lines may still ask the device or the locale.
    analytics_.reset();
    // Then a remote fetch still running: it answers into the framework's queues and is waited for here.
    Vellum::RemoteConfig::RemoteConfigService::Install(nullptr);
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::AdvertisingIdentifier::Install(nullptr);  // waits for its answers still running
    Vellum::LocaleInfo::Install(nullptr);
    Vellum::UrlOpener::Install(nullptr);
    Vellum::UI::NativeAlerts::Install(nullptr);
    Vellum::Consent::ConsentPlatform::Install(nullptr);
    Vellum::Notification::LocalNotificationService::Install(nullptr);  // stops its timer
    Vellum::Vibration::VibratorService::Install(nullptr);  // stops its thread and the controller's motors
}

}  // namespace platform
