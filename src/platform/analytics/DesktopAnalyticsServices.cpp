/*
 * Builds the desktop services, installs them through the SDK's static Install functions and takes
 * them out again on destruction. The services that record share one writer and clock through a
 * common def, and the writer's listener passes each line on to the collector when there is one.
 * The attribution service also gets an id that is kept in the records folder between runs.
 */
#include "platform/analytics/DesktopAnalyticsServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/analytics/DesktopAttribution.h"
#include "platform/analytics/DesktopEngineAnalytics.h"
#include "platform/analytics/DesktopMediationEvents.h"
#include "platform/analytics/DesktopPushMessaging.h"
#include "platform/analytics/DesktopSocial.h"
#include "platform/analytics/StandInDef.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/sdk/PushMessagingSdk.h"

namespace platform::analytics {

namespace sdk = Vellum::Analytics::Sdk;

// A stored id is reused only if it is exactly 32 lowercase hexadecimal digits; an upper-case digit
// or a trailing newline (33 bytes) is enough to have it replaced.
std::string DesktopAnalyticsServices::AttributionId(const std::string& analyticsFolder) {
    const std::string path = analyticsFolder + "/attribution-id";
    const engine::StoredRead read = engine::ReadStoredFile(path, 64);
    if (read.Ok() && read.bytes.size() == 32 && read.bytes.find_first_not_of("0123456789abcdef") == std::string::npos)
        return read.bytes;
    // Only a file that was read but holds no valid id, or is damaged, is moved aside; any other
    // outcome goes on to a new id without this warning.
    if (read.outcome == engine::StoredReadOutcome::Ok || read.outcome == engine::StoredReadOutcome::Damaged) {
        engine::Log::Warning("DesktopAnalyticsServices: the stored attribution id is unreadable; a new one is made");
        engine::MoveAsideDamaged(path);
    }
    const std::string id = RandomHex(SystemRandom(), 32);
    std::string error;
    // Unsaved, the id still serves this run; the next one makes another.
    if (!engine::WriteFileAtomically(path, id, &error))
        engine::Log::Warning("DesktopAnalyticsServices: cannot keep the attribution id: " + error);
    return id;
}

// The order matters: the listener captures the collector, the writer takes the listener, and the
// services' common def holds the writer.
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
    // Without a collector the listener stays an empty function. The capture is a shared pointer of
    // its own, so the collector lives as long as the listener does.
    if (collector)
        listener = [collector = collector](std::string_view service, const std::string& line) {
            collector->Add(service, line);
        };
    writer = std::make_shared<JsonLinesWriter>(folder, std::move(listener));

    StandInDef common{writer, def.clock, {}};
    DesktopAttribution::Def attribution;
    // Assigns only the base part, so the fields that the derived def adds keep their own values.
    static_cast<StandInDef&>(attribution) = common;
    attribution.attribution = def.attribution;
    attribution.attributionId = AttributionId(folder);
    DesktopAnalytics::Def analytics;
    static_cast<StandInDef&>(analytics) = common;
    sdk::AttributionSdk::Install(std::make_shared<DesktopAttribution>(std::move(attribution)));
    sdk::AnalyticsSdk::Install(std::make_shared<DesktopAnalytics>(std::move(analytics)));
    sdk::SocialSdk::Install(std::make_shared<DesktopSocial>(common));
    sdk::PushMessagingSdk::Install(std::make_shared<DesktopPushMessaging>());
    if (def.developmentBuild) return;
    sdk::EngineAnalytics::Install(std::make_shared<DesktopEngineAnalytics>(common));
    sdk::MediationEventSdk::Install(std::make_shared<DesktopMediationEvents>(common));
}

// Clears all six slots, including the two that a development build leaves unfilled. This comes
// before the flush, so calls through the SDK no longer reach these services when the last lines
// are written.
DesktopAnalyticsServices::~DesktopAnalyticsServices() {
    sdk::AttributionSdk::Install(nullptr);
    sdk::AnalyticsSdk::Install(nullptr);
    sdk::SocialSdk::Install(nullptr);
    sdk::EngineAnalytics::Install(nullptr);
    sdk::MediationEventSdk::Install(nullptr);
    sdk::PushMessagingSdk::Install(nullptr);
    // Also when a caller still holds a service (and so the writer): what was recorded is on disk
    // before the app goes.
    writer->Flush();
}

}  // namespace platform::analytics
