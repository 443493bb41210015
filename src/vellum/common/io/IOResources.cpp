/*
 * Looks up packed resources by path and returns nullopt when there is none, silently for bytes and
 * with a logged error for tables.
 */
#include "vellum/common/io/IOResources.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Vellum {

std::optional<std::vector<std::uint8_t>> IOUtility::Resources::LoadBytes(const std::string& resourcesPath) {
    // Only the last extension goes: "dir/a.b.bytes" becomes "dir/a.b". A name passed without its
    // extension must therefore hold no dot, or "dir/a.b" would be looked up as "dir/a".
    const std::string path = std::filesystem::path(resourcesPath).replace_extension().generic_string();
    if (!engine::Resources::Exists(path)) return std::nullopt;
    // The engine's byte lookup, not its text one: binary resources ship as "name.bytes".
    return engine::Resources::LoadBytes(path);
}

std::optional<TableData> IOUtility::Resources::LoadTsv(const std::string& resourcesPath) {
    std::optional<std::string> text;
    if (engine::Resources::Exists(resourcesPath)) text = engine::Resources::LoadText(resourcesPath);
    if (!text) {
        // The message says that the file was not found and warns that a .tsv extension cannot be
        // loaded as a text asset.
        engine::Log::Error(
            "IOUtility: TSV file (" + resourcesPath +
            ") が見つかりません。\n.tsv 拡張子はテキストアセットとしてはロードできないので注意してください。");
        return std::nullopt;
    }
    return TableData::CreateFromTsv(*text);
}

}  // namespace Vellum
