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

/// Deletes the temporary files that writers of path killed mid-save left in its folder: only when
/// this process holds the DataFolderLock of a folder containing path, and only files older than
/// that lock, so a live writer's file is never touched. Without the lock (tools, a second
/// instance) it deletes nothing.
void RemoveStaleTemporaryFiles(const std::string& path);

/// The same for a whole folder of stored files: deletes every temporary file a writer of any file
/// in folder left behind, under the same lock and age rule.
void RemoveStaleTemporaryFilesIn(const std::string& folder);

/// Whether name is that of a temporary file WriteFileAtomically makes ("<file>.tmp.XXXXXX").
bool IsTemporaryFileName(std::string_view name);

/// Deletes a file and syncs its folder so the deletion survives a crash; a missing file is fine.
bool RemoveFileDurably(const std::string& path, std::string* error = nullptr);

/// Makes a folder's entries (a rename, a new or deleted file) durable.
void SyncFolder(const std::string& folder);

/// The whole content of a regular file, or nullopt when it cannot be opened or read. Never blocks
/// on a FIFO or device. Stored data should use ReadStoredFile, which tells why and caps the size.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
