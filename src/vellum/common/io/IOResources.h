#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vellum/common/io/IOUtility.h"
#include "vellum/common/io/TableData.h"

namespace Vellum {

/// Packed text resources as raw bytes or as tab-separated tables.
class IOUtility::Resources {
public:
    /// The bytes of the binary (".bytes") or text resource at resourcesPath with its file
    /// extension removed ("dir/table.bytes" is looked up as "dir/table"); nullopt, silently, when
    /// there is none.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& resourcesPath);
    /// The text resource at exactly resourcesPath read as a table; nullopt with a logged error
    /// when it is missing.
    static std::optional<TableData> LoadTsv(const std::string& resourcesPath);
};

}  // namespace Vellum
