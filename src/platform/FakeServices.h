#pragma once
#include <memory>

#include "platform/analytics/FakeAnalyticsServices.h"
#include "platform/alerts/FakeAlerts.h"
#include "platform/consent/FakeConsentPlatform.h"
#include "platform/device/FakeDeviceInfo.h"
#include "platform/locale/FakeLocale.h"
#include "platform/net/FakeNetworkReachability.h"
#include "platform/net/FakeWebText.h"
#include "platform/remote_config/FakeRemoteConfig.h"
#include "platform/url/FakeUrlOpener.h"
#include "platform/vibration/FakeVibratorService.h"

namespace platform {

/// Fresh scripted fakes of the framework's outside services, installed for as long as this object
/// lives (a test's fixture holds one); the framework's fallbacks come back after. The analytics services record
/// into memory and start only when the test opens their gates.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    net::FakeWebText& web() { return *web_; }
    net::FakeNetworkReachability& reachability() { return *reachability_; }
    device::FakeDeviceInfo& device() { return *device_; }
    locale::FakeLocale& locale() { return *locale_; }
    remote_config::FakeRemoteConfig& remoteConfig() { return *remoteConfig_; }
    analytics::FakeAnalyticsServices& analytics() { return analytics_; }
    alerts::FakeAlerts& alerts() { return *alerts_; }
    url::FakeUrlOpener& urls() { return *urls_; }
    consent::FakeConsentPlatform& consentPlatform() { return *consent_; }
    /// A device at API level 34 with a vibrator.
    vibration::FakeVibratorService& vibrator() { return *vibrator_; }

private:
    std::shared_ptr<net::FakeWebText> web_ = std::make_shared<net::FakeWebText>();
    std::shared_ptr<net::FakeNetworkReachability> reachability_ = std::make_shared<net::FakeNetworkReachability>();
    std::shared_ptr<device::FakeDeviceInfo> device_ = std::make_shared<device::FakeDeviceInfo>();
    std::shared_ptr<locale::FakeLocale> locale_ = std::make_shared<locale::FakeLocale>();
    std::shared_ptr<remote_config::FakeRemoteConfig> remoteConfig_ = std::make_shared<remote_config::FakeRemoteConfig>();
    analytics::FakeAnalyticsServices analytics_;
    std::shared_ptr<alerts::FakeAlerts> alerts_ = std::make_shared<alerts::FakeAlerts>();
    std::shared_ptr<url::FakeUrlOpener> urls_ = std::make_shared<url::FakeUrlOpener>();
    std::shared_ptr<consent::FakeConsentPlatform> consent_ = std::make_shared<consent::FakeConsentPlatform>();
    std::shared_ptr<vibration::FakeVibratorService> vibrator_ = std::make_shared<vibration::FakeVibratorService>();
};

}  // namespace platform
