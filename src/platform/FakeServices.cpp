#include "platform/FakeServices.h"

#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextService.h"
#include "vellum/remote_config/RemoteConfigService.h"

namespace platform {

FakeServices::FakeServices() {
    Vellum::WebTextService::Install(web_);
    Vellum::NetworkReachability::Install(reachability_);
    Vellum::DeviceInfo::Install(device_);
    Vellum::LocaleInfo::Install(locale_);
    Vellum::RemoteConfig::RemoteConfigService::Install(remoteConfig_);
}

FakeServices::~FakeServices() {
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::LocaleInfo::Install(nullptr);
    Vellum::RemoteConfig::RemoteConfigService::Install(nullptr);
}

}  // namespace platform
