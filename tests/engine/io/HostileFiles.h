#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/StoredFile.h"

namespace engine::testhelp {

/// One thing that can stand where a stored file should be. Every loader of stored data runs the
/// whole table: file-level outcomes say what ReadStoredFile must make of it; an Ok file may still
/// hold content a loader must treat as damaged (truncated, random).
struct HostileFile {
    const char* name;
    /// Puts the hostile thing at path; good is a valid content of the file being attacked.
    std::function<void(const std::string& path, const std::string& good)> make;
    StoredReadOutcome readOutcome;
    /// Whether a loader must see the content as damaged (moved aside, defaults).
    bool damaged;
    /// Permissions cannot make a file unreadable for root: skip such rows there.
    bool needsNonRoot = false;
};

inline std::vector<HostileFile> HostileFiles() {
    namespace fs = std::filesystem;
    auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    return {
        {"fifo", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0600); },
         StoredReadOutcome::Damaged, true},
        {"directory", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         StoredReadOutcome::Damaged, true},
        {"symlink loop", [](const std::string& p, const std::string&) { fs::create_symlink(p, p); },
         StoredReadOutcome::Damaged, true},
        {"huge sparse",
         [](const std::string& p, const std::string&) {
             std::ofstream(p).close();
             fs::resize_file(p, std::uintmax_t{100} << 30);  // 100 GB of nothing
         },
         StoredReadOutcome::Damaged, true},
        {"just over the cap",
         [write](const std::string& p, const std::string&) { write(p, std::string(MaxStoredFileBytes + 1, ' ')); },
         StoredReadOutcome::Damaged, true},
        {"truncated",
         [write](const std::string& p, const std::string& good) { write(p, good.substr(0, good.size() / 2)); },
         StoredReadOutcome::Ok, true},
        {"random bytes",
         [write](const std::string& p, const std::string&) { write(p, std::string("\x01\xff\0\x80{\"", 6)); },
         StoredReadOutcome::Ok, true},
        {"unreadable",
         [write](const std::string& p, const std::string& good) {
             write(p, good);
             fs::permissions(p, fs::perms::none);
         },
         StoredReadOutcome::Unavailable, false, true},
    };
}

/// Whether the row can run as this user.
inline bool Runnable(const HostileFile& f) { return !f.needsNonRoot || ::geteuid() != 0; }

/// The names in folder that start with prefix + ".damaged-" (moved-aside copies).
inline std::vector<std::string> DamagedCopies(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".damaged-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().string());
    return out;
}

}  // namespace engine::testhelp
