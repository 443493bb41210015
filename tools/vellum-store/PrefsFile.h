#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum_store {

/// What an engine preference file (prefs.json) holds, decoded from its bytes alone: the tool
/// never opens the live preference store, which would clean and may rewrite the folder.
struct PrefsFileContent {
    /// Every well-formed entry, its value as text (ints in decimal, floats shortest, "nan",
    /// "inf", "-inf"), as the engine renders them for inspection.
    std::map<std::string, std::string> entries;
    /// Keys whose entry is not a {type, value} pair the engine would load.
    std::vector<std::string> malformedKeys;
};

/// Decodes the preference file layout {"format":1,"entries":{key:{"type":"int"|"float"|"string",
/// "value":...}}}. nullopt with *why set when the bytes are not such a file; why never quotes them.
std::optional<PrefsFileContent> DecodePrefsFile(std::string_view bytes, std::string* why);

}  // namespace vellum_store
