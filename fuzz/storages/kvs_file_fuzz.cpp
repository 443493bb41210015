// Whatever bytes sit in a key-value store file, loading it gives the stored map or an empty
// store, never a crash; a store that loaded saves and reloads to the same map.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "vellum/storages/DataPath.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/KeyValueStoreRepository.h"
#include "vellum/storages/ObjectStorage.h"

namespace {

using namespace Vellum::Storages;

struct Fixture {
    std::filesystem::path root;
    std::shared_ptr<FixedDataPath> dataPath;
    std::unique_ptr<ObjectStorage> encrypted;
    std::unique_ptr<ObjectStorage> plain;

    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pig-fuzz-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        dataPath = std::make_shared<FixedDataPath>(root.string());
        engine::Log::SetLevel(engine::LogLevel::None);
        encrypted = std::make_unique<ObjectStorage>("Encrypted", dataPath, "fuzz password 12345");
        plain = std::make_unique<ObjectStorage>("PlainFiles", dataPath, "fuzz password 12345");
        plain->SetEncryptData(false);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void Check(ObjectStorage& storage, const std::string& content) {
    const std::string path = storage.GetPath("kvs");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    KeyValueStoreRepository repo(storage);
    auto& store = repo.Get("kvs");
    auto loaded = store.Entries();
    for (const auto& key : store.Keys()) (void)store.Get<int>(key), (void)store.GetBool(key, false);
    if (loaded.empty()) return;
    store.SetMultiKeysScope([&] { store.Set("fuzz-added", 1); store.Remove("fuzz-added"); });
    KeyValueStoreRepository again(storage);
    if (again.Get("kvs").Entries() != loaded) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string content(reinterpret_cast<const char*>(data), size);
    Check(*fixture.plain, content);
    // The same bytes as the plain text of an encrypted file, so the parser behind the cipher is
    // reached too.
    Check(*fixture.encrypted, fixture.encrypted->Cipher().EncryptString(content));
    Check(*fixture.encrypted, content);
    return 0;
}
