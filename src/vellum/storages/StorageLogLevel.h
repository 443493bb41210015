#pragma once
#include <string_view>

namespace Vellum::Storages {

/// How talkative the storage classes are; only messages marked verbose depend on it.
enum class LogLevel {
    Vorbose = 0,
    Info = 1
};

/// The storage classes' own log level (process-wide, default Info).
class StorageLogLevel {
public:
    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    /// Logs message at information level when the storage log level is Vorbose.
    static void Verbose(std::string_view message);
};

}  // namespace Vellum::Storages
