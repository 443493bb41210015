/*
 * Carries out storage file operations on the real disk, leaving reads, atomic writes and moving
 * damaged files aside to the engine. Its own work is creating folders durably, removing whatever
 * occupies a path, and listing names.
 */
#include "vellum/storages/DiskStorageFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace Vellum::Storages {
namespace fs = std::filesystem;

bool DiskStorageFiles::OpenFolder(const std::string& folder) {
    // A folder made here must survive a crash as the files written into it do: sync the parent of
    // each one that is new.
    std::vector<fs::path> missing;
    std::error_code ec;
    // Walks up to the nearest existing ancestor: for /a/b/c with only /a present it collects c,
    // then b. symlink_status does not follow links, so a dangling link counts as existing.
    for (fs::path p(folder); !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, so without this the loop would never end.
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    // Also refuses a path that exists but is not a folder.
    if (ec || !fs::is_directory(folder, ec)) return false;
    // A new folder's entry lives in its parent, so /a/b and then /a are synced in that example.
    for (const fs::path& made : missing) engine::SyncFolder(made.parent_path().string());
    engine::RemoveStaleTemporaryFilesIn(folder);
    return true;
}

engine::StoredRead DiskStorageFiles::Read(const std::string& path) { return engine::ReadStoredFile(path); }

bool DiskStorageFiles::WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    return engine::WriteFileAtomically(path, bytes, error);
}

RemoveResult DiskStorageFiles::Remove(const std::string& path, std::string* error) {
    std::error_code ec;
    // Does not follow links, so a link to a folder is not taken for a folder and remove_all is not
    // run on it.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return RemoveResult::Absent;
    if (fs::is_directory(status)) {
        // Whatever a folder in a file's place holds was not written by the storage.
        fs::remove_all(path, ec);
        if (ec) {
            if (error) *error = "cannot remove " + path + ": " + ec.message();
            return RemoveResult::Failed;
        }
        // Syncs the parent so that the removal itself survives a crash.
        engine::SyncFolder(fs::path(path).parent_path().string());
        return RemoveResult::Removed;
    }
    return engine::RemoveFileDurably(path, error) ? RemoveResult::Removed : RemoveResult::Failed;
}

// nullopt means the folder could not be opened; an empty vector means it holds nothing. Names come
// without their path, in no set order, and include subfolders.
std::optional<std::vector<std::string>> DiskStorageFiles::List(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

std::string DiskStorageFiles::MoveAside(const std::string& path) { return engine::MoveAsideDamaged(path); }

}  // namespace Vellum::Storages
