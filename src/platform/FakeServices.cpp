#include "platform/FakeServices.h"

#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextService.h"

namespace platform {

FakeServices::FakeServices() {
    Vellum::WebTextService::Install(web_);
    Vellum::NetworkReachability::Install(reachability_);
    Vellum::DeviceInfo::Install(device_);
    Vellum::LocaleInfo::Install(locale_);
}

FakeServices::~FakeServices() {
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::LocaleInfo::Install(nullptr);
}

}  // namespace platform
