#pragma once
#include "vellum/remote_config/RemoteConfigManager.h"

/// Starts the remote-config fetch the level's loading cover waits for, as the start-up sequence
/// does. With no service installed it fails, so the cover lifts on the next frame and the pacing
/// keeps its built-in defaults.
inline void StartRemoteConfigFetch() {
    Vellum::RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(true);
}
