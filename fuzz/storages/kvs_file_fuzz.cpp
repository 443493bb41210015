// Whatever bytes sit in a key-value store file, loading it gives the stored map or an empty store,
// never a crash; a damaged file is kept whole beside the new one; after a change and a save the
// file reloads to exactly the store's map. The files live in memory, so thousands of inputs run a
// second.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "vellum/storages/DataPath.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/MemoryStorageFiles.h"
#include "vellum/storages/ObjectStorage.h"

namespace {

using Vellum::Storages::FixedDataPath;
using Vellum::Storages::KeyValueStoreRepository;
using Vellum::Storages::MemoryStorageFiles;
using Vellum::Storages::ObjectStorage;

struct Fixture {
    std::shared_ptr<MemoryStorageFiles> files = std::make_shared<MemoryStorageFiles>();
    std::shared_ptr<FixedDataPath> root = std::make_shared<FixedDataPath>("/fuzz");
    std::unique_ptr<ObjectStorage> encrypted;
    std::unique_ptr<ObjectStorage> plain;

    Fixture() {
        engine::Log::SetLevel(engine::LogLevel::None);
        encrypted = std::make_unique<ObjectStorage>("Encrypted", root, "fuzz password 12345", files);
        plain = std::make_unique<ObjectStorage>("PlainFiles", root, "fuzz password 12345", files);
        plain->SetEncryptData(false);
    }
};

void Check(Fixture& fixture, ObjectStorage& storage, const std::string& content) {
    fixture.files->Clear();
    const std::string path = storage.GetPath("kvs");
    fixture.files->Files()[path] = content;

    KeyValueStoreRepository repo(storage);
    auto& store = repo.Get("kvs");
    const std::map<std::string, std::string> loaded = store.Entries();
    for (const auto& key : store.Keys()) (void)store.Get<int>(key), (void)store.GetBool(key, false);
    const auto damaged = fixture.files->Files().find(path + ".damaged-1");
    const bool wasDamaged = damaged != fixture.files->Files().end();
    if (wasDamaged && (damaged->second != content || !loaded.empty())) __builtin_trap();  // kept whole, not read
    if (!wasDamaged && fixture.files->Files().at(path) != content) __builtin_trap();      // a load never writes

    store.Set("fuzz-added", std::string("1"));
    if (!store.Save() || store.IsDirty()) __builtin_trap();
    std::map<std::string, std::string> expected = loaded;
    expected["fuzz-added"] = "1";
    if (store.Entries() != expected) __builtin_trap();
    KeyValueStoreRepository again(storage);
    if (again.Get("kvs").Entries() != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string content(reinterpret_cast<const char*>(data), size);
    Check(fixture, *fixture.plain, content);
    // The same bytes as the plain text of an encrypted file, so the parser behind the cipher is
    // reached too.
    Check(fixture, *fixture.encrypted, fixture.encrypted->Cipher().EncryptString(content));
    Check(fixture, *fixture.encrypted, content);
    return 0;
}
