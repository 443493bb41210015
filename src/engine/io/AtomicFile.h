#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file at path with bytes so that a crash or kill at any moment leaves either the old
/// or the new content: writes a temporary file in the same folder, flushes and fsyncs it, renames it
/// over path, then fsyncs the folder. Creates missing parent folders. On failure returns false,
/// leaves the old file untouched and, when error is given, describes what went wrong.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Deletes the temporary files that writers of path killed mid-save left in its folder. Call it
/// only where no other writer of the same path can be running (e.g. when a store opens its file).
void RemoveStaleTemporaryFiles(const std::string& path);

/// The whole content of a regular file, or nullopt when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
