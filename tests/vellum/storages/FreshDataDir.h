#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/io/StorageHealth.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/storages/AutoOverwriteValueStore.h"
#include "vellum/storages/DataPath.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/ObjectStorage.h"
#include "vellum/storages/StorageSettings.h"

namespace pigtest {

/// Drops every process-wide storage object and storage problem, as a restart of the app would.
inline void RestartStorages() {
    engine::StorageHealth::ResetForTesting();
    Vellum::Storages::AutoOverwriteValueStore::ResetDefaultForTesting();
    Vellum::Storages::KeyValueStore::ResetRepoForTesting();
    Vellum::Storages::ObjectStorage::ResetDefaultForTesting();
    Vellum::Storages::PersistentDataPath::Instance().ResetForTesting();
    Vellum::IOUtility::LocalPrefs::ResetForTesting();
}

/// A fresh install for one test: an empty data folder holding the preference file and the object
/// storage, every storage singleton rebuilt over it, settings at their defaults. Removed after.
class FreshDataDir {
public:
    FreshDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pig-storage-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        Vellum::Storages::StorageSettings::ResetForTesting();
        RestartStorages();
        engine::Application::SetPersistentDataPath(root.string());
        engine::PlayerPrefs::Open(PrefsPath());
    }
    ~FreshDataDir() {
        RestartStorages();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;

    const std::filesystem::path& Root() const { return root; }
    std::string PrefsPath() const { return (root / "prefs.json").string(); }
    /// The file of an object-storage key in the default storage.
    std::filesystem::path ObjectFile(const std::string& key) const { return root / "ObjectStorage" / key; }

    /// A restart: singletons rebuilt, the preference file read again.
    void Restart() const {
        RestartStorages();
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
