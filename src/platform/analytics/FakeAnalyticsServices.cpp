#include "platform/analytics/FakeAnalyticsServices.h"

#include <atomic>
#include <cstdint>
#include <utility>

#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/sdk/PushMessagingSdk.h"

namespace platform::analytics {

namespace sdk = Vellum::Analytics::Sdk;

namespace {

// A fixed source: ids and tokens are the same in every run of a test.
RandomSource Counting() {
    // Copies of the returned function share this counter, so a copy continues the sequence. The
    // first value is 0x1234, the second 0x9E3779B97F4A8E49; the addition wraps at 64 bits.
    auto next = std::make_shared<std::atomic<std::uint64_t>>(0x1234);
    return [next] { return next->fetch_add(0x9E3779B97F4A7C15ull); };
}

}  // namespace

FakeAnalyticsServices::FakeAnalyticsServices() {
    auto def = [&](std::shared_ptr<StartGate> gate) {
        return StandInDef{records, {}, StartDef{{}, false, std::move(gate)}};
    };
    DesktopAttribution::Def attribution;
    // Assigns the common part only; random lies outside it and is set separately.
    static_cast<StandInDef&>(attribution) = def(attributionGate);
    attribution.random = Counting();
    DesktopAnalytics::Def analytics;
    static_cast<StandInDef&>(analytics) = def(analyticsGate);
    analytics.random = Counting();
    sdk::AttributionSdk::Install(std::make_shared<DesktopAttribution>(std::move(attribution)));
    sdk::AnalyticsSdk::Install(std::make_shared<DesktopAnalytics>(std::move(analytics)));
    sdk::SocialSdk::Install(std::make_shared<DesktopSocial>(def(socialGate)));
    sdk::EngineAnalytics::Install(std::make_shared<DesktopEngineAnalytics>(def(engineGate)));
    sdk::MediationEventSdk::Install(std::make_shared<DesktopMediationEvents>(def(mediationGate)));
    pushMessaging = std::make_shared<DesktopPushMessaging>(Counting());
    sdk::PushMessagingSdk::Install(pushMessaging);
}

FakeAnalyticsServices::~FakeAnalyticsServices() {
    sdk::AttributionSdk::Install(nullptr);
    sdk::AnalyticsSdk::Install(nullptr);
    sdk::SocialSdk::Install(nullptr);
    sdk::EngineAnalytics::Install(nullptr);
    sdk::MediationEventSdk::Install(nullptr);
    sdk::PushMessagingSdk::Install(nullptr);
}

// A gate keeps its first outcome, so one that was opened earlier is not changed here.
void FakeAnalyticsServices::OpenAllStarts(bool succeed) {
    for (StartGate* gate :
         {attributionGate.get(), analyticsGate.get(), socialGate.get(), engineGate.get(), mediationGate.get()})
        gate->Open(succeed);
}

}  // namespace platform::analytics
