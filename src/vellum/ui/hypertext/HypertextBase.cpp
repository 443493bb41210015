/*
 * Keeps a label's links in step with its layout. A key built from the text, screen rect, style and
 * a version counter tells whether the last layout still holds; LateUpdate and ClickAt compare it
 * and rebuild when it differs. A rebuild collects the spans through AddListeners, maps characters
 * to glyphs, colours those glyphs and merges their rects into one box per line. Clicks are then
 * tested against these boxes in local space.
 */
#include "vellum/ui/hypertext/HypertextBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGlyphs.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"
#include "vellum/ui/ObjectPool.h"

namespace Vellum::UI {

namespace {

// Gives one element per code point, so positions in the result are the same indexes that spans
// use.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) out.push_back(engine::utf8::Next(text, i));
    return out;
}

// Code points [start, start + length) of UTF-8 text.
std::string Substring(std::string_view text, int start, int length) {
    // Both ends default to the end of the text: a start past it gives an empty string, and a range
    // reaching the last character never meets its end index inside the loop. Each index counts a
    // code point, while from and to are byte offsets.
    std::size_t i = 0, from = text.size(), to = text.size();
    for (int index = 0; i < text.size(); ++index) {
        if (index == start) from = i;
        if (index == start + length) {
            to = i;
            break;
        }
        engine::utf8::Next(text, i);
    }
    return std::string(text.substr(from, to - from));
}

// The glyph rects every label lays out into, shared so labels do not each keep one.
ObjectPool<std::vector<engine::Rect>>& GlyphListPool() {
    static ObjectPool<std::vector<engine::Rect>> pool({}, [](std::vector<engine::Rect>& v) { v.clear(); });
    return pool;
}

}  // namespace

void HypertextBase::OnClick(int startIndex, int length, engine::Color color,
                            std::function<void(const std::string&)> onClick) {
    if (!onClick) throw std::invalid_argument("onClick");
    const int count = static_cast<int>(Decode(text()).size());
    // Empty text has a count of 0, so every start is refused. With 5 characters, start 3 accepts
    // lengths 1 and 2.
    if (startIndex < 0 || startIndex > count - 1) throw std::invalid_argument("startIndex");
    if (length < 1 || startIndex + length > count) throw std::invalid_argument("length");
    spans_.push_back({startIndex, length, color, std::move(onClick), {}});
    // Spans added by AddListeners belong to the layout in progress and must not mark it as
    // changed.
    if (!rebuilding_) MarkDirty();
}

void HypertextBase::RemoveListeners() {
    spans_.clear();
    MarkDirty();
}

// Whatever affects glyph positions or link colours has to be part of this key, or a change to it
// would leave old boxes in use. The version stands for link changes, which the other values don't
// show.
std::string HypertextBase::LayoutKey() const {
    const engine::RectTransform* rect = rectTransform();
    const engine::Rect r = rect ? rect->ScreenRect() : engine::Rect{};
    return text() + '\x1f' + std::to_string(r.x) + ',' + std::to_string(r.y) + ',' + std::to_string(r.width) + ',' +
           std::to_string(r.height) + ',' + std::to_string(fontSize()) + ',' + std::to_string(lineSpacing()) + ',' +
           std::to_string(static_cast<int>(alignment())) + (wrap() ? "w" : "") + (richText() ? "r" : "") + ',' +
           std::to_string(version_) + ',' + std::to_string(color().r + color().g * 3 + color().b * 7 + color().a * 11);
}

// Fills the map from character index to glyph index. With at least as many glyphs as characters
// the two match one to one. Otherwise, for "<b>a b</b>" with rich text on, the opening tag lowers
// the offset to -3, so a at 3 maps to glyph 0; the space lowers it to -4, so b at 5 maps to glyph
// 1. Tags and the space keep -1.
void HypertextBase::BuildCharIndexMap(const std::u32string& chars, std::size_t glyphCount) {
    visibleCharIndexMap_.assign(chars.size(), -1);
    if (glyphCount >= chars.size()) {
        for (std::size_t i = 0; i < chars.size(); ++i) visibleCharIndexMap_[i] = static_cast<int>(i);
        return;
    }
    // What draws nothing moves every later glyph one place down: tags (when rich text is on, and
    // closed, as the renderer skips them) and whitespace.
    int offset = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (richText() && c == LesserThan && chars.find(GreaterThan, i + 1) != std::u32string::npos) {
            const std::size_t close = chars.find(GreaterThan, i + 1);
            offset -= static_cast<int>(close - i + 1);
            i = close;
            continue;
        }
        if (engine::IsInvisibleChar(c)) {
            --offset;
            continue;
        }
        visibleCharIndexMap_[i] = std::max(static_cast<int>(i) + offset, 0);
    }
}

