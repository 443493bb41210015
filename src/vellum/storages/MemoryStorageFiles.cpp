/*
 * Keeps file contents in one ordered map from full path to bytes, beside a set of known folders. A
 * write also registers its parent folder, which listing checks; removing a file or moving it aside
 * leaves the folder registered. Paths are compared as plain text, so callers must spell a path the
 * same way each time.
 */
#include "vellum/storages/MemoryStorageFiles.h"

#include <filesystem>

namespace Vellum::Storages {

namespace {
std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
}  // namespace

bool MemoryStorageFiles::OpenFolder(const std::string& folder) {
    folders.insert(folder);
    return true;
}

engine::StoredRead MemoryStorageFiles::Read(const std::string& path) {
    engine::StoredRead r;
    auto it = files.find(path);
    if (it == files.end()) {
        r.outcome = engine::StoredReadOutcome::Missing;
        r.reason = "no such file";
        return r;
    }
    r.outcome = engine::StoredReadOutcome::Ok;
    r.bytes = it->second;
    return r;
}

bool MemoryStorageFiles::WriteAtomically(const std::string& path, std::string_view bytes, std::string*) {
    files[path] = std::string(bytes);
    folders.insert(FolderOf(path));
    return true;
}

RemoveResult MemoryStorageFiles::Remove(const std::string& path, std::string*) {
    return files.erase(path) != 0 ? RemoveResult::Removed : RemoveResult::Absent;
}

std::optional<std::vector<std::string>> MemoryStorageFiles::List(const std::string& folder) {
    // Content put straight in through Files() registers no folder, so nullopt comes back until
    // OpenFolder or a write adds it.
    if (folders.count(folder) == 0) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : files)
        if (FolderOf(entry.first) == folder) names.push_back(std::filesystem::path(entry.first).filename().string());
    return names;
}

std::string MemoryStorageFiles::MoveAside(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) return {};
    // All paths share the counter: moving a, then b, gives a.damaged-1 and b.damaged-2.
    std::string target = path + ".damaged-" + std::to_string(++movedAside);
    files[target] = std::move(it->second);
    files.erase(path);
    return target;
}

void MemoryStorageFiles::Clear() {
    files.clear();
    folders.clear();
    movedAside = 0;
}

}  // namespace Vellum::Storages
