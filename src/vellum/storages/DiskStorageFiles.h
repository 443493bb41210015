#pragma once
#include "vellum/storages/StorageFiles.h"

namespace Vellum::Storages {

/// Stored files on disk, through the engine's stored-file rules: capped non-blocking reads, atomic
/// durable writes, damaged files moved aside, dead writers' leftovers cleared by the folder's owner.
class DiskStorageFiles : public StorageFiles {
public:
    bool OpenFolder(const std::string& folder) override;
    engine::StoredRead Read(const std::string& path) override;
    bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) override;
    RemoveResult Remove(const std::string& path, std::string* error) override;
    std::optional<std::vector<std::string>> List(const std::string& folder) override;
    std::string MoveAside(const std::string& path) override;
};

}  // namespace Vellum::Storages
