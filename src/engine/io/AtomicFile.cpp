#include "engine/io/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/DataFolderLock.h"
#include "engine/io/StoredFile.h"

namespace engine {
namespace {

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// write() may write less than asked (signals, pipes); loop until everything is down or it fails.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The process's umask, read without changing it (umask() itself would race with other threads
// creating files). Debian has /proc; where it is missing, the usual 022.
mode_t CurrentUmask() {
    std::FILE* f = std::fopen("/proc/self/status", "re");
    if (!f) return 022;
    char line[256];
    mode_t mask = 022;
    while (std::fgets(line, sizeof line, f)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
            break;
        }
    }
    std::fclose(f);
    return mask;
}

// A folder created for a file must itself survive a crash: sync each new folder's parent.
bool CreateFolders(const std::filesystem::path& folder, std::error_code& ec) {
    namespace fs = std::filesystem;
    if (fs::is_directory(folder, ec)) return true;
    if (fs::exists(fs::symlink_status(folder, ec))) {
        ec = std::make_error_code(std::errc::not_a_directory);  // "File exists" would mislead
        return false;
    }
    fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !CreateFolders(parent, ec)) return false;
    if (!fs::create_directory(folder, ec) && ec) return false;
    SyncFolder(parent.string());
    return true;
}

}  // namespace

void SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

bool RemoveFileDurably(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        SetError(error, "cannot remove " + path, errno);
        return false;
    }
    SyncFolder(std::filesystem::path(path).parent_path().string());
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        if (error) *error = "empty file path";
        return false;
    }
    const fs::path target(path);
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        if (!CreateFolders(folder, ec)) {
            if (error) *error = "cannot create folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }

    // A unique temporary name per attempt, so concurrent writers (or a writer killed mid-save)
    // never share or reuse a half-written temporary file.
    std::string tmpl = path + ".tmp.XXXXXX";  // RemoveStaleTemporaryFiles knows this pattern
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        SetError(error, "cannot create temporary file for " + path, errno);
        return false;
    }
    const std::string tmp = tmpl;
    auto fail = [&](const std::string& what) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        SetError(error, what + " " + tmp, err);
        return false;
    };
    // mkstemp creates 0600; give the file what open(…, 0666) would under the user's umask.
    static const mode_t mode = 0666 & ~CurrentUmask();
    ::fchmod(fd, mode);
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot fsync");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, "cannot close " + tmp, err);
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, "cannot rename " + tmp + " to " + path, err);
        return false;
    }
    SyncFolder(folder.string());
    return true;
}

bool IsTemporaryFileName(std::string_view name) {
    constexpr std::string_view marker = ".tmp.";
    constexpr std::size_t suffixLength = 6;  // mkstemp's XXXXXX
    if (name.size() <= marker.size() + suffixLength) return false;
    const std::size_t markerAt = name.size() - suffixLength - marker.size();
    if (name.substr(markerAt, marker.size()) != marker) return false;
    for (char c : name.substr(name.size() - suffixLength))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

namespace {

// Only the owner of the folder may judge a temporary file dead, and only one older than its lock:
// anything newer belongs to a writer of this very process.
template <class Matches>
void RemoveStaleTemporaries(const std::filesystem::path& folder, Matches matches) {
    namespace fs = std::filesystem;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    const std::optional<fs::file_time_type> lockedAt = DataFolderLock::HeldSince(where.string());
    if (!lockedAt) return;
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!matches(name) || !entry.is_regular_file(ec)) continue;
        const fs::file_time_type written = fs::last_write_time(entry.path(), ec);
        if (!ec && written < *lockedAt) RemoveFileDurably(entry.path().string());
    }
}

}  // namespace

void RemoveStaleTemporaryFiles(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    // mkstemp's suffix is exactly six characters.
    const std::size_t expectedLength = prefix.size() + 6;
    RemoveStaleTemporaries(target.parent_path(), [&](const std::string& name) {
        return name.size() == expectedLength && name.starts_with(prefix);
    });
}

void RemoveStaleTemporaryFilesIn(const std::string& folder) {
    RemoveStaleTemporaries(std::filesystem::path(folder),
                           [](const std::string& name) { return IsTemporaryFileName(name); });
}

std::optional<std::string> ReadFile(const std::string& path) {
    // The stored-file reader without its size cap: resources and tool inputs may be large.
    StoredRead r = ReadStoredFile(path, std::numeric_limits<std::size_t>::max());
    if (!r.Ok()) return std::nullopt;
    return std::move(r.bytes);
}

}  // namespace engine
