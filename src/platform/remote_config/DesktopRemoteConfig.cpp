/*
 * Brings configuration values from a document into memory and onto disk in two steps: a fetch
 * replaces the fetched layer, and a separate activation updates the layers and saves them again.
 * Downloads run on worker threads without the lock, which is taken to store results, save and look
 * up values. Callbacks run with the mutex free, so they may call the service again. The fetched
 * and active layers and the fetch time are restored at construction, while the defaults must be
 * set again in each run.
 */
#include "platform/remote_config/DesktopRemoteConfig.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"
#include "platform/net/DesktopWebText.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/WebTextRequest.h"

namespace platform::remote_config {
namespace {

using Vellum::RemoteConfig::TaskStatus;

constexpr std::string_view FileScheme = "file://";

bool IsFileUrl(const std::string& url) { return url.rfind(FileScheme, 0) == 0; }

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(Settings s) : settings(std::move(s)) {
    // From here on a clock is present, so FetchAsync and FetchOnWorker use it without a null
    // check.
    if (!settings.clock) settings.clock = std::make_shared<Vellum::SystemWallClock>();
    LoadLayers();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // The flag is raised before the wait because Download passes it to the web request. The join
    // must finish before the members go, since the workers use them until their callback returns.
    closing.store(true);
    workers.JoinAll();
}

std::string DesktopRemoteConfig::LayersPath() const { return settings.dataFolder + "/" + LayersFileName; }

void DesktopRemoteConfig::LoadLayers() {
    if (settings.dataFolder.empty()) return;
    const std::string path = LayersPath();
    engine::RemoveStaleTemporaryFiles(path);
    engine::StoredRead read = engine::ReadStoredFile(path, MaxDocumentBytes);
    // Unavailable leaves the file in place, since being unreadable now does not prove it damaged.
    // Damaged content and text that ParseLayers refuses both leave the switch by break and are
    // moved aside below. The layers are filled only after the whole file has parsed.
    switch (read.outcome) {
        case engine::StoredReadOutcome::Missing: return;
        case engine::StoredReadOutcome::Unavailable:
            engine::Log::Warning("DesktopRemoteConfig: cannot read " + path + " now (" + read.reason +
                                 "); the run starts with the defaults");
            return;
        case engine::StoredReadOutcome::Damaged: break;
        case engine::StoredReadOutcome::Ok: {
            std::string why;
            if (auto persisted = ParseLayers(read.bytes, &why)) {
                layers.fetched = std::move(persisted->fetched);
                layers.active = std::move(persisted->active);
                lastFetchUtcTicks = persisted->lastFetchUtcTicks;
                return;
            }
            read.reason = why;
            break;
        }
    }
    engine::Log::Warning("DesktopRemoteConfig: " + path + " is damaged (" + read.reason +
                         "); moved aside, the run starts with the defaults");
    engine::MoveAsideDamaged(path);
}

void DesktopRemoteConfig::SaveLayersLocked() {
    if (settings.dataFolder.empty()) return;
    PersistedLayers persisted{layers.fetched, layers.active, lastFetchUtcTicks};
    std::string error;
    if (engine::WriteFileAtomically(LayersPath(), SerializeLayers(persisted), &error)) {
        // A success arms the warning again, so the next failing spell is logged too.
        saveFailing = false;
        return;
    }
    // Once per failing spell; the values stay in memory and the next change tries again.
    if (!saveFailing) engine::Log::Warning("DesktopRemoteConfig: cannot save " + LayersPath() + ": " + error);
    saveFailing = true;
}

void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, Vellum::RemoteConfig::DefaultValue>& defaults) {
    std::lock_guard lock(mutex);
    // Replaces the whole set: a key absent from the new map loses its default. Nothing is saved,
    // as the file does not hold defaults.
    layers.defaults.clear();
    for (const auto& [key, value] : defaults) layers.defaults[key] = Vellum::RemoteConfig::ToValueText(value);
}

void DesktopRemoteConfig::FetchAsync(Vellum::TimeSpan cacheExpiration, Done done) {
    // The cache answers only while strictly younger than the expiration: with a fetch at tick 1000
    // and an expiration of 100, tick 1099 uses the cache and tick 1100 downloads. An expiration of
    // zero therefore downloads every time, as does a service with no fetch time yet.
    bool fromCache = false;
    {
        std::lock_guard lock(mutex);
        const std::int64_t now = settings.clock->UtcNowTicks();
        // A fetch time in the future (the clock was set back) proves nothing about the cache's age.
        fromCache = lastFetchUtcTicks && *lastFetchUtcTicks <= now && now - *lastFetchUtcTicks < cacheExpiration.Ticks();
    }
    if (fromCache) {
        // Outside the lock: the answer commonly activates at once, which takes the lock again.
        engine::Log::Info("DesktopRemoteConfig: fetch answered from the cache");
        if (done) done(TaskStatus::Completed);
        return;
    }
    // The bare this stays valid because the destructor joins the workers. Calls are not merged:
    // two in a row may both download, and the one that stores last decides the fetched layer.
    workers.Start([this, done = std::move(done)]() mutable { FetchOnWorker(std::move(done)); });
}

void DesktopRemoteConfig::FetchOnWorker(Done done) {
    requests.fetch_add(1);
    std::string error;
    std::optional<Entries> entries;
    // One error string serves both stages: Download fills it, or the parser does once bytes have
    // arrived. No layer is touched before the whole document has parsed, so a failure keeps the
    // earlier values and fetch time.
    if (auto bytes = Download(error)) entries = ParseRemoteConfigDocument(*bytes, &error);
    if (!entries) {
        engine::Log::Warning("DesktopRemoteConfig: fetch of " + settings.url + " failed: " + error);
        if (done) done(TaskStatus::Faulted);
        return;
    }
    {
        std::lock_guard lock(mutex);
        layers.fetched = std::move(*entries);
        // Taken after the download, so the cache's age counts from the arrival of the values and
        // not from the request.
        lastFetchUtcTicks = settings.clock->UtcNowTicks();
        SaveLayersLocked();
        engine::Log::Info("DesktopRemoteConfig: fetched " + std::to_string(layers.fetched.size()) + " values from " +
                          settings.url);
    }
    if (done) done(TaskStatus::Completed);
}

std::optional<std::string> DesktopRemoteConfig::Download(std::string& error) const {
    if (IsFileUrl(settings.url)) {
        // Development documents: read like a stored file, so a FIFO or a huge file cannot stall us.
        engine::StoredRead read = engine::ReadStoredFile(settings.url.substr(FileScheme.size()), settings.maxBodyBytes);
        if (read.Ok()) return std::move(read.bytes);
        error = read.outcome == engine::StoredReadOutcome::Missing ? "no such file" : read.reason;
        return std::nullopt;
    }
    Vellum::WebTextRequest request;
    request.url = settings.url;
    request.timeoutSeconds = settings.timeoutSeconds;
    request.maxBodyBytes = settings.maxBodyBytes;
    Vellum::WebTextResult result = net::DesktopWebText::Fetch(request, closing);
    if (!result.ok) {
        // In a failed result the text holds the reason instead of the body.
        error = result.text;
        return std::nullopt;
    }
    return std::move(result.text);
}

// Runs wholly on the calling thread, file write included, and done is called before it returns.
// The status is Completed even if the save failed, because the layers in memory still hold for
// this run.
void DesktopRemoteConfig::ActivateAsync(Done done) {
    {
        std::lock_guard lock(mutex);
        layers.Activate();
        SaveLayersLocked();
        engine::Log::Info("DesktopRemoteConfig: activated " + std::to_string(layers.active.size()) + " values");
    }
    if (done) done(TaskStatus::Completed);
}

std::set<std::string> DesktopRemoteConfig::Keys() {
    std::lock_guard lock(mutex);
    return layers.Keys();
}

// A key that no layer holds gives a default-constructed value instead of an error.
Vellum::RemoteConfig::RemoteConfigValue DesktopRemoteConfig::GetValue(const std::string& key) {
    std::lock_guard lock(mutex);
    return layers.Find(key).value_or(Vellum::RemoteConfig::RemoteConfigValue{});
}

}  // namespace platform::remote_config
