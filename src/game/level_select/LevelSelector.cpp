/*
 * Builds the level selector's pages of icons and shows or hides the panel. Show runs Init on first
 * use only; after that the page buttons change currentPage and run Init again, which works out the
 * page count, label, arrows and icons afresh from the stage list and stored progress. A negative
 * currentPage marks the first build, the only one that picks the page and the scroll position
 * itself.
 */
#include "game/level_select/LevelSelector.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/picture/StageList.h"
#include "game/level_select/Thumbnail.h"
#include "game/picture/StageMaker.h"
#include "game/progress/Stars.h"
#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"
#include "vellum/stage_system/StageScoreManager.h"

void LevelSelector::Awake() {
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

void LevelSelector::Start() {
    // Show may already have been called before Start runs; the flag keeps this from hiding a panel
    // that was just asked for.
    if (canvasGroup && !showRequested_) CanvasGroupExtensions::Hide(*canvasGroup);
}

void LevelSelector::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    contents = map.Remap(contents);
    levelIconTemplate = map.Remap(levelIconTemplate);
    scrollRect = map.Remap(scrollRect);
    pageLabel = map.Remap(pageLabel);
    allPaintedText = map.Remap(allPaintedText);
    prevPageButton = map.Remap(prevPageButton);
    nextPageButton = map.Remap(nextPageButton);
    if (prevPageButton) prevPageButton->SetActive(currentPage > minPage);
    if (nextPageButton) nextPageButton->SetActive(currentPage < maxPage);

    // Init destroys whatever this list holds, so a clone has to list its own icons and not those
    // of its source.
    for (auto& icon : visibleIcons) icon = map.Remap(icon);
}

void LevelSelector::Show() {
    showRequested_ = true;
    if (!initialized) Init();
    LerpUtil::Delay1FrameStart(*this, [this] {
        if (canvasGroup) CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
    });
}

void LevelSelector::Hide() {
    showRequested_ = false;
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
}

void LevelSelector::ToPrevPage() {
    if (currentPage == minPage) return;
    --currentPage;
    Init();
}

void LevelSelector::ToNextPage() {
    if (currentPage == maxPage) return;
    ++currentPage;
    Init();
}

void LevelSelector::Init() {
    const auto& answers = StageMaker::Instance()->answers;
    const int n = static_cast<int>(answers.size());
    const int m = Vellum::StageSystem::StageScoreManager::Default().MaxClearStageID();
    const bool firstBuild = currentPage < 0;

    // Rounds up to whole pages, numbered from 1. With nine icons a page, 18 pictures give 17 / 9 +
    // 1 = 2 pages and 19 give 3; an empty list still has one page.
    maxPage = std::max(n - 1, 0) / OnePageNum + 1;
    // A missing callback or a level that is not chosen yet (0) counts as level 1.
    const int level = std::max(currentLevel ? currentLevel() : 1, 1);
    if (firstBuild) {
        // The page of the current level's picture: past the last picture the levels go round the
        // list again, and their page is not the last one.
        currentPage = engine::Mathf::Clamp(GetPageIndex(StageList::IndexOfLevel(level, n)), minPage, maxPage);
    }
    if (allPaintedText) {
        const bool allPainted = StageList::AllPainted(m, n);
        if (allPainted) allPaintedText->SetText(LangLocalizer::Loc("levels.all_painted"));
        allPaintedText->gameObject()->SetActive(allPainted);
    }
    if (pageLabel) {
        pageLabel->SetText(
            LangLocalizer::FormatText("{0}/{1}", {std::to_string(currentPage), std::to_string(maxPage)}));
    }

    if (prevPageButton) prevPageButton->SetActive(currentPage > minPage);
    if (nextPageButton) nextPageButton->SetActive(currentPage < maxPage);

    // Icons of the previous page go first; otherwise they would stay on screen under the new ones.
    for (auto& icon : visibleIcons)
        if (icon) engine::Destroy(icon.get());
    visibleIcons.clear();

    if (levelIconTemplate) {
        engine::Transform* parent = contents ? &contents->transform() : nullptr;
        // Picture indices are 0-based and pages 1-based: at nine a page, page 2 covers indices 9
        // to 17, cut short by n on the last page.
        for (int i = OnePageNum * (currentPage - 1); i < n && i < OnePageNum * currentPage; ++i) {
            LevelIcon* icon = engine::Instantiate(levelIconTemplate.get(), parent);
            if (!icon) continue;
            icon->gameObject()->SetActive(true);
            // Three by three, filled row by row from the top left (the grid an editor would lay out).
            if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
                // Index 13 on page 2 is slot 4: column 1, row 1, hence offset (0, 0), the middle
                // of the grid. Slot 0 lands one spacing left and one up.
                const int slot = i - OnePageNum * (currentPage - 1);
                rect->SetAnchoredPosition({(static_cast<float>(slot % 3) - 1.0f) * GridSpacing.x,
                                           (1.0f - static_cast<float>(slot / 3)) * GridSpacing.y});
            }
            const auto& sprite = answers[static_cast<std::size_t>(i)];
            // Level i + 1 in the first round of the list, the same picture's level in a later one.
            const int levelOfIcon = StageList::LevelOfPicture(i, level, n);
            // The icons can outlive a rebuild of this panel by a frame: hold it by handle.
            engine::Ref<LevelSelector> self(this);
            auto onTap = [self, levelOfIcon] {
                if (self && self->playLevel) self->playLevel(levelOfIcon);
            };
            // Index i stands for level i + 1, so `i > m` locks everything beyond the level after
            // the highest clear: with m = 3, levels 1 to 4 are open and level 5 is locked.
            icon->Init(IconPictureOf(sprite, i > m), onTap, sprite ? Stars::GetStarCount(sprite->name()) : 0, i > m);
            visibleIcons.emplace_back(icon->gameObject());
        }
    }

    if (firstBuild && scrollRect) {
        // Starts the scroll lower the further progress has come within a page: with m = 12 and
        // nine a page, 12 % 9 = 3 gives 1 - 3 / 9, about 0.67. Page changes leave the scroll
        // alone.
        scrollRect->SetVerticalNormalizedPosition(1.0f - static_cast<float>(std::max(m, 0) % OnePageNum) / OnePageNum);
    }
    initialized = true;
}

std::shared_ptr<engine::Sprite> LevelSelector::IconPictureOf(const std::shared_ptr<engine::Sprite>& picture,
                                                             bool locked) {
    if (!picture) return nullptr;
    // The lock state is part of the key because a picture can need both a silhouette and a
    // thumbnail over time. If making one fails, the entry stays null, so the full picture is
    // returned and the next call tries again.
    auto& made = iconPictures_[{picture, locked}];
    if (!made) made = locked ? MakeSilhouette(*picture) : MakeThumbnail(*picture);
    return made ? made : picture;
}
