#pragma once
#include <memory>

#include "platform/analytics/DesktopAnalytics.h"
#include "platform/analytics/DesktopAttribution.h"
#include "platform/analytics/DesktopEngineAnalytics.h"
#include "platform/analytics/DesktopMediationEvents.h"
#include "platform/analytics/DesktopPushMessaging.h"
#include "platform/analytics/DesktopSocial.h"
#include "platform/analytics/MemoryRecords.h"
#include "platform/analytics/ServiceThread.h"

namespace platform::analytics {

/// The five analytics stand-ins for tests: recording into memory, each start held until the test
/// opens its gate (with success or failure), so a test decides when and how a service comes up.
/// Installed for as long as this object lives.
class FakeAnalyticsServices {
public:
    FakeAnalyticsServices();
    ~FakeAnalyticsServices();
    FakeAnalyticsServices(const FakeAnalyticsServices&) = delete;
    FakeAnalyticsServices& operator=(const FakeAnalyticsServices&) = delete;

    /// What each service would have transmitted; read with the names of ServiceNames.h.
    MemoryRecords& Records() { return *records; }
    /// The starts, one gate per service.
    StartGate& AttributionStart() { return *attributionGate; }
    StartGate& AnalyticsStart() { return *analyticsGate; }
    StartGate& SocialStart() { return *socialGate; }
    StartGate& EngineStart() { return *engineGate; }
    StartGate& MediationStart() { return *mediationGate; }
    /// The push messaging: a test delivers messages through it.
    DesktopPushMessaging& PushMessaging() { return *pushMessaging; }
    /// Opens every gate at once.
    void OpenAllStarts(bool succeed = true);

private:
    std::shared_ptr<MemoryRecords> records = std::make_shared<MemoryRecords>();
    std::shared_ptr<StartGate> attributionGate = std::make_shared<StartGate>();
    std::shared_ptr<StartGate> analyticsGate = std::make_shared<StartGate>();
    std::shared_ptr<StartGate> socialGate = std::make_shared<StartGate>();
    std::shared_ptr<StartGate> engineGate = std::make_shared<StartGate>();
    std::shared_ptr<StartGate> mediationGate = std::make_shared<StartGate>();
    std::shared_ptr<DesktopPushMessaging> pushMessaging;
};

}  // namespace platform::analytics
