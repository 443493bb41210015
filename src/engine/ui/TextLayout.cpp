#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Opening brackets may not end a line: one stays with the character after it.
bool OpensBracket(char32_t c) {
    static constexpr std::u32string_view marks = U"「『（［｛【〔〈《〖〘〚“‘";
    return marks.find(c) != std::u32string_view::npos;
}

// A piece that layout never splits unless it alone is too wide: a word with its trailing spaces,
// or one wide character (CJK text breaks between any two characters), an opening bracket joined
// to what follows it.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0, i = 0;
    bool inSpaces = false;
    bool holdOpen = false;  // the piece in progress ends in an opening bracket
    while (i < line.size()) {
        std::size_t at = i;
        char32_t c = utf8::Next(line, i);
        if (utf8::IsWide(c)) {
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

// Marks that close what comes before them (and the small kana and the long-vowel mark, which
// belong to the character before): Japanese and Chinese text never starts a line with one.
bool ClosesTheLineBefore(std::string_view piece) {
    static constexpr std::u32string_view marks =
        U"、。，．,.!?！？:;：；)]}）］｝」』】〕〉》〗〙〛”’・ー～…‥々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    std::size_t i = 0;
    if (piece.empty()) return false;
    return marks.find(utf8::Next(piece, i)) != std::u32string_view::npos;
}

// One wide character with nothing else: a line of just that reads as a stray.
bool IsLoneWideCharacter(std::string_view piece) {
    std::size_t i = 0;
    return !piece.empty() && utf8::IsWide(utf8::Next(piece, i)) && i == piece.size();
}

std::string Join(const std::vector<std::string_view>& pieces) {
    std::string s;
    for (std::string_view p : pieces) s += p;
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
            // The paragraph's lines as pieces, so the breaks can still move before they are emitted.
            std::vector<std::vector<std::string_view>> lines;
            std::vector<std::string_view> current;
            auto fits = [&](const std::vector<std::string_view>& pieces) {
                return m.LineWidth(TrimEnd(Join(pieces)), px) <= maxWidth;
            };
            for (std::string_view piece : Pieces(line)) {
                std::vector<std::string_view> candidate = current;
                candidate.push_back(piece);
                // A closing mark may not begin a line: the pieces before it come along, as many
                // as it takes (k is where the next line would start), leaving at least one. Where
                // that cannot be, the mark hangs past the edge.
                std::size_t k = current.size();
                auto startsAt = [&](std::size_t at) { return at == current.size() ? piece : current[at]; };
                if (!current.empty() && !fits(candidate))
                    while (k > 1 && ClosesTheLineBefore(startsAt(k))) --k;
                if (current.empty() || fits(candidate) || ClosesTheLineBefore(startsAt(k))) {
                    current = std::move(candidate);
                } else {
                    std::vector<std::string_view> next(current.begin() + static_cast<std::ptrdiff_t>(k), current.end());
                    next.push_back(piece);
                    current.resize(k);
                    lines.push_back(std::move(current));
                    current = std::move(next);
                }
                // A piece too wide on its own is cut between characters.
                while (current.size() == 1 && !fits(current) && !IsLoneWideCharacter(current.front())) {
                    const std::string_view only = current.front();
                    std::size_t cut = 0, i = 0;
                    while (i < only.size()) {
                        std::size_t next = i;
                        utf8::Next(only, next);
                        if (cut > 0 && m.LineWidth(only.substr(0, next), px) > maxWidth) break;
                        cut = i = next;
                    }
                    if (cut == 0 || cut >= only.size()) break;
                    lines.push_back({only.substr(0, cut)});
                    current = {only.substr(cut)};
                }
            }
            // One wide character alone on the last line takes the one before it along (unless that
            // would leave a closing mark at the start of the line above's remainder).
            if (!lines.empty() && current.size() == 1 && IsLoneWideCharacter(current.front()) &&
                lines.back().size() >= 3 && !ClosesTheLineBefore(lines.back().back())) {
                current.insert(current.begin(), lines.back().back());
                lines.back().pop_back();
            }
            for (const auto& pieces : lines) emit(Join(pieces));
            if (!current.empty()) emit(Join(current));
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
