/*
 * Checks the include lines of a source tree against a table of layers and owned headers.
 * ParseRules turns the table's text into Rules; CheckIncludes gathers the files below the given
 * folders and passes each to CheckFile, which appends what it finds to one list. Angle-bracket
 * includes are held against the owned patterns, quoted ones against the ranks of the two layers
 * that LayerOf finds. Paths stay relative to the root throughout, because the prefix matches
 * depend on it.
 */
#include "layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace layering {
namespace fs = std::filesystem;

Rules ParseRules(const std::string& text) {
    Rules rules;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        // Blank lines and comments are skipped after the count went up, so error messages give the
        // line number an editor shows.
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "layer") {
            Layer layer;
            // A rank that is not a number fails the read as a missing word does, and back() is
            // reached only once a prefix was read. The closing slash keeps "src/a/" from matching
            // "src/ab/x.h".
            if (!(words >> layer.name >> layer.rank >> layer.prefix) || layer.prefix.back() != '/')
                throw std::runtime_error("layers.txt:" + std::to_string(number) +
                                         ": expected 'layer NAME RANK PREFIX/'");
            rules.layers.push_back(layer);
        } else if (kind == "only") {
            OwnedHeader owned;
            std::string prefix;
            words >> owned.pattern;
            while (words >> prefix) owned.prefixes.push_back(prefix);
            // A missing pattern leaves the string empty, so this one test catches both a bare
            // "only" and a pattern without folders.
            if (owned.pattern.empty() || owned.prefixes.empty())
                throw std::runtime_error("layers.txt:" + std::to_string(number) +
                                         ": expected 'only PATTERN PREFIX...'");
            rules.owned.push_back(owned);
        } else {
            throw std::runtime_error("layers.txt:" + std::to_string(number) + ": unknown entry '" + kind + "'");
        }
    }
    return rules;
}

const Layer* LayerOf(const Rules& rules, const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& layer : rules.layers) {
        // The longest prefix wins whatever the order of the table; between equal ones the first
        // stays. The result points into rules.layers, so it lasts only as long as that vector is
        // unchanged.
        if (path.starts_with(layer.prefix) && (!best || layer.prefix.size() > best->prefix.size())) best = &layer;
    }
    return best;
}

namespace {

bool UnderAny(const std::string& path, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}

// Quoted includes name headers relative to src/ (our include root); tools include their own
// headers relative to themselves, which resolve beside the including file.
std::string Resolve(const fs::path& root, const std::string& file, const std::string& include) {
    const fs::path besides = fs::path(file).parent_path() / include;
    // A header beside the including file wins over one under src. Normalizing removes any "../",
    // which would spoil the prefix match in LayerOf.
    if (fs::exists(root / besides)) return besides.lexically_normal().string();
    return (fs::path("src") / include).lexically_normal().string();
}

void CheckFile(const Rules& rules, const fs::path& root, const std::string& file, std::vector<Violation>& out) {
    // Static, so the pattern is compiled once and not for each file. Group 1 is the opening
    // bracket or quote, group 2 the name.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const Layer* from = LayerOf(rules, file);
    std::ifstream in(root / file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        const std::string include = m[2];
        if (m[1] == "<") {
            for (const OwnedHeader& owned : rules.owned) {
                if (include.starts_with(owned.pattern) && !UnderAny(file, owned.prefixes))
                    out.push_back({file, number, include, "only " + owned.prefixes.front() + " may include it"});
            }
            continue;
        }
        const std::string target = Resolve(root, file, include);
        const Layer* to = LayerOf(rules, target);
        if (!from || !to || from == to) continue;
        // A higher rank lies further up, so includes of a lower rank pass without a finding.
        if (to->rank > from->rank)
            out.push_back({file, number, include, "points up: " + from->name + " includes " + to->name});
        else if (to->rank == from->rank)
            out.push_back({file, number, include, "points sideways: " + from->name + " includes " + to->name});
    }
}

}  // namespace

std::vector<Violation> CheckIncludes(const Rules& rules, const fs::path& root,
                                     const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (it->is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp"))
                files.push_back(fs::relative(p, root).string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the findings in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Violation> out;
    for (const std::string& file : files) CheckFile(rules, root, file, out);
    return out;
}

}  // namespace layering
