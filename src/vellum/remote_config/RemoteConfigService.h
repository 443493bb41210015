#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "vellum/common/PlatformService.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/remote_config/RemoteConfigLayers.h"
#include "vellum/remote_config/RemoteConfigValue.h"

// The remote-config service as the manager uses it. Completions may arrive on a thread of the
// service's own, as the real service's do; the manager moves them to the main thread.
namespace Vellum::RemoteConfig {

/// How an asynchronous service operation ended.
enum class TaskStatus {
    Completed,
    Canceled,
    Faulted
};

/// The remote-config service: defaults, fetched and active values, kept as text.
class IRemoteConfigService {
public:
    using Done = std::function<void(TaskStatus)>;
    virtual ~IRemoteConfigService() = default;
    /// Replaces the defaults layer; nothing waits for it.
    virtual void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) = 0;
    /// Fetches the values unless the last successful fetch is younger than cacheExpiration.
    /// Exactly one call of done, on any thread.
    virtual void FetchAsync(TimeSpan cacheExpiration, Done done) = 0;
    /// Makes the fetched values the active ones. Exactly one call of done, on any thread.
    virtual void ActivateAsync(Done done) = 0;
    /// The keys the app can read (active values and defaults).
    virtual std::set<std::string> Keys() = 0;
    /// The active value of key, else its default; empty text when the key is unknown.
    virtual RemoteConfigValue GetValue(const std::string& key) = 0;
};

/// The service while none is installed: it keeps the defaults in memory, every fetch faults (there
/// is nowhere to fetch from) and activation changes nothing. Answers on the caller's thread.
class NoRemoteConfigService : public IRemoteConfigService {
public:
    void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) override;
    void FetchAsync(TimeSpan cacheExpiration, Done done) override;
    void ActivateAsync(Done done) override;
    std::set<std::string> Keys() override;
    RemoteConfigValue GetValue(const std::string& key) override;

private:
    std::mutex mutex;
    RemoteConfigLayers layers;  // guarded by mutex
};

/// Where the framework reaches the remote-config service.
using RemoteConfigService = PlatformService<IRemoteConfigService, NoRemoteConfigService>;

}  // namespace Vellum::RemoteConfig
