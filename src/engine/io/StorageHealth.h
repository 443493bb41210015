#pragma once
#include <string>
#include <vector>

namespace engine {

/// Which stored files cannot be written or read right now, for the whole process. Each problem is
/// logged once (not on every retry), and the game asks it whether to tell the player that progress
/// is not being saved. Thread-safe: stores save from worker threads too.
class StorageHealth {
public:
    /// A write of path failed; logs the error the first time until the path writes again.
    static void WriteFailed(const std::string& path, const std::string& error);
    /// A write of path succeeded; clears its problem (and logs that it recovered).
    static void WriteSucceeded(const std::string& path);
    /// A file that may hold good data could not be read; logged once per path for the run.
    static void ReadUnavailable(const std::string& path, const std::string& reason);

    /// Whether any stored file is failing to be written now.
    static bool WritesFailing();
    /// The paths whose last write failed, in the order they first failed.
    static std::vector<std::string> FailingPaths();
    /// Forgets every problem; the process reset of this state (engine::ProcessResets).
    static void ResetForTesting();
};

}  // namespace engine
