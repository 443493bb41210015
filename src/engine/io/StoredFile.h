#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The largest store or preference file the game reads (bytes). Ours are a few kilobytes; anything
/// this big was not written by us and would only cost memory to look at.
inline constexpr std::size_t MaxStoredFileBytes = std::size_t{4} << 20;

/// What reading a stored file came to. Only Missing and Damaged may be answered with defaults:
/// Unavailable means the file may hold good data that cannot be reached right now.
enum class StoredReadOutcome {
    Ok,           ///< bytes hold the whole file
    Missing,      ///< nothing at the path (first run, or removed)
    Damaged,      ///< something stands there that is not a readable stored file: not a regular
                  ///< file, larger than the cap, a symlink loop
    Unavailable,  ///< a regular file that cannot be read now (permission, I/O error, no handles)
};

/// The result of ReadStoredFile.
struct StoredRead {
    StoredReadOutcome outcome = StoredReadOutcome::Missing;
    /// The content when outcome is Ok.
    std::string bytes;
    /// Why it is not Ok, for the log; never holds any of the file's content.
    std::string reason;

    bool Ok() const { return outcome == StoredReadOutcome::Ok; }
};

/// Reads a stored file whole without ever blocking: opened non-blocking (a FIFO or device in its
/// place cannot hang the caller), accepted only when it is a regular file of at most maxBytes.
/// Never throws, allocation failures included.
StoredRead ReadStoredFile(const std::string& path, std::size_t maxBytes = MaxStoredFileBytes);

/// Moves whatever stands at path aside as "<path>.damaged-<UTC yyyyMMddTHHmmssZ>" (with "-2", "-3"
/// … when that name is taken) so a damaged file is kept for inspection instead of being
/// overwritten. Returns the new path, or an empty string when nothing could be moved (logged).
std::string MoveAsideDamaged(const std::string& path,
                             std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

/// The name of the moved-aside copy for a moment, without the collision suffix.
std::string DamagedName(const std::string& path, std::chrono::system_clock::time_point when);

/// Whether a file name is that of a moved-aside copy ("<name>.damaged-yyyyMMddTHHmmssZ[-N]").
bool IsDamagedCopyName(std::string_view name);

}  // namespace engine
