#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Punctuation that may not end a line (opening brackets) or start one (closing brackets, stops,
// commas, small kana marks): kept with the character after or before it.
bool OpensBracket(char32_t c) {
    return c == U'「' || c == U'『' || c == U'（' || c == U'“' || c == U'‘' || c == U'【' || c == U'《' || c == U'〈';
}
bool MayNotStartLine(char32_t c) {
    switch (c) {
        case U'」': case U'』': case U'）': case U'”': case U'’': case U'】': case U'》': case U'〉':
        case U'。': case U'、': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
        case U'ー': case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
            return true;
        default: return false;
    }
}

// A piece that layout never splits unless it alone is too wide: a word with its trailing spaces,
// or one wide character (CJK text breaks between any two characters) with the punctuation that
// must stay beside it.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0, i = 0;
    bool inSpaces = false;
    bool holdOpen = false;  // the piece ends in an opening bracket: the next character joins it
    while (i < line.size()) {
        std::size_t at = i;
        char32_t c = utf8::Next(line, i);
        if (utf8::IsWide(c)) {
            if (MayNotStartLine(c)) {
                // Joins what comes before it: the last piece, or the word in progress.
                if (at == start && !out.empty()) {
                    const std::size_t from = static_cast<std::size_t>(out.back().data() - line.data());
                    out.back() = line.substr(from, i - from);
                } else {
                    out.push_back(line.substr(start, i - start));
                }
                start = i;
                holdOpen = inSpaces = false;
                continue;
            }
            if (at > start && !holdOpen) {
                out.push_back(line.substr(start, at - start));
                start = at;
            }
            holdOpen = OpensBracket(c);
            if (!holdOpen) {
                out.push_back(line.substr(start, i - start));
                start = i;
            }
            inSpaces = false;
            continue;
        }
        holdOpen = false;
        bool space = c == U' ' || c == U'\t';
        if (!space && inSpaces) {
            out.push_back(line.substr(start, at - start));
            start = at;
        }
        inSpaces = space;
    }
    if (start < line.size()) out.push_back(line.substr(start));
    return out;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

TextLayout LayoutText(std::string_view text, float px, float maxWidth, bool wrap, TextMeasurer& m, float lineSpacing) {
    TextLayout out;
    out.lineHeight = m.LineHeight(px) * lineSpacing;
    auto emit = [&](std::string_view line) {
        line = TrimEnd(line);
        out.lines.push_back({std::string(line), m.LineWidth(line, px)});
        out.width = std::max(out.width, out.lines.back().width);
    };
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t nl = text.find('\n', lineStart);
        std::string_view line =
            text.substr(lineStart, nl == std::string_view::npos ? std::string_view::npos : nl - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!wrap || m.LineWidth(line, px) <= maxWidth) {
            emit(line);
        } else {
            std::string current;
            for (std::string_view piece : Pieces(line)) {
                std::string candidate = current + std::string(piece);
                if (current.empty() || m.LineWidth(TrimEnd(candidate), px) <= maxWidth) {
                    current = std::move(candidate);
                } else {
                    emit(current);
                    current = std::string(piece);
                }
                // A piece too wide on its own is cut between characters.
                while (m.LineWidth(TrimEnd(current), px) > maxWidth) {
                    std::size_t cut = 0, i = 0;
                    while (i < current.size()) {
                        std::size_t next = i;
                        utf8::Next(current, next);
                        if (cut > 0 && m.LineWidth(std::string_view(current).substr(0, next), px) > maxWidth) break;
                        cut = i = next;
                    }
                    if (cut == 0 || cut >= current.size()) break;
                    emit(std::string_view(current).substr(0, cut));
                    current.erase(0, cut);
                }
            }
            if (!current.empty()) emit(current);
        }
        if (nl == std::string_view::npos) break;
        lineStart = nl + 1;
    }
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

Vector2 LineOrigin(const TextLayout& layout, std::size_t index, const Rect& rect, TextAnchor anchor) {
    int a = static_cast<int>(anchor);
    int column = a % 3, row = a / 3;  // row 0 = upper
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.y + (rect.height + layout.height) * 0.5f
                           : rect.y + layout.height;
    float w = index < layout.lines.size() ? layout.lines[index].width : 0.0f;
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
    return {x, top - layout.lineHeight * static_cast<float>(index)};
}

}  // namespace engine
