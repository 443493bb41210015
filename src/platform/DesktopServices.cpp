#include "platform/DesktopServices.h"

#include <memory>

#include "platform/device/DesktopDeviceInfo.h"
#include "platform/locale/DesktopLocale.h"
#include "platform/net/DesktopNetworkReachability.h"
#include "platform/net/DesktopWebText.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextService.h"

namespace platform {

DesktopServices::DesktopServices() {
    Vellum::WebTextService::Install(std::make_shared<net::DesktopWebText>());
    Vellum::NetworkReachability::Install(std::make_shared<net::DesktopNetworkReachability>());
    Vellum::DeviceInfo::Install(std::make_shared<device::DesktopDeviceInfo>());
    Vellum::LocaleInfo::Install(std::make_shared<locale::DesktopLocale>());
}

DesktopServices::~DesktopServices() {
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::LocaleInfo::Install(nullptr);
}

}  // namespace platform
