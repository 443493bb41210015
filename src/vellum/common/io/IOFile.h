#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/common/io/IOUtility.h"

namespace Vellum {

/// Whole-file edits of JSON documents on disk.
class IOUtility::File {
public:
    /// Reads the JSON object at path, lets update change it, and replaces the file atomically with
    /// the result. False (with a warning, update not called, file untouched) when the file is
    /// missing or not a JSON object, or when it cannot be written.
    static bool UpdateJsonAt(const std::string& path, const std::function<void(nlohmann::ordered_json&)>& update);
};

}  // namespace Vellum
