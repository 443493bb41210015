#include "vellum/storages/ObjectStorage.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "vellum/storages/StorageKey.h"
#include "vellum/storages/StorageLogLevel.h"
#include "vellum/storages/StorageSettings.h"

namespace Vellum::Storages {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<ObjectStorage>& DefaultSlot() {
    static std::unique_ptr<ObjectStorage> instance;
    return instance;
}

std::shared_ptr<const DataPath> PersistentRoot() {
    // The persistent path object is a process-wide static: share it without owning it.
    return std::shared_ptr<const DataPath>(&PersistentDataPath::Instance(), [](const DataPath*) {});
}

// Files are written as one line; tolerate the line break an editor or another tool may add.
std::string_view TrimLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

}  // namespace

ObjectStorage& ObjectStorage::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<ObjectStorage>(std::string(DefaultDirName), PersistentRoot());
    return *slot;
}

void ObjectStorage::ResetDefaultForTesting() { DefaultSlot().reset(); }

ObjectStorage::ObjectStorage(std::string dir_, std::shared_ptr<const DataPath> dataPath_,
                             std::optional<std::string> password)
    : enc(password ? std::move(*password) : StorageSettings::Instance().objectStoragePassword, dir_),
      dir(std::move(dir_)),
      dataPath(dataPath_ ? std::move(dataPath_) : PersistentRoot()) {
    ValidateStorageKey(dir);
}

std::string ObjectStorage::DirectoryPath() const { return (fs::path(dataPath->Path()) / dir).string(); }

void ObjectStorage::EnsureDirectory() {
    if (isInitDir) return;
    std::error_code ec;
    fs::create_directories(DirectoryPath(), ec);
    // A folder that cannot be made now is retried on the next call; writes report the failure.
    isInitDir = !ec;
}

std::string ObjectStorage::Dir() {
    EnsureDirectory();
    return dir;
}

std::string ObjectStorage::GetPath(std::string_view key) {
    ValidateStorageKey(key);
    EnsureDirectory();
    return (fs::path(DirectoryPath()) / fs::path(key)).string();
}

void ObjectStorage::SaveJson(std::string_view key, const nlohmann::ordered_json& json) {
    const std::string path = GetPath(key);
    // Replace invalid UTF-8 rather than throw: a value that decrypted to garbage must not make
    // every later save of its store fail.
    std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (encryptData) text = enc.EncryptString(text);
    std::string error;
    if (!engine::WriteFileAtomically(path, text, &error))
        throw StorageWriteError("ObjectStorage.Save: cannot write key:" + std::string(key) + ": " + error);
    ++writeCount;
}

std::optional<nlohmann::ordered_json> ObjectStorage::LoadJson(std::string_view key) {
    const std::string path = GetPath(key);
    auto content = engine::ReadFile(path);
    if (!content) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            StorageLogLevel::Verbose("Key:" + std::string(key) + " not found");
        } else {
            WarnUnreadable(key, "the file cannot be read");
        }
        return std::nullopt;
    }
    try {
        std::string text = encryptData ? enc.DecryptString(TrimLineEnd(*content)) : std::move(*content);
        return nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        WarnUnreadable(key, e.what());
        return std::nullopt;
    }
}

void ObjectStorage::WarnUnreadable(std::string_view key, std::string_view error) const {
    engine::Log::Warning("Fail to parse json for key:" + std::string(key));
    engine::Log::Warning(error);
}

bool ObjectStorage::Remove(std::string_view key) {
    const std::string path = GetPath(key);
    std::error_code ec;
    bool existed = fs::remove(path, ec);
    if (ec) throw StorageWriteError("ObjectStorage.Remove: cannot remove key:" + std::string(key) + ": " + ec.message());
    return existed;
}

bool ObjectStorage::RemoveAll() {
    const std::string path = DirectoryPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    engine::Log::Info("Remove all object in " + path);
    fs::remove_all(path, ec);
    if (!ec) fs::create_directories(path, ec);
    if (ec) throw StorageWriteError("ObjectStorage.RemoveAll: " + path + ": " + ec.message());
    isInitDir = true;
    return true;
}

}  // namespace Vellum::Storages
