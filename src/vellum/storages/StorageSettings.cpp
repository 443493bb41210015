/*
 * Reads each cipher setting on its own, so JSON holding only localPrefsSalt changes that salt and
 * leaves both passwords alone.
 */
#include "vellum/storages/StorageSettings.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::Storages {

void from_json(const nlohmann::ordered_json& json, StorageSettings& settings) {
    ReadIfPresent(json, "localPrefsPassword", settings.localPrefsPassword);
    ReadIfPresent(json, "localPrefsSalt", settings.localPrefsSalt);
    ReadIfPresent(json, "objectStoragePassword", settings.objectStoragePassword);
}

}  // namespace Vellum::Storages
