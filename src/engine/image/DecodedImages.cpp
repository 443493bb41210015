#include "engine/image/DecodedImages.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/image/Image.h"
#include "engine/image/Png.h"

namespace engine {

namespace {

constexpr std::size_t kDefaultBudget = std::size_t{16} << 20;
// Pixels not asked for in this many frames (ten seconds at 60 fps) go even within the budget:
// a past level's picture is not coming back soon, and memory stays flat from level to level.
constexpr std::uint64_t kMaxIdleFrames = 600;

struct Entry {
    Image image;
    std::uint64_t lastUsed = 0;  // the frame (EndFrame count) it was last asked for in
    bool letGo = false;          // held elsewhere since it was last asked for
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::size_t budget = kDefaultBudget;
    std::size_t held = 0;
    std::uint64_t frame = 0;
    std::uint64_t decodes = 0;
};

Cache& State() {
    static Cache cache;
    static const ProcessReset reset("DecodedImages", [] { cache = Cache{}; });
    return cache;
}

std::size_t BytesOf(const Image& img) { return img.bytes().size(); }

}  // namespace

const Image& DecodedImages::Get(const std::string& path) {
    Cache& c = State();
    auto it = c.entries.find(path);
    if (it == c.entries.end()) {
        std::string error;
        std::optional<Image> decoded = Png::Load(path, &error);  // logs its own error
        Entry e;
        if (decoded) e.image = std::move(*decoded);
        ++c.decodes;
        c.held += BytesOf(e.image);
        it = c.entries.emplace(path, std::move(e)).first;
    }
    it->second.lastUsed = c.frame;
    it->second.letGo = false;
    return it->second.image;
}

void DecodedImages::LetGo(const std::string& path) {
    Cache& c = State();
    if (auto it = c.entries.find(path); it != c.entries.end()) it->second.letGo = true;
}

void DecodedImages::EndFrame() {
    Cache& c = State();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.letGo || c.frame - it->second.lastUsed >= kMaxIdleFrames) {
            c.held -= BytesOf(it->second.image);
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
    if (c.held > c.budget) {
        std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
        for (const auto& [path, e] : c.entries)
            if (e.lastUsed != c.frame) byAge.emplace_back(e.lastUsed, &path);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, path] : byAge) {
            if (c.held <= c.budget) break;
            auto it = c.entries.find(*path);
            c.held -= BytesOf(it->second.image);
            c.entries.erase(it);
        }
    }
    ++c.frame;
}

void DecodedImages::SetBudget(std::size_t bytes) { State().budget = bytes; }
std::size_t DecodedImages::budget() { return State().budget; }
std::size_t DecodedImages::heldBytes() { return State().held; }
std::uint64_t DecodedImages::decodes() { return State().decodes; }

}  // namespace engine
