#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
// ScrollRect.h uses RectTransform inline with only a forward declaration.
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

/// A horizontal pager over a scroll view: a drag ends on the nearest page, a quick flick moves
/// one page even when it did not pass the midpoint, and a tap selects the page shown.
class ScrollRectSnap : public engine::Cloneable<ScrollRectSnap>, public engine::IPointerClickHandler {
public:
    /// Seconds under which a drag counts as a flick.
    static constexpr float FastSwipeSeconds = 0.15f;

    engine::Ref<engine::ScrollRect> scroll;
    int screens = 1;
    /// Normalized scroll position of each page.
    std::vector<float> points;
    float stepSize = 0.0f;
    int currentPoint = 0;
    std::function<void(int)> onPageChanged;
    /// A tap on the pager (GameSkinSelector.Select).
    std::function<void()> onTap;

    bool LerpH = false;
    float targetH = 0.0f;
    bool snapInH = true;
    bool LerpV = false;
    float targetV = 0.0f;
    bool snapInV = true;

    bool initialized = false;
    bool isSwiping = false;
    float prevNormalizedPos = 0.0f;
    /// Unscaled seconds.
    float fastSwipeStartTime = 0.0f;

    /// Pages the view into `page` screens starting at `currentIndex` and hooks its drag events.
    void Init(engine::ScrollRect* rect, int currentIndex, int page, std::function<void(int)> pageChanged);

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { scroll = map.Remap(scroll); }

    void BeginDrag();
    void OnDrag();
    void DragEnd();
    /// A click that was no drag ends like a drag that never began: a tap.
    void OnPointerClick(engine::PointerEventData& e) override;

    /// The index of the value nearest to f; the first on ties; −1 for an empty array.
    static int FindNearest(float f, const std::vector<float>& array);
    bool IsFastSwipe() const;
};
