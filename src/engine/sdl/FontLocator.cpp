/*
 * Finds a font file for drawing text, trying an explicit override, then an environment variable,
 * then a walk through the usual font folders. An override or variable that does not name a file is
 * logged and the search goes on. Results are not cached, so each call to Find may walk the disk
 * again, and an empty string means nothing was found.
 */
#include "engine/sdl/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::FontLocator {

namespace {
// Guards overridePath, which may be set on one thread while another is in Find.
std::mutex mutex;
std::string overridePath;

// File names of fonts known to carry Latin, kana and CJK ideographs, preferred first.
const char* const kCandidates[] = {
    "wqy-microhei.ttc",          "wqy-zenhei.ttc",          "DroidSansFallbackFull.ttf",
    "DroidSansFallback.ttf",     "NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf",
    "NotoSansCJKsc-Regular.otf",
};

bool IsFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void SetOverride(std::string path) {
    std::lock_guard lock(mutex);
    overridePath = std::move(path);
}

std::vector<std::string> SearchFolders() {
    std::vector<std::string> out;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) out.push_back(std::string(data) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        out.push_back(std::string(home) + "/.local/share/fonts");
        out.push_back(std::string(home) + "/.fonts");
    }
    // Per-user folders come before the system ones, which matters only when the same file name
    // exists in both.
    out.insert(out.end(), {"/usr/share/fonts", "/usr/local/share/fonts"});
    return out;
}

std::string Find() {
    {
        // The lock ends with this block, so SetOverride does not wait for the folder walk.
        std::lock_guard lock(mutex);
        if (!overridePath.empty()) {
            if (IsFile(overridePath)) return overridePath;
            Log::Warning("FontLocator: the font override " + overridePath + " is not a file; searching.");
        }
    }
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) {
        if (IsFile(env)) return env;
        Log::Warning(std::string("FontLocator: ") + kEnvironmentVariable + "=" + env + " is not a file; searching.");
    }
    // One walk per folder; the best-ranked candidate found anywhere wins.
    std::string best;
    // Starts one past the last rank, so the first candidate found is always accepted.
    std::size_t bestRank = std::size(kCandidates);
    for (const std::string& folder : SearchFolders()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        // Errors go to ec instead of being thrown; one ends the walk of this folder, keeps any
        // match so far and moves on to the next.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::string file = it->path().filename().string();
            // Compares only with names ranked better than the current best: after a match at rank
            // 1, only rank 0 can replace it, and an equal rank found later cannot.
            for (std::size_t rank = 0; rank < bestRank; ++rank)
                if (file == kCandidates[rank] && IsFile(it->path().string())) {
                    best = it->path().string();
                    bestRank = rank;
                    break;
                }
        }
        // Nothing can beat rank 0, so the remaining folders are skipped.
        if (bestRank == 0) break;
    }
    if (!best.empty()) return best;
    Log::Error("FontLocator: no font with Japanese and Chinese glyphs found; text will not be drawn.");
    return "";
}

}  // namespace engine::FontLocator
