/*
 * Turns stored patterns into links. OnClick only records a pattern and marks the label dirty; at
 * each layout the base class calls AddListeners, which compiles every pattern, searches the
 * current text and adds a span per non-empty match. Links therefore follow text changes without
 * being registered again.
 */
#include "vellum/ui/hypertext/RegexHypertext.h"

#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace Vellum::UI {

namespace {
// The code-point index of a byte offset of UTF-8 text.
int CharIndex(std::string_view text, std::size_t byteOffset) {
    int index = 0;
    std::size_t i = 0;
    while (i < byteOffset && i < text.size()) {
        engine::utf8::Next(text, i);
        ++index;
    }
    return index;
}
}  // namespace

void RegexHypertext::OnClick(const std::string& regexPattern, engine::Color color,
                             std::function<void(const std::string&)> onClick) {
    if (regexPattern.empty()) return;
    if (!onClick) throw std::invalid_argument("onClick");
    entries_.push_back({regexPattern, color, std::move(onClick)});
    MarkDirty();
}

void RegexHypertext::RemoveListeners() {
    // The patterns must go too, or the next layout would find the same links again.
    entries_.clear();
    HypertextBase::RemoveListeners();
}

void RegexHypertext::AddListeners() {
    const std::string& shown = text();
    for (const Entry& entry : entries_) {
        std::regex pattern;
        try {
            pattern = std::regex(entry.RegexPattern, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            engine::Log::Warning("RegexHypertext.AddListeners: pattern \"" + entry.RegexPattern + "\" does not compile: " +
                                 e.what());
            // Skips just this pattern; the remaining ones still get their links.
            continue;
        }
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), pattern); it != std::sregex_iterator(); ++it) {
            const std::size_t at = static_cast<std::size_t>(it->position());
            const std::size_t bytes = static_cast<std::size_t>(it->length());
            // A pattern such as "a*" can match nothing, and the base OnClick throws for a length
            // of 0.
            if (bytes == 0) continue;
            // Matches come in bytes, spans in code points. In "é #a" the match "#a" starts at byte
            // 3 because é takes two bytes, giving start 2 and length 4 - 2 = 2.
            const int start = CharIndex(shown, at);
            const int length = CharIndex(shown, at + bytes) - start;
            HypertextBase::OnClick(start, length, entry.Color, entry.Callback);
        }
    }
}

}  // namespace Vellum::UI
