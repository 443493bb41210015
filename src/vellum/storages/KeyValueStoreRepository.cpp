/*
 * Creates and loads a named store on first request, registering it only afterwards so that a
 * rejected name leaves no entry behind.
 */
#include "vellum/storages/KeyValueStoreRepository.h"

namespace Vellum::Storages {

KeyValueStore& KeyValueStoreRepository::Get(const std::string& key) {
    auto it = keyValueStores.find(key);
    if (it != keyValueStores.end()) return *it->second;
    auto store = std::make_unique<KeyValueStore>(key, objectStorage);
    store->Load();
    return *keyValueStores.emplace(key, std::move(store)).first->second;
}

}  // namespace Vellum::Storages
