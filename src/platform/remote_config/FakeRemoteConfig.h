#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/remote_config/RemoteConfigDocument.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/remote_config/RemoteConfigLayers.h"
#include "vellum/remote_config/RemoteConfigService.h"

namespace platform::remote_config {

/// A scripted remote-config service for tests: fetches wait until the test answers them, and the
/// answers arrive on a thread of their own, as the real service's do.
class FakeRemoteConfig : public Vellum::RemoteConfig::IRemoteConfigService {
public:
    void SetDefaultsAsync(const std::map<std::string, Vellum::RemoteConfig::DefaultValue>& defaults) override;
    /// Waits for CompleteFetches or FailFetches; records the cache expiration asked for.
    void FetchAsync(Vellum::TimeSpan cacheExpiration, Done done) override;
    void ActivateAsync(Done done) override;
    std::set<std::string> Keys() override;
    Vellum::RemoteConfig::RemoteConfigValue GetValue(const std::string& key) override;

    /// Answers every waiting fetch as completed with these values as the fetched layer.
    void CompleteFetches(const Entries& fetched);
    /// Answers every waiting fetch with status (Canceled or Faulted); the layers stay.
    void FailFetches(Vellum::RemoteConfig::TaskStatus status);
    /// The next activations fault until this is turned off again.
    void SetActivationFails(bool fails);
    /// Puts values straight into the active layer (what an earlier run activated).
    void SetActive(const Entries& active);

    int FetchCount() const;
    int PendingFetchCount() const;
    int ActivationCount() const;
    std::vector<Vellum::TimeSpan> RequestedCacheExpirations() const;
    std::map<std::string, std::string> Defaults() const;

private:
    void Answer(Vellum::RemoteConfig::TaskStatus status);

    mutable std::mutex mutex;
    Vellum::RemoteConfig::RemoteConfigLayers layers;
    std::vector<Done> pending;
    std::vector<Vellum::TimeSpan> expirations;
    int activations = 0;
    bool activationFails = false;
};

}  // namespace platform::remote_config
