/*
 * Moves the object through JSON under the shared FullTypeName key: ToJson supplies what Save
 * writes, and Load hands the parsed document to FromJson.
 */
#include "vellum/storages/StorageableObject.h"

#include "vellum/storages/ObjectStorage.h"

namespace Vellum::Storages {

bool StorageableObject::Save() const { return ObjectStorage::Default().SaveJson(FullTypeName, ToJson()); }

bool StorageableObject::Load() {
    return ObjectStorage::Default().ReadJson(FullTypeName,
                                             [this](const nlohmann::ordered_json& json) { FromJson(json); });
}

}  // namespace Vellum::Storages
