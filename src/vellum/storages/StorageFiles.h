#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/StoredFile.h"

namespace Vellum::Storages {

/// What removing a stored file came to.
enum class RemoveResult {
    Removed,  ///< something stood there and is gone
    Absent,   ///< nothing stood there
    Failed,   ///< it could not be removed (or was kept on purpose); it is still there
};

/// Where an object storage keeps its files: the disk in the game, memory in the fuzzer and in tests
/// that want no disk. Paths are the ones the storage builds (<root>/<dir>/<key>). Never throws.
class StorageFiles {
public:
    virtual ~StorageFiles() = default;

    /// Makes folder ready before its first use: creates it and clears what writers killed mid-save
    /// left there. False when it cannot be made now (asked again later).
    virtual bool OpenFolder(const std::string& folder) = 0;
    /// The whole file, or whether it is missing, damaged or unavailable now.
    virtual engine::StoredRead Read(const std::string& path) = 0;
    /// Replaces the file whole: afterwards it holds the old or the new bytes, never a mix. False
    /// (error says why, without content) when it cannot.
    virtual bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) = 0;
    /// Deletes whatever stands at path.
    virtual RemoveResult Remove(const std::string& path, std::string* error) = 0;
    /// The names of the entries in folder; nullopt when there is no such folder.
    virtual std::optional<std::vector<std::string>> List(const std::string& folder) = 0;
    /// Keeps a damaged file for inspection under a new name beside it; the new path, or empty when
    /// it could not be moved.
    virtual std::string MoveAside(const std::string& path) = 0;
};

}  // namespace Vellum::Storages
