/*
 * Reads a small file whole with a verdict on why it failed, and renames a bad one out of the way
 * under a timestamped name. Reading opens first and then inspects the open descriptor, so the
 * checks apply to the very file that is read. Moving aside builds its target from the same name
 * format that the copy-name test recognises, so the two must change together.
 */
#include "engine/io/StoredFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Builds a fresh result with empty bytes, so a read that fails halfway hands out no partial
// content.
StoredRead Fail(StoredReadOutcome outcome, std::string reason) {
    StoredRead r;
    r.outcome = outcome;
    r.reason = std::move(reason);
    return r;
}

// An error of open() that says nothing usable is there, as opposed to one that may pass.
StoredReadOutcome OutcomeOfOpenError(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:  // a parent is a file: there is no stored file below it either
            return StoredReadOutcome::Missing;
        case ELOOP:
        case ENXIO:  // a FIFO opened for writing only, a socket
        case EISDIR: return StoredReadOutcome::Damaged;
        // Permission denied or too many open files, for example, end here: the file may be good,
        // so it must not count as gone.
        default: return StoredReadOutcome::Unavailable;
    }
}

// Closes the descriptor on every way out of the reader, early returns and exceptions included.
// Copying is deleted because two owners would close the same number twice.
class FdCloser {
public:
    explicit FdCloser(int fd) : fd(fd) {}
    ~FdCloser() { ::close(fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int fd;
};

}  // namespace

StoredRead ReadStoredFile(const std::string& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once, since the library calls that build the message may change it.
        int err = errno;
        return Fail(OutcomeOfOpenError(err), std::string("cannot open: ") + std::strerror(err));
    }
    FdCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        return Fail(StoredReadOutcome::Unavailable, std::string("cannot inspect: ") + std::strerror(err));
    }
    // A directory can be opened read-only without an error, so it is caught here and not by
    // EISDIR.
    if (!S_ISREG(st.st_mode)) return Fail(StoredReadOutcome::Damaged, "not a regular file");
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > maxBytes)
        return Fail(StoredReadOutcome::Damaged, "larger than " + std::to_string(maxBytes) + " bytes");

    StoredRead r;
    try {
        r.bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                // A signal interrupted the read before any data came; trying again loses nothing.
                if (errno == EINTR) continue;
                int err = errno;
                return Fail(StoredReadOutcome::Unavailable, std::string("cannot read: ") + std::strerror(err));
            }
            if (n == 0) break;
            // The size can grow while we read (a foreign writer); the cap holds regardless.
            if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return Fail(StoredReadOutcome::Damaged, "larger than " + std::to_string(maxBytes) + " bytes");
            r.bytes.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // reserve and append can throw. Lack of memory says nothing about the file, so it is
        // Unavailable and not Damaged.
        return Fail(StoredReadOutcome::Unavailable, "out of memory");
    }
    r.outcome = StoredReadOutcome::Ok;
    return r;
}

std::string DamagedName(const std::string& path, std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return path + ".damaged-" + stamp;
}

bool IsDamagedCopyName(std::string_view name) {
    const auto pos = name.rfind(".damaged-");
    if (pos == std::string_view::npos) return false;
    // 9 is the length of ".damaged-". In "20240131T235959Z" the T is at index 8 and the Z at 15,
    // which makes 16 characters; a longer tail such as "-2" is accepted. Digits are not checked.
    const std::string_view stamp = name.substr(pos + 9);
    return stamp.size() >= 16 && stamp[8] == 'T' && stamp[15] == 'Z';
}

std::string MoveAsideDamaged(const std::string& path, std::chrono::system_clock::time_point now) {
    const std::string base = DamagedName(path, now);
    // Tries the plain name first, then the suffixes "-2" to "-99".
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        struct stat st {};
        // lstat does not follow links, so even a dangling symlink counts as a taken name.
        if (::lstat(target.c_str(), &st) == 0) continue;  // never replace an earlier copy
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncFolder(std::filesystem::path(path).parent_path().string());
            Log::Warning("moved the damaged file " + path + " aside as " + target);
            return target;
        }
        Log::Error("cannot move the damaged file " + path + " aside: " + std::strerror(errno));
        return {};
    }
    Log::Error("cannot move the damaged file " + path + " aside: too many earlier copies");
    return {};
}

}  // namespace engine
