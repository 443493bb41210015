#pragma once
#include <string_view>

namespace Vellum::Storages {

/// Storage keys are used verbatim as file names, so a key that is empty, "." or "..", or holds
/// '/', '\\' or a NUL byte would escape or break the storage folder. Throws std::invalid_argument
/// for such a key.
void ValidateStorageKey(std::string_view key);

/// Whether key is acceptable to ValidateStorageKey.
bool IsValidStorageKey(std::string_view key);

}  // namespace Vellum::Storages
