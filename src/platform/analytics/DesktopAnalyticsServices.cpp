#include "platform/analytics/DesktopAnalyticsServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/analytics/DesktopAttribution.h"
#include "platform/analytics/DesktopEngineAnalytics.h"
#include "platform/analytics/DesktopMediationEvents.h"
#include "platform/analytics/DesktopSocial.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"

namespace platform::analytics {

namespace sdk = Vellum::Analytics::Sdk;

DesktopAnalyticsServices::DesktopAnalyticsServices(Def def) : folder(def.dataFolder + "/analytics") {
    if (!def.collectorUrl.empty()) {
        if (Collector::IsCollectorUrl(def.collectorUrl)) {
            Collector::Def collectorDef;
            collectorDef.url = def.collectorUrl;
            collectorDef.outboxPath = OutboxPath(folder);
            collector = std::make_shared<Collector>(std::move(collectorDef));
        } else {
            // The address itself is not logged: it may carry a key.
            engine::Log::Warning(
                "DesktopAnalyticsServices: the collector address is no http or https address; "
                "nothing is uploaded");
        }
    }
    JsonLinesWriter::LineListener listener;
    if (collector)
        listener = [collector = collector](std::string_view service, const std::string& line) {
            collector->Add(service, line);
        };
    writer = std::make_shared<JsonLinesWriter>(folder, std::move(listener));

    StandInDef common{writer, def.clock, {}};
    DesktopAttribution::Def attribution;
    static_cast<StandInDef&>(attribution) = common;
    attribution.attribution = def.attribution;
    DesktopAnalytics::Def analytics;
    static_cast<StandInDef&>(analytics) = common;
    sdk::AttributionSdk::Install(std::make_shared<DesktopAttribution>(std::move(attribution)));
    sdk::AnalyticsSdk::Install(std::make_shared<DesktopAnalytics>(std::move(analytics)));
    sdk::SocialSdk::Install(std::make_shared<DesktopSocial>(common));
    sdk::EngineAnalytics::Install(std::make_shared<DesktopEngineAnalytics>(common));
    sdk::MediationEventSdk::Install(std::make_shared<DesktopMediationEvents>(common));
}

DesktopAnalyticsServices::~DesktopAnalyticsServices() {
    sdk::AttributionSdk::Install(nullptr);
    sdk::AnalyticsSdk::Install(nullptr);
    sdk::SocialSdk::Install(nullptr);
    sdk::EngineAnalytics::Install(nullptr);
    sdk::MediationEventSdk::Install(nullptr);
    // Also when a caller still holds a service (and so the writer): what was recorded is on disk
    // before the app goes.
    writer->Flush();
}

}  // namespace platform::analytics
