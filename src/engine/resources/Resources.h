#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Sprite;
class Texture2D;

/// Packed resources by path without extension, relative to the assets folder
/// (Application::assetsPath()). Missing resources give nullopt and a logged warning.
class Resources {
public:
    /// "text/Lang" finds text/Lang.txt, .tsv, .json or a file without extension, in that order.
    static std::optional<std::string> LoadText(const std::string& path);
    /// Raw bytes of path + ".bytes", or of a text resource (same extensions as LoadText).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    /// Parsed JSON of path + ".json", keeping key order; nullopt (and a warning) when missing or
    /// malformed.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);
    /// A fresh texture decoded from path + ".png", named after the file; null (and a warning or a
    /// PNG error) when missing or unreadable. Each call gives a new texture the caller may modify.
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    /// A sprite covering the whole of LoadTexture(path), pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    /// Whether a resource with this path exists (any known extension).
    static bool Exists(const std::string& path);
    /// The full file path a resource path resolves to with the first extension (each with its dot;
    /// "" = as written) that names a regular file, or nullopt. Absolute paths and ".." parts are
    /// refused, so a resource path never reaches outside the assets folder.
    static std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions);
};

}  // namespace engine
