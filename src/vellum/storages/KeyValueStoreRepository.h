#pragma once
#include <map>
#include <memory>
#include <string>

#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/ObjectStorage.h"

namespace Vellum::Storages {

/// Where key-value stores come from, by name.
class IKeyValueStoreRepository {
public:
    virtual ~IKeyValueStoreRepository() = default;
    /// The store of that name; the reference stays valid for the repository's life.
    virtual KeyValueStore& Get(const std::string& key) = 0;
};

/// Hands out one shared, loaded store per name over one object storage; never drops a store.
class KeyValueStoreRepository : public IKeyValueStoreRepository {
public:
    /// objectStorage must outlive the repository.
    explicit KeyValueStoreRepository(ObjectStorage& objectStorage) : objectStorage(objectStorage) {}
    /// Creates and loads the store on first request. Throws std::invalid_argument for a name that
    /// is not a plain file name.
    KeyValueStore& Get(const std::string& key) override;

private:
    ObjectStorage& objectStorage;
    std::map<std::string, std::unique_ptr<KeyValueStore>> keyValueStores;
};

}  // namespace Vellum::Storages
