#include "platform/DesktopServices.h"

#include <memory>

#include "platform/alerts/DesktopAlerts.h"
#include "platform/consent/StandInConsentPlatform.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "platform/locale/DesktopLocale.h"
#include "platform/net/DesktopNetworkReachability.h"
#include "platform/net/DesktopWebText.h"
#include "platform/url/DesktopUrlOpener.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/UrlOpener.h"
#include "vellum/common/WebTextService.h"
#include "vellum/consent/ConsentPlatform.h"
#include "vellum/ui/NativeAlerts.h"

namespace platform {

DesktopServices::DesktopServices() {
    Vellum::WebTextService::Install(std::make_shared<net::DesktopWebText>());
    Vellum::NetworkReachability::Install(std::make_shared<net::DesktopNetworkReachability>());
    Vellum::DeviceInfo::Install(std::make_shared<device::DesktopDeviceInfo>());
    Vellum::LocaleInfo::Install(std::make_shared<locale::DesktopLocale>());
    Vellum::UrlOpener::Install(std::make_shared<url::DesktopUrlOpener>());
    Vellum::Consent::ConsentPlatform::Install(std::make_shared<consent::StandInConsentPlatform>());
}

void DesktopServices::EnableNativeAlerts() { Vellum::UI::NativeAlerts::Install(std::make_shared<alerts::DesktopAlerts>()); }

DesktopServices::~DesktopServices() {
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::LocaleInfo::Install(nullptr);
    Vellum::UrlOpener::Install(nullptr);
    Vellum::UI::NativeAlerts::Install(nullptr);
    Vellum::Consent::ConsentPlatform::Install(nullptr);
}

}  // namespace platform
