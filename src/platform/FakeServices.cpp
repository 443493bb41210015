/*
 * Puts one set of fakes into the framework's static service slots on construction and empties the
 * same slots on destruction. The accessors in the header reach the very objects installed here, so
 * a test can script a fake while the framework uses it.
 */
#include "platform/FakeServices.h"

#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/UrlOpener.h"
#include "vellum/common/WebTextService.h"
#include "vellum/remote_config/RemoteConfigService.h"
#include "vellum/consent/ConsentPlatform.h"
#include "vellum/ui/NativeAlerts.h"
#include "vellum/vibration/VibratorService.h"

namespace platform {

// The member initialisers have already created every fake by the time this body runs.
FakeServices::FakeServices() {
    Vellum::WebTextService::Install(web_);
    Vellum::NetworkReachability::Install(reachability_);
    Vellum::DeviceInfo::Install(device_);
    Vellum::LocaleInfo::Install(locale_);
    Vellum::RemoteConfig::RemoteConfigService::Install(remoteConfig_);
    Vellum::UI::NativeAlerts::Install(alerts_);
    Vellum::UrlOpener::Install(urls_);
    Vellum::Consent::ConsentPlatform::Install(consent_);
    Vellum::Vibration::VibratorService::Install(vibrator_);
}

// The body runs before the members are destroyed, so the slots are emptied while the fakes still
// exist. A service added to the constructor needs its matching null here.
FakeServices::~FakeServices() {
    Vellum::WebTextService::Install(nullptr);
    Vellum::NetworkReachability::Install(nullptr);
    Vellum::DeviceInfo::Install(nullptr);
    Vellum::LocaleInfo::Install(nullptr);
    Vellum::RemoteConfig::RemoteConfigService::Install(nullptr);
    Vellum::UI::NativeAlerts::Install(nullptr);
    Vellum::UrlOpener::Install(nullptr);
    Vellum::Consent::ConsentPlatform::Install(nullptr);
    Vellum::Vibration::VibratorService::Install(nullptr);
}

}  // namespace platform
