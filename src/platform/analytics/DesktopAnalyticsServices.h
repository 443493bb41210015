#pragma once
#include <memory>
#include <string>

#include "platform/analytics/Collector.h"
#include "platform/analytics/JsonLinesWriter.h"
#include "platform/analytics/RecordSink.h"
#include "vellum/analytics/sdk/SdkValues.h"

namespace platform::analytics {

/// The five analytics services of the desktop, recording into "<data folder>/analytics" and, with
/// a collector address, uploading from there; installed for as long as this object lives.
class DesktopAnalyticsServices {
public:
    /// What the app gives.
    struct Def {
        std::string dataFolder;
        /// http(s) address of the collector; empty: nothing is uploaded. Anything else is refused
        /// with a warning (and nothing is uploaded).
        std::string collectorUrl;
        /// The install attribution the attribution service reports (organic unless named).
        Vellum::Analytics::Sdk::Attribution attribution{"Organic", "", std::nullopt, ""};
        UtcClock clock;  ///< empty: the system clock
        /// A development run: the engine's analytics and the mediation SDK's event tracking are
        /// left out, as a development build reports to neither (its adapters do not include the
        /// engine's, its ads are dummies), so the records hold only what such a build sends.
        bool developmentBuild = false;
    };
    explicit DesktopAnalyticsServices(Def def);
    /// Brings the framework's fallbacks back and writes every line still queued (and hands it to the outbox).
    ~DesktopAnalyticsServices();
    DesktopAnalyticsServices(const DesktopAnalyticsServices&) = delete;
    DesktopAnalyticsServices& operator=(const DesktopAnalyticsServices&) = delete;

    /// "<data folder>/analytics", where each service's "<name>.jsonl" is.
    const std::string& Folder() const { return folder; }
    /// The outbox of the collector upload, in the records' folder.
    static std::string OutboxPath(const std::string& analyticsFolder) { return analyticsFolder + "/outbox.jsonl"; }
    /// The device's attribution id kept in the records' folder, made on the first run: a device
    /// keeps its id across launches.
    static std::string AttributionId(const std::string& analyticsFolder);
    /// Returns once every item recorded before is written.
    void Flush() { writer->Flush(); }

private:
    std::string folder;
    std::shared_ptr<Collector> collector;  // null without an address
    std::shared_ptr<JsonLinesWriter> writer;
};

}  // namespace platform::analytics
