#include "vellum/storages/StorageableObject.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "vellum/storages/ObjectStorage.h"

namespace Vellum::Storages {

void StorageableObject::Save() const { ObjectStorage::Default().SaveJson(FullTypeName, ToJson()); }

bool StorageableObject::Load() {
    auto json = ObjectStorage::Default().LoadJson(FullTypeName);
    if (!json) return false;
    try {
        FromJson(*json);
    } catch (const std::exception& e) {
        engine::Log::Warning("Fail to parse json for key:" + std::string(FullTypeName));
        engine::Log::Warning(e.what());
        return false;
    }
    return true;
}

}  // namespace Vellum::Storages
