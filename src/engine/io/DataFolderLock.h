#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Makes this process the one owner of a data folder: an exclusive flock on a lock file inside it,
/// held for the object's lifetime. Two games on one folder would overwrite each other's progress.
class DataFolderLock {
public:
    static constexpr const char* FileName = "instance.lock";

    enum class Result {
        Acquired,     ///< this process owns the folder
        HeldByOther,  ///< another process holds the lock; leave the folder alone
        Failed,       ///< the lock file cannot be made (folder missing, read-only, ...)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock on folder without waiting. error (when given) says why it failed.
    Result Acquire(const std::string& folder, std::string* error = nullptr);
    /// Gives the lock up (also on destruction).
    void Release();
    bool Held() const { return fd >= 0; }

    /// When this process locked a folder that contains path, the lock file's modification time
    /// (taken when locked): files of the folder older than it were left by earlier processes.
    static std::optional<std::filesystem::file_time_type> HeldSince(const std::string& path);

private:
    int fd = -1;
    std::string folder;
};

}  // namespace engine
