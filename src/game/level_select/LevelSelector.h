#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/level_select/LevelIcon.h"

/// The level selector panel: the levels nine to a page with their stars; every level up to the
/// first uncleared one can be replayed, later ones are dark. Once every picture is painted it
/// says so, and a picture replays as its level in the current round of the list.
class LevelSelector : public engine::Cloneable<LevelSelector> {
public:
    static constexpr int OnePageNum = 9;
    /// Distance between neighbouring icons of the page grid, reference pixels.
    static constexpr engine::Vector2 GridSpacing{300.0f, 380.0f};

    // Scene references.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> contents;
    engine::Ref<LevelIcon> levelIconTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::UIText> pageLabel;
    /// "Every picture is painted": active only once that is true.
    engine::Ref<engine::UIText> allPaintedText;
    /// The page buttons: each is shown only where it leads somewhere.
    engine::Ref<engine::GameObject> prevPageButton;
    engine::Ref<engine::GameObject> nextPageButton;

    // What this needs from the level flow, wired by the scene.
    /// Game.CurrentLevel; none = level 1.
    std::function<int()> currentLevel;
    /// Sets Game.CurrentLevel to the level and reloads the scene (Game.ReloadScene).
    std::function<void(int)> playLevel;

    bool initialized = false;
    int minPage = 1;
    int maxPage = 1;
    /// 1-based; −1 until first built.
    int currentPage = -1;
    std::vector<engine::Ref<engine::GameObject>> visibleIcons;

    /// Hidden at once when created (on the first frame too, as the scene wires the panel after
    /// adding this).
    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Builds the page on first use, then fades the panel in a frame later.
    void Show();
    /// Fades the panel out.
    void Hide();
    /// The panel is up or on its way up (what the back key closes first).
    bool IsShown() const { return showRequested_; }
    void ToPrevPage();
    void ToNextPage();
    /// The page (1-based) of a 0-based level index.
    static int GetPageIndex(int index) { return index / OnePageNum + 1; }

    /// Lays out the current page (choosing it on the first build).
    void Init();

private:
    /// The icon picture of a level picture (its silhouette when locked), made on first use.
    std::shared_ptr<engine::Sprite> IconPictureOf(const std::shared_ptr<engine::Sprite>& picture, bool locked);

    bool showRequested_ = false;
    std::map<std::pair<std::shared_ptr<engine::Sprite>, bool>, std::shared_ptr<engine::Sprite>> iconPictures_;
};
