/*
 * Maps resource paths to files under the assets folder and loads them as text, bytes, JSON,
 * textures or sprites. Each loader first resolves the path against its own extension list, then
 * reads the file that was found; a failure at either step is logged and returned as an empty
 * result, so callers must check it. Textures take a different route from the other loaders: only
 * the PNG header is read here. No state is kept between calls, so every load looks at the disk
 * again.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTextExtensions = {".txt", ".tsv", ".json", ""};
// Order decides which file wins: with both Lang.bytes and Lang.txt present, LoadBytes takes
// Lang.bytes while LoadText, whose list lacks .bytes, takes Lang.txt.
const std::vector<std::string> kBytesExtensions = {".bytes", ".txt", ".tsv", ".json", ""};
const std::vector<std::string> kJsonExtensions = {".json"};
const std::vector<std::string> kImageExtensions = {".png"};

// Compares whole path components, so "a..b" passes, while "a/../b" is refused even though it would
// end up inside. An empty path is refused too.
bool StaysInside(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const fs::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// A path that Resolve refuses gives the same warning as one that matches no file.
std::optional<std::string> ResolveOrWarn(const std::string& path, const std::vector<std::string>& extensions,
                                         const char* kind) {
    std::optional<std::string> file = Resources::Resolve(path, extensions);
    if (!file)
        Log::Warning(std::string("Resources: no ") + kind + " resource \"" + path + "\" in " +
                     Application::assetsPath());
    return file;
}

std::optional<std::string> ReadOrWarn(const std::string& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) Log::Warning("Resources: cannot read " + file);
    return bytes;
}

}  // namespace

std::optional<std::string> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    const fs::path relative(path);
    if (!StaysInside(relative)) return std::nullopt;
    const fs::path root(Application::assetsPath());
    for (const std::string& ext : extensions) {
        fs::path candidate = root / relative;
        // Appends to the file name as text, so "v1.2" becomes "v1.2.txt"; replacing the extension
        // would lose the ".2", and joining with / would add a folder level.
        candidate += ext;
        // With an error code the check does not throw; a candidate that cannot be examined counts
        // as absent and the next extension is tried.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path) {
    // The bytes list contains every text and JSON extension, so these two lists cover all the
    // loaders. Calling Resolve directly keeps a negative answer out of the log.
    for (const auto* list : {&kBytesExtensions, &kImageExtensions}) {
        if (Resolve(path, *list)) return true;
    }
    return false;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = ResolveOrWarn(path, kTextExtensions, "text");
    if (!file) return std::nullopt;
    return ReadOrWarn(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = ResolveOrWarn(path, kBytesExtensions, "bytes");
    if (!file) return std::nullopt;
    auto text = ReadOrWarn(*file);
    if (!text) return std::nullopt;
    // Converting each char to uint8_t keeps its bit pattern, so a byte stored as -1 becomes 255.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    auto file = ResolveOrWarn(path, kJsonExtensions, "JSON");
    if (!file) return std::nullopt;
    auto text = ReadOrWarn(*file);
    if (!text) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value instead of throwing, hence the
    // check below.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        Log::Warning("Resources: " + *file + " is not valid JSON");
        return std::nullopt;
    }
    return doc;
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path) {
    auto file = ResolveOrWarn(path, kImageExtensions, "image");
    if (!file) return nullptr;
    // Only the header now: the pixels are decoded when first drawn or read, and shared with every
    // other texture of the same file (start-up loads every level's art but shows one level).
    std::string header(33, '\0');
    std::ifstream in(*file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Shrinks the buffer to what was really read, so a short file is not judged on padding zeros.
    // If the file did not open, the count is 0 and the header is empty.
    header.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    std::string error;
    const std::optional<Png::Size> size =
        Png::ReadSize(std::span(reinterpret_cast<const std::uint8_t*>(header.data()), header.size()), &error);
    // The sides are checked before the area, and the product is taken in 64 bits: 65536 x 65536
    // would already overflow a 32-bit int.
    if (!size || size->width <= 0 || size->height <= 0 || size->width > Png::kMaxSide || size->height > Png::kMaxSide ||
        static_cast<std::int64_t>(size->width) * size->height > Png::kMaxPixels) {
        Log::Error("Resources: " + *file + " is not a usable PNG" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    // The size from the header is passed on so that width() and height() can be used before the
    // pixels are decoded. The stem names the texture: "art/blob.png" gives "blob".
    auto texture = std::make_shared<Texture2D>(
        Texture2D::FromFile(*file, size->width, size->height, fs::path(*file).stem().string()));
    texture->Apply();
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    std::shared_ptr<Texture2D> texture = LoadTexture(path);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
}

}  // namespace engine
