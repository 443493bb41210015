/*
 * Decides which storage keys are usable; the throwing check calls the boolean one, so both apply
 * one rule.
 */
#include "vellum/storages/StorageKey.h"

#include <stdexcept>
#include <string>

namespace Vellum::Storages {

bool IsValidStorageKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set.
    return key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void ValidateStorageKey(std::string_view key) {
    if (!IsValidStorageKey(key))
        throw std::invalid_argument(
            "Storage key must be a plain file name (not empty, \".\" or \"..\"; "
            "no '/', '\\' or NUL)");
}

}  // namespace Vellum::Storages
