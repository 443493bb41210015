#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/net/WorkerThreads.h"
#include "platform/remote_config/RemoteConfigDocument.h"
#include "vellum/common/WallClock.h"
#include "vellum/remote_config/RemoteConfigLayers.h"
#include "vellum/remote_config/RemoteConfigService.h"

namespace platform::remote_config {

/// The desktop's remote-config service: fetches a JSON document over http(s), or file:// for
/// development, on a worker thread; keeps defaults, fetched and active layers; persists the
/// fetched and active layers and the last fetch time, so a run starts with the values an earlier
/// run activated.
class DesktopRemoteConfig : public Vellum::RemoteConfig::IRemoteConfigService {
public:
    /// Where the document is and where the layers are kept.
    struct Settings {
        std::string url;
        /// The layers file lives here (the data folder).
        std::string dataFolder;
        /// A fetch not finished after this many seconds faults.
        double timeoutSeconds = 10.0;
        std::size_t maxBodyBytes = MaxDocumentBytes;
        /// Dates of fetches; the system clock when none.
        std::shared_ptr<Vellum::WallClock> clock;
    };
    /// The layers file's name inside the data folder.
    static constexpr const char* LayersFileName = "remote_config.json";

    /// Reads the layers an earlier run left (a damaged file is moved aside and empty layers used).
    explicit DesktopRemoteConfig(Settings settings);
    /// Stops the fetches still running and waits for them; each still gets its answer.
    ~DesktopRemoteConfig() override;
    DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
    DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

    void SetDefaultsAsync(const std::map<std::string, Vellum::RemoteConfig::DefaultValue>& defaults) override;
    /// Completes at once from the cache when the last successful fetch is younger than
    /// cacheExpiration; otherwise GETs the document on a worker. HTTP errors, malformed documents
    /// and time-outs fault and leave the layers as they were.
    void FetchAsync(Vellum::TimeSpan cacheExpiration, Done done) override;
    void ActivateAsync(Done done) override;
    std::set<std::string> Keys() override;
    Vellum::RemoteConfig::RemoteConfigValue GetValue(const std::string& key) override;

    /// How many fetches went to the document (cache answers not counted).
    int RequestCount() const { return requests.load(); }
    std::string LayersPath() const;

private:
    /// The document's bytes, or none with why.
    std::optional<std::string> Download(std::string& error) const;
    void FetchOnWorker(Done done);
    void LoadLayers();
    /// Writes the persisted layers; caller holds mutex.
    void SaveLayersLocked();

    Settings settings;
    std::atomic<int> requests{0};
    std::atomic<bool> closing{false};

    std::mutex mutex;
    Vellum::RemoteConfig::RemoteConfigLayers layers;  // guarded by mutex
    std::optional<std::int64_t> lastFetchUtcTicks;    // guarded by mutex
    bool saveFailing = false;                         // guarded by mutex

    net::WorkerThreads workers;
};

}  // namespace platform::remote_config
