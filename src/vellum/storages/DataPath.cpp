/*
 * Caches the engine's persistent data directory behind a mutex, until a reset clears it.
 */
#include "vellum/storages/DataPath.h"

#include "engine/app/Application.h"
#include "engine/core/ProcessResets.h"

namespace Vellum::Storages {

PersistentDataPath& PersistentDataPath::Instance() {
    static PersistentDataPath instance;
    static const engine::ProcessReset reset("PersistentDataPath", [] { instance.ResetForTesting(); });
    return instance;
}

std::string PersistentDataPath::Path() const {
    std::lock_guard lock(mutex);
    // The lock is held during the first read, so concurrent callers wait for one result. Callers
    // get a copy, which a later reset cannot invalidate.
    if (!cached) cached = engine::Application::persistentDataPath();
    return *cached;
}

void PersistentDataPath::ResetForTesting() {
    std::lock_guard lock(mutex);
    cached.reset();
}

}  // namespace Vellum::Storages