void HypertextBase::RebuildMesh() {
    rebuilding_ = true;
    // Spans start from nothing at each layout, so only links that AddListeners adds again survive
    // it.
    spans_.clear();
    AddListeners();
    rebuilding_ = false;
    // Taken after AddListeners so it covers any change made there, and before the return below so
    // a label without a rect isn't rebuilt every frame.
    builtKey_ = LayoutKey();

    const engine::RectTransform* rect = rectTransform();
    if (!rect) return;
    const engine::RectFrame frame = rect->frame();
    const engine::Rect screen = frame.ScreenRect();
    // Layout runs in screen pixels, so the font size is scaled from canvas units first.
    const float px = fontSize() * frame.scale.x;
    engine::TextMeasurer& measurer = engine::ActiveTextMeasurer();
    const engine::TextLayout layout = LayoutText(displayText(), px, screen.width, wrap(), measurer, lineSpacing());

    auto glyphs = GlyphListPool().Get();
    *glyphs = engine::LayoutGlyphs(layout, screen, alignment(), px, measurer);
    const std::u32string chars = Decode(text());
    BuildCharIndexMap(chars, glyphs->size());

    std::vector<std::optional<engine::Color>> colors(glyphs->size());
    for (Span& span : spans_) {
        span.BoundingBoxes.clear();
        std::vector<engine::Rect> boxes;
        for (int i = span.StartIndex; i < span.StartIndex + span.Length && i < static_cast<int>(chars.size()); ++i) {
            const int g = visibleCharIndexMap_[static_cast<std::size_t>(i)];
            // Characters without a glyph add no box, so a link made only of spaces cannot be
            // clicked.
            if (g < 0 || g >= static_cast<int>(glyphs->size())) continue;
            // Where links overlap, the later span's colour wins.
            colors[static_cast<std::size_t>(g)] = span.Color;
            const engine::Rect& s = (*glyphs)[static_cast<std::size_t>(g)];
            const engine::Vector2 lo = frame.ToLocal({s.xMin(), s.yMin()});
            const engine::Vector2 hi = frame.ToLocal({s.xMax(), s.yMax()});
            boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        // A glyph not to the right of the one before starts a new line.
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            // Glyphs with left edges 0, 10, 20, 0, 10 give two boxes: the first three merge into
            // one, and the fall back to 0 opens the second.
            if (b == 0 || boxes[b].xMin() <= boxes[b - 1].xMin()) {
                span.BoundingBoxes.push_back(boxes[b]);
                continue;
            }
            engine::Rect& line = span.BoundingBoxes.back();
            const float x0 = std::min(line.xMin(), boxes[b].xMin()), y0 = std::min(line.yMin(), boxes[b].yMin());
            const float x1 = std::max(line.xMax(), boxes[b].xMax()), y1 = std::max(line.yMax(), boxes[b].yMax());
            line = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    SetGlyphColors(std::move(colors));
    GlyphListPool().Release(std::move(glyphs));
}

int HypertextBase::ClickAt(engine::Vector2 screenPoint) {
    // The text or links may have changed since the last LateUpdate, so stale boxes are rebuilt
    // before the test.
    if (builtKey_ != LayoutKey()) RebuildMesh();
    const engine::RectTransform* rect = rectTransform();
    if (!rect) return 0;
    const engine::Vector2 p = rect->frame().ToLocal(screenPoint);
    // Callbacks may change the label: they run on a copy of what was hit.
    std::vector<std::pair<std::function<void(const std::string&)>, std::string>> hits;
    for (const Span& span : spans_) {
        for (const engine::Rect& box : span.BoundingBoxes) {
            // The upper edges are excluded, so a point on the border of two touching boxes hits
            // just one of them.
            if (p.x >= box.xMin() && p.x < box.xMax() && p.y >= box.yMin() && p.y < box.yMax()) {
                hits.emplace_back(span.Callback, Substring(text(), span.StartIndex, span.Length));
                // One hit is enough; a link spanning several lines is still called once.
                break;
            }
        }
    }
    for (auto& [callback, linkText] : hits) callback(linkText);
    return static_cast<int>(hits.size());
}

void HypertextBase::OnPointerClick(engine::PointerEventData& e) { ClickAt(e.position); }

void HypertextBase::LateUpdate() {
    if (builtKey_ != LayoutKey()) RebuildMesh();
}

}  // namespace Vellum::UI
