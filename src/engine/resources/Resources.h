#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Packed resources by path without extension, relative to the assets folder
/// (Application::assetsPath()). Missing resources give nullopt and a logged warning.
class Resources {
public:
    /// "text/Lang" finds text/Lang.txt, .tsv, .json or a file without extension, in that order.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    /// Parsed JSON of path + ".json", keeping key order; nullopt (and a warning) when missing or
    /// malformed.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);
    /// Whether a resource with this path exists (any known extension).
    static bool Exists(const std::string& path);
    /// The full file path a resource path resolves to, or nullopt.
    static std::optional<std::string> Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions);
};

}  // namespace engine
