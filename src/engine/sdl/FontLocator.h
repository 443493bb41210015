#pragma once
#include <string>
#include <vector>

namespace engine {

/// Finds the font file UI text is drawn with: one covering Latin, Japanese and Chinese.
namespace FontLocator {

/// The environment variable that overrides the search with a font file path.
inline constexpr const char* kEnvironmentVariable = "PIGMENTUS_FONT";
/// Sets (or with "" clears) a path that wins over the environment and the search.
void SetOverride(std::string path);
/// The font path: the override, the environment variable, then the first known CJK-capable font
/// in the usual folders; "" when none exists (logged).
std::string Find();
/// The folders searched, in order (user fonts first).
std::vector<std::string> SearchFolders();

}  // namespace FontLocator
}  // namespace engine
