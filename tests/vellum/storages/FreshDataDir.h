#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"

namespace pigtest {

/// A fresh install for one test without a World: an empty data folder holding the preference file
/// and the object storage, every process reset run (engine::ProcessResets) so the storage
/// singletons are rebuilt over it and settings are at their defaults. Removed after.
class FreshDataDir {
public:
    FreshDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pig-storage-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        engine::ProcessResets::RunAll();
        engine::Application::SetPersistentDataPath(root.string());
        engine::PlayerPrefs::Open(PrefsPath());
    }
    ~FreshDataDir() {
        engine::ProcessResets::RunAll();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;

    const std::filesystem::path& Root() const { return root; }
    std::string PrefsPath() const { return (root / "prefs.json").string(); }
    /// The file of an object-storage key in the default storage.
    std::filesystem::path ObjectFile(const std::string& key) const { return root / "ObjectStorage" / key; }

    /// A restart of the app on this folder: every process reset run, the preference file read again.
    void Restart() const {
        engine::ProcessResets::RunAll();
        engine::PlayerPrefs::Open(PrefsPath());
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path root;
};

}  // namespace pigtest
