/*
 * Takes a non-blocking flock on a lock file and records the folder in a process-wide map, so code
 * without the lock object can ask whether a path lies in an owned folder and since when. Acquire
 * sets the object's fields and the map entry only once the flock has succeeded, and Release undoes
 * both. The mutex guards the map, not the object's own fields.
 */
#include "engine/io/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, fs::file_time_type> held;  // canonical folder -> lock file time
};

Registry& Locks() {
    static Registry registry;
    return registry;
}

std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder_, std::string* error) {
    Release();
    const std::string path = (fs::path(folder_) / FileName).string();
    int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (f < 0) {
        SetError(error, "cannot open " + path + ": " + std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        int err = errno;
        ::close(f);
        if (err == EWOULDBLOCK) {
            SetError(error, folder_ + " is in use by another running game");
            return Result::HeldByOther;
        }
        SetError(error, "cannot lock " + path + ": " + std::strerror(err));
        return Result::Failed;
    }
    // Writing our pid both tells a person who holds it and stamps the lock's time.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(f, 0) != 0 || ::write(f, pid.data(), pid.size()) < 0) {
        // The lock holds regardless; only the stamp is missing.
    }
    std::error_code ec;
    // Read back from the file, so the stamp comes from the same filesystem clock as the times of
    // files later compared with it.
    fs::file_time_type stamp = fs::last_write_time(path, ec);
    if (ec) stamp = fs::file_time_type::clock::now();
    fd = f;
    folder = Canonical(folder_);
    std::lock_guard lock(Locks().mutex);
    Locks().held[folder] = stamp;
    return Result::Acquired;
}

void DataFolderLock::Release() {
    if (fd < 0) return;
    {
        // Erased while the flock is still held, so HeldSince stops reporting the folder before
        // another process can take it.
        std::lock_guard lock(Locks().mutex);
        Locks().held.erase(folder);
    }
    ::close(fd);  // closing drops the flock
    fd = -1;
    folder.clear();
}

std::optional<fs::file_time_type> DataFolderLock::HeldSince(const std::string& path) {
    const std::string p = Canonical(path);
    std::lock_guard lock(Locks().mutex);
    for (const auto& [folder, stamp] : Locks().held) {
        // The slash test keeps siblings apart: with /data/a held, /data/a/x matches but /data/ab
        // does not.
        if (p == folder ||
            (p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 && p[folder.size()] == '/'))
            return stamp;
    }
    return std::nullopt;
}

}  // namespace engine
