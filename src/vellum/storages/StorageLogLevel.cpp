/*
 * Holds the level in one atomic, so threads may read and set it without a lock.
 */
#include "vellum/storages/StorageLogLevel.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"

namespace Vellum::Storages {

namespace {
std::atomic<LogLevel> level{LogLevel::Info};
// Registers a return to Info, so a level set earlier does not outlast a reset.
const engine::ProcessReset levelReset("StorageLogLevel", [] { level.store(LogLevel::Info); });
}  // namespace

LogLevel StorageLogLevel::GetLogLevel() { return level.load(); }
void StorageLogLevel::SetLogLevel(LogLevel value) { level.store(value); }

void StorageLogLevel::Verbose(std::string_view message) {
    if (level.load() == LogLevel::Vorbose) engine::Log::Info(message);
}

}  // namespace Vellum::Storages
