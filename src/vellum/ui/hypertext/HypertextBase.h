#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIText.h"

namespace Vellum::UI {

/// A text label with links: ranges of its characters drawn in their own colour that call back
/// with their text when tapped. Each time the label is laid out its links are found again
/// (AddListeners), coloured glyph by glyph and outlined with one box per line they cover.
class HypertextBase : public engine::UIText, public engine::IPointerClickHandler {
public:
    static constexpr int CharVerts = 6;
    static constexpr char32_t Tab = 9;
    static constexpr char32_t LineFeed = 10;
    static constexpr char32_t Space = 32;
    static constexpr char32_t LesserThan = 60;
    static constexpr char32_t GreaterThan = 62;

    /// One link: characters [StartIndex, StartIndex + Length) of the text (code points, tags
    /// included), and its boxes in the label's local space (canvas units from the pivot).
    struct Span {
        int StartIndex = 0;
        int Length = 0;
        engine::Color Color;
        std::function<void(const std::string&)> Callback;
        std::vector<engine::Rect> BoundingBoxes;
    };

    /// Adds a link; throws std::invalid_argument for a missing callback, a start outside the text
    /// ("startIndex") or a length below 1 or past its end ("length").
    void OnClick(int startIndex, int length, engine::Color color, std::function<void(const std::string&)> onClick);
    /// Removes every link.
    virtual void RemoveListeners();

    const std::vector<Span>& spans() const { return spans_; }
    /// Per character of the text: the index of the glyph that draws it, -1 for one that draws none.
    const std::vector<int>& visibleCharIndexMap() const { return visibleCharIndexMap_; }

    /// Lays the label out as the renderer will and finds, colours and outlines its links again.
    void RebuildMesh();
    /// Calls, once each, every link with a box containing the screen point (pixels, y up);
    /// returns how many were called.
    int ClickAt(engine::Vector2 screenPoint);

    void OnPointerClick(engine::PointerEventData& e) override;
    void LateUpdate() override;

protected:
    /// Adds the label's links again (through OnClick); called at every layout.
    virtual void AddListeners() = 0;
    /// Marks the links as changed so the next frame lays the label out again.
    void MarkDirty() { ++version_; }

private:
    std::string LayoutKey() const;
    void BuildCharIndexMap(const std::u32string& chars, std::size_t glyphCount);

    std::vector<Span> spans_;
    std::vector<int> visibleCharIndexMap_;
    std::string builtKey_;
    unsigned version_ = 0;
    bool rebuilding_ = false;
};

}  // namespace Vellum::UI
