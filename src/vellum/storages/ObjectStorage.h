#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "vellum/storages/DataPath.h"
#include "vellum/storages/Enc.h"
#include "vellum/storages/StorageFiles.h"

namespace Vellum::Storages {

/// One serialisable object per file under <root>/<dir>/<key>, as JSON, by default encrypted as
/// one line of Base64 (cipher salt = dir). Every file is replaced whole and atomically.
/// Reads follow the stored-file rule: a missing file gives the caller's default; a damaged one (not
/// a regular file, too big, does not decrypt, not JSON, not the expected fields) is moved aside and
/// gives the default with a warning; one that cannot be read now is left untouched, gives the
/// default and is never written over for the rest of the run. Writes that fail are logged once
/// through engine::StorageHealth and reported as false; nothing here throws on a file problem.
class ObjectStorage {
public:
    static constexpr std::string_view DefaultDirName = "ObjectStorage";

    /// The process-wide storage "ObjectStorage" under the persistent data directory.
    static ObjectStorage& Default();
    /// Drops the default storage; the next Default() builds it afresh. Tests only.
    static void ResetDefaultForTesting();

    /// dir: folder name under the root, also the cipher's salt (at least 8 bytes). dataPath: the
    /// root, the persistent data directory when null. password: the cipher's password,
    /// StorageSettings' objectStoragePassword when absent. files: where the files live, the disk
    /// when null.
    explicit ObjectStorage(std::string dir, std::shared_ptr<const DataPath> dataPath = nullptr,
                           std::optional<std::string> password = std::nullopt,
                           std::shared_ptr<StorageFiles> files = nullptr);

    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    /// Whether files are encrypted (true after construction).
    bool EncryptData() const { return encryptData; }
    void SetEncryptData(bool value) { encryptData = value; }

    /// The folder name, after making sure <root>/<dir> exists.
    std::string Dir();
    /// <root>/<dir>/<key>; throws std::invalid_argument for a key that is not a plain file name.
    std::string GetPath(std::string_view key);

    /// Writes obj as JSON (encrypted when EncryptData) over the file; false when it could not be
    /// written (logged once until a write of it succeeds) or when the file is kept because it
    /// could not be read this run.
    template <class T>
    bool Save(std::string_view key, const T& obj) {
        return SaveJson(key, nlohmann::ordered_json(obj));
    }
    bool SaveJson(std::string_view key, const nlohmann::ordered_json& json);

    /// Reads the file into obj; fields the file lacks keep obj's values. False when the file is
    /// missing, damaged or unavailable, obj then unchanged.
    template <class T>
    bool Overwrite(std::string_view key, T& obj) {
        return ReadJson(key, [&obj](const nlohmann::ordered_json& json) {
            if constexpr (std::is_copy_assignable_v<T>) {
                T copy = obj;  // a parse that fails half-way must not leave obj half-changed
                from_json(json, copy);
                obj = std::move(copy);
            } else {
                from_json(json, obj);
            }
        });
    }

    /// A new T read from the file, or nullopt when missing, damaged or unavailable.
    template <class T>
    std::optional<T> Load(std::string_view key) {
        T obj{};
        if (!Overwrite(key, obj)) return std::nullopt;
        return obj;
    }

    /// The stored JSON document, or nullopt when missing, damaged or unavailable.
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view key);
    /// Hands the stored document to read; when read throws, the file did not hold what the caller
    /// stores there and is treated as damaged. Whether read ran to its end.
    bool ReadJson(std::string_view key, const std::function<void(const nlohmann::ordered_json&)>& read);

    /// Variants keyed by T::FullTypeName.
    template <class T>
    bool Save(const T& obj) {
        return Save(T::FullTypeName, obj);
    }
    template <class T>
    bool Overwrite(T& obj) {
        return Overwrite(T::FullTypeName, obj);
    }
    template <class T>
    std::optional<T> Load() {
        return Load<T>(T::FullTypeName);
    }
    template <class T>
    RemoveResult Remove() {
        return Remove(T::FullTypeName);
    }

    /// Deletes the file. A failure is logged once; a file that could not be read this run is kept.
    RemoveResult Remove(std::string_view key);
    /// Deletes everything in the folder but the files that could not be read this run; returns
    /// whether the folder existed. Failures are logged.
    bool RemoveAll();

    /// Files written by this storage since it was made. Tests count writes with it.
    std::size_t WriteCount() const { return writeCount; }

    /// The cipher of the file contents (inspection tools).
    const Enc& Cipher() const { return enc; }

private:
    std::string DirectoryPath() const;
    void EnsureDirectory();
    /// The key's file as JSON; nullopt (after the stored-file rule) when missing, damaged or unavailable.
    std::optional<nlohmann::ordered_json> ReadDocument(std::string_view key, const std::string& path);
    /// Moves the key's file aside and warns; what says what is wrong with it, never its content.
    void RejectDamaged(std::string_view key, const std::string& path, std::string_view what);

    Enc enc;
    bool encryptData = true;
    std::string dir;
    std::shared_ptr<const DataPath> dataPath;
    std::shared_ptr<StorageFiles> files;
    bool isInitDir = false;
    std::size_t writeCount = 0;
    /// Keys whose file could not be read (or moved aside) this run: left as they are on disk.
    std::set<std::string, std::less<>> keptKeys;
};

}  // namespace Vellum::Storages
