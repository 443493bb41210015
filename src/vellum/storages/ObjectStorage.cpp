#include "vellum/storages/ObjectStorage.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/io/StorageHealth.h"
#include "vellum/storages/DiskStorageFiles.h"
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
    if (!slot) {
        slot = std::make_unique<ObjectStorage>(std::string(DefaultDirName), PersistentRoot());
        static const engine::ProcessReset reset("ObjectStorage::Default", [] { ResetDefaultForTesting(); });
    }
    return *slot;
}

void ObjectStorage::ResetDefaultForTesting() { DefaultSlot().reset(); }

ObjectStorage::ObjectStorage(std::string dir_, std::shared_ptr<const DataPath> dataPath_,
                             std::optional<std::string> password, std::shared_ptr<StorageFiles> files_)
    : enc(password ? std::move(*password) : StorageSettings::Instance().objectStoragePassword, dir_),
      dir(std::move(dir_)),
      dataPath(dataPath_ ? std::move(dataPath_) : PersistentRoot()),
      files(files_ ? std::move(files_) : std::make_shared<DiskStorageFiles>()) {
    ValidateStorageKey(dir);
}

std::string ObjectStorage::DirectoryPath() const { return (fs::path(dataPath->Path()) / dir).string(); }

void ObjectStorage::EnsureDirectory() {
    if (isInitDir) return;
    // A folder that cannot be made now is retried on the next call; writes report the failure.
    isInitDir = files->OpenFolder(DirectoryPath());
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

bool ObjectStorage::SaveJson(std::string_view key, const nlohmann::ordered_json& json) {
    const std::string path = GetPath(key);
    if (keptKeys.count(key) != 0) {
        StorageLogLevel::Verbose("Key:" + std::string(key) + " is kept as it is on disk this run; not saved");
        return false;
    }
    std::string error;
    try {
        // Replace invalid UTF-8 rather than throw: a value that decrypted to garbage must not make
        // every later save of its store fail.
        std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (encryptData) text = enc.EncryptString(text);
        if (files->WriteAtomically(path, text, &error)) {
            ++writeCount;
            engine::StorageHealth::WriteSucceeded(path);
            return true;
        }
    } catch (const std::exception&) {
        error = "cannot encode the content";
    }
    engine::StorageHealth::WriteFailed(path, error);
    return false;
}

std::optional<nlohmann::ordered_json> ObjectStorage::LoadJson(std::string_view key) {
    return ReadDocument(key, GetPath(key));
}

bool ObjectStorage::ReadJson(std::string_view key, const std::function<void(const nlohmann::ordered_json&)>& read) {
    const std::string path = GetPath(key);
    const std::optional<nlohmann::ordered_json> json = ReadDocument(key, path);
    if (!json) return false;
    try {
        if (read) read(*json);
    } catch (const std::exception&) {
        RejectDamaged(key, path, "does not hold the expected fields");
        return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> ObjectStorage::ReadDocument(std::string_view key, const std::string& path) {
    engine::StoredRead file = files->Read(path);
    switch (file.outcome) {
        case engine::StoredReadOutcome::Ok: break;
        case engine::StoredReadOutcome::Missing:
            StorageLogLevel::Verbose("Key:" + std::string(key) + " not found");
            return std::nullopt;
        case engine::StoredReadOutcome::Damaged: RejectDamaged(key, path, file.reason); return std::nullopt;
        case engine::StoredReadOutcome::Unavailable:
            // It may hold good data: keep it whole, and keep this run from writing over it.
            keptKeys.emplace(key);
            engine::StorageHealth::ReadUnavailable(path, file.reason);
            return std::nullopt;
    }

    std::string text;
    if (!encryptData) {
        text = std::move(file.bytes);
    } else {
        try {
            text = enc.DecryptString(TrimLineEnd(file.bytes));
        } catch (const std::exception&) {
            RejectDamaged(key, path, "does not decrypt");
            return std::nullopt;
        }
    }
    // Parse errors quote the text they stopped at, and stored text must not reach the log: only
    // the kind of problem is reported.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        RejectDamaged(key, path, "not JSON");
        return std::nullopt;
    }
    return json;
}

void ObjectStorage::RejectDamaged(std::string_view key, const std::string& path, std::string_view what) {
    engine::Log::Warning("Fail to parse json for key:" + std::string(key) + " (" + std::string(what) +
                         "); the default is used");
    // Kept for inspection rather than overwritten by the next save; one that cannot be moved is
    // not written over either.
    if (files->MoveAside(path).empty()) keptKeys.emplace(key);
}

RemoveResult ObjectStorage::Remove(std::string_view key) {
    const std::string path = GetPath(key);
    if (keptKeys.count(key) != 0) {
        engine::Log::Warning("ObjectStorage.Remove: key:" + std::string(key) +
                             " is kept: its file could not be read this run");
        return RemoveResult::Failed;
    }
    std::string error;
    const RemoveResult result = files->Remove(path, &error);
    if (result == RemoveResult::Failed) {
        engine::StorageHealth::WriteFailed(path, error);
    } else {
        engine::StorageHealth::WriteSucceeded(path);
    }
    return result;
}

bool ObjectStorage::RemoveAll() {
    const std::string folder = DirectoryPath();
    const auto names = files->List(folder);
    if (!names) return false;
    engine::Log::Info("Remove all object in " + folder);
    for (const std::string& name : *names) {
        if (keptKeys.count(name) != 0) continue;
        const std::string path = (fs::path(folder) / name).string();
        std::string error;
        if (files->Remove(path, &error) == RemoveResult::Failed) {
            engine::StorageHealth::WriteFailed(path, error);
        } else {
            engine::StorageHealth::WriteSucceeded(path);
        }
    }
    return true;
}

}  // namespace Vellum::Storages
