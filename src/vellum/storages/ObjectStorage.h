#pragma once
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "vellum/storages/DataPath.h"
#include "vellum/storages/Enc.h"

namespace Vellum::Storages {

/// A file of an object storage could not be written, replaced or removed. Reaches the code that
/// made the change.
class StorageWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One serialisable object per file under <root>/<dir>/<key>, as JSON, by default encrypted as
/// one line of Base64 (cipher salt = dir). Every file is replaced whole and atomically. Reads of
/// missing or unreadable files give the caller's default; unreadable ones log a warning.
class ObjectStorage {
public:
    static constexpr std::string_view DefaultDirName = "ObjectStorage";

    /// The process-wide storage "ObjectStorage" under the persistent data directory.
    static ObjectStorage& Default();
    /// Drops the default storage; the next Default() builds it afresh. Tests only.
    static void ResetDefaultForTesting();

    /// dir: folder name under the root, also the cipher's salt (at least 8 bytes). dataPath: the
    /// root, the persistent data directory when null. password: the cipher's password,
    /// StorageSettings' objectStoragePassword when absent.
    explicit ObjectStorage(std::string dir, std::shared_ptr<const DataPath> dataPath = nullptr,
                           std::optional<std::string> password = std::nullopt);

    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    /// Whether files are encrypted (true after construction).
    bool EncryptData() const { return encryptData; }
    void SetEncryptData(bool value) { encryptData = value; }

    /// The folder name, after making sure <root>/<dir> exists.
    std::string Dir();
    /// <root>/<dir>/<key>; throws std::invalid_argument for a key that is not a plain file name.
    std::string GetPath(std::string_view key);

    /// Writes obj as JSON (encrypted when EncryptData) over the file. Throws StorageWriteError.
    template <class T>
    void Save(std::string_view key, const T& obj) {
        SaveJson(key, nlohmann::ordered_json(obj));
    }
    void SaveJson(std::string_view key, const nlohmann::ordered_json& json);

    /// Reads the file into obj; fields the file lacks keep obj's values. False when the file is
    /// missing or unreadable, obj then unchanged.
    template <class T>
    bool Overwrite(std::string_view key, T& obj) {
        auto json = LoadJson(key);
        if (!json) return false;
        try {
            if constexpr (std::is_copy_assignable_v<T>) {
                T copy = obj;  // a parse that fails half-way must not leave obj half-changed
                from_json(*json, copy);
                obj = std::move(copy);
            } else {
                from_json(*json, obj);
            }
        } catch (const std::exception& e) {
            WarnUnreadable(key, e.what());
            return false;
        }
        return true;
    }

    /// A new T read from the file, or nullopt when missing or unreadable.
    template <class T>
    std::optional<T> Load(std::string_view key) {
        T obj{};
        if (!Overwrite(key, obj)) return std::nullopt;
        return obj;
    }

    /// The stored JSON document, or nullopt when missing or unreadable (with a warning).
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view key);

    /// Variants keyed by T::FullTypeName.
    template <class T>
    void Save(const T& obj) { Save(T::FullTypeName, obj); }
    template <class T>
    bool Overwrite(T& obj) { return Overwrite(T::FullTypeName, obj); }
    template <class T>
    std::optional<T> Load() { return Load<T>(T::FullTypeName); }
    template <class T>
    bool Remove() { return Remove(T::FullTypeName); }

    /// Deletes the file; returns whether it existed. Throws StorageWriteError when it cannot.
    bool Remove(std::string_view key);
    /// Deletes the folder with everything in it and creates it again empty; returns whether it
    /// existed. Throws StorageWriteError when it cannot.
    bool RemoveAll();

    /// Files written by this storage since it was made. Tests count writes with it.
    std::size_t WriteCount() const { return writeCount; }

    /// The cipher of the file contents (inspection tools).
    const Enc& Cipher() const { return enc; }

private:
    std::string DirectoryPath() const;
    void EnsureDirectory();
    void WarnUnreadable(std::string_view key, std::string_view error) const;

    Enc enc;
    bool encryptData = true;
    std::string dir;
    std::shared_ptr<const DataPath> dataPath;
    bool isInitDir = false;
    std::size_t writeCount = 0;
};

}  // namespace Vellum::Storages
