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
    /// the result. False (with a warning, update not called, file untouched) when the file cannot
    /// be read (missing, not a regular file, over engine::MaxStoredFileBytes), is not a JSON
    /// object, or cannot be written. The warning never quotes the file.
    static bool UpdateJsonAt(const std::string& path, const std::function<void(nlohmann::ordered_json&)>& update);
};

}  // namespace Vellum
