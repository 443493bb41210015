#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "vellum/storages/StorageFiles.h"

namespace Vellum::Storages {

/// Stored files kept in a map, so a storage can run thousands of loads and saves a second without
/// touching the disk (the fuzzer, tests that want no disk). Every read is Ok or Missing.
class MemoryStorageFiles : public StorageFiles {
public:
    bool OpenFolder(const std::string& folder) override;
    engine::StoredRead Read(const std::string& path) override;
    bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) override;
    RemoveResult Remove(const std::string& path, std::string* error) override;
    std::optional<std::vector<std::string>> List(const std::string& folder) override;
    /// Renamed to "<path>.damaged-<n>", n counting from 1 (again after Clear).
    std::string MoveAside(const std::string& path) override;

    /// Every file by path; tests and the fuzzer put content here and look at what was written.
    std::map<std::string, std::string>& Files() { return files; }
    /// Forgets every file and folder.
    void Clear();

private:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::size_t movedAside = 0;
};

}  // namespace Vellum::Storages
