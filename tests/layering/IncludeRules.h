#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

/// One folder of the code and its place in the stack.
struct Layer {
    std::string name;
    int rank = 0;
    std::string prefix;  ///< path from the repository root, ending in '/'
};

/// An angle-bracket include that only some folders may use.
struct OwnedHeader {
    std::string pattern;                ///< the start of the included name, e.g. "SDL"
    std::vector<std::string> prefixes;  ///< the folders that may include it
};

/// The whole table of layers.txt.
struct Rules {
    std::vector<Layer> layers;
    std::vector<OwnedHeader> owned;
};

/// One include that breaks the table.
struct Violation {
    std::string file;  ///< relative to the root
    int line = 0;
    std::string include;
    std::string why;
};

/// Reads the table; throws std::runtime_error naming the line that cannot be read.
Rules ParseRules(const std::string& text);

/// The layer a path (relative to the root) belongs to: the longest matching prefix, or null.
const Layer* LayerOf(const Rules& rules, const std::string& path);

/// Every include under the given folders of root (relative, e.g. "src") that points up or
/// sideways, names a header of no known layer's folder when it looks like one of ours, or uses an
/// owned header outside its owners.
std::vector<Violation> CheckIncludes(const Rules& rules, const std::filesystem::path& root,
                                     const std::vector<std::string>& folders);

}  // namespace layering
