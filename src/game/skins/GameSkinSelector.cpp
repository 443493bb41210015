/*
 * Keeps the palette skin in use and runs the panel for browsing and unlocking skins. Two indexes
 * carry the state: selectedPage is the skin on the board, currentPage the page on show, and
 * OnPageChanged compares them to choose the control. Lock states live in the preferences under
 * each skin's sprite name, so skins must be filled before Awake reads them. Show builds the pages
 * once, after which the pager reports its moves to OnPageChanged. Select and a paid video both end
 * in UseSkin, which stores the name, changes the board and has the player set its inks again.
 */
#include "game/skins/GameSkinSelector.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/painting/Palette.h"
#include "game/painting/Player.h"
#include "game/skins/GameSkinIcon.h"
#include "game/skins/UnlockSkinDialog.h"
#include "game/text/LangLocalizer.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/GameEventKeys.h"
#include "game/util/LerpUtil.h"
#include "game/util/SavedPrefs.h"
#include "game/util/ScrollRectSnap.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/common/EnumerableExtensions.h"

namespace {

std::string Lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

void GameSkinSelector::Awake() {
    Vellum::AutoCreateSingletonBehaviour<GameSkinSelector>::Awake();
    if (!skins.empty()) {
        const std::string first = SkinAt(0);
        // Defaults only: kept in the store and written with its next save, since a launch that
        // loses them comes to the same values again.
        if (GetState(first) != StateUnlocked) engine::PlayerPrefs::SetInt(first, StateUnlocked);
        if (!engine::PlayerPrefs::HasKey(CurrentSkinNameKey)) engine::PlayerPrefs::SetString(CurrentSkinNameKey, first);
        // A stored name that is no skin, or one still locked (an edited file), leaves the free skin in use.
        const int stored = PageOf(engine::PlayerPrefs::GetString(CurrentSkinNameKey));
        // Half unlocked is not enough: a stored skin on page 2 with one view watched gives page 0.
        // The stored name is left as it is, so BuildPages has to check the lock again.
        currentPage = selectedPage = stored >= 0 && IsUnlocked(SkinAt(stored)) ? stored : 0;
        if (palette) palette->sprite = skins[static_cast<std::size_t>(selectedPage)];
    }
    if (titleLabel) titleLabel->SetText(LangLocalizer::Loc("skin.palettes"));
    if (unlockLabel) unlockLabel->SetText(LangLocalizer::Loc("skin.unlock"));
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

// A new reference field must be added here too, or a clone keeps using the original's object. The
// skins are shared sprites, not scene objects, and need no remapping.
void GameSkinSelector::RemapReferences(const engine::CloneMap& map) {
    for (auto& p : palettes) p = map.Remap(p);
    palette = map.Remap(palette);
    canvasGroup = map.Remap(canvasGroup);
    contents = map.Remap(contents);
    skinIconTemplate = map.Remap(skinIconTemplate);
    scrollRect = map.Remap(scrollRect);
    snap = map.Remap(snap);
    selectedButton = map.Remap(selectedButton);
    selectButton = map.Remap(selectButton);
    unlockButton = map.Remap(unlockButton);
    buttonLabel = map.Remap(buttonLabel);
    titleLabel = map.Remap(titleLabel);
    unlockLabel = map.Remap(unlockLabel);
    unlockSkinDialog = map.Remap(unlockSkinDialog);
    for (auto& icon : icons_) icon = map.Remap(icon);
}

// Bounded by palettes, which is filled apart from skins and may be shorter; a skin without a
// layout gives nullptr.
const Palette* GameSkinSelector::CurrentPaletteSetting() const {
    // The skin in use, not the page on show: the pager keeps a browsed page after the panel
    // closes, and the inks of a cleared palette must still fit the board.
    if (selectedPage < 0 || selectedPage >= static_cast<int>(palettes.size())) return nullptr;
    return palettes[static_cast<std::size_t>(selectedPage)].get();
}

void GameSkinSelector::Show() {
    showRequested_ = true;
    if (!initialized) BuildPages();
    engine::Ref<GameSkinSelector> self = this;
    // Hide may be called, or the selector destroyed, during the frame of waiting, so both are
    // checked again before the fade starts.
    LerpUtil::Delay1FrameStart(*this, [self] {
        if (self && self->canvasGroup && self->showRequested_) CanvasGroupExtensions::AnimShow(*self->canvasGroup, *self);
    });
}

void GameSkinSelector::Hide() {
    showRequested_ = false;
    if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
}

void GameSkinSelector::BuildPages() {
    initialized = true;
    currentPage = 0;
    const int n = static_cast<int>(skins.size());
    const std::string inUse = engine::PlayerPrefs::GetString(CurrentSkinNameKey);
    if (contents) {
        engine::Vector2 size = contents->sizeDelta();
        contents->SetSizeDelta({pageWidth * static_cast<float>(n), size.y});
    }
    for (int i = 0; i < n; ++i) {
        GameSkinIcon* icon = nullptr;
        if (skinIconTemplate) {
            icon = engine::Instantiate(skinIconTemplate.get(), contents ? &contents->transform() : nullptr);
            if (icon) {
                icon->gameObject()->SetActive(true);
                // Centres the row of pages on the contents: with 3 pages of 800 they sit at -800,
                // 0 and 800, with 4 at -1200, -400, 400 and 1200.
                if (auto* rect = icon->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * pageWidth,
                                               rect->anchoredPosition().y});
                const std::string word = i < static_cast<int>(skinNames.size()) ? skinNames[static_cast<std::size_t>(i)] : "";
                icon->Init(i < static_cast<int>(palettes.size()) ? palettes[static_cast<std::size_t>(i)].get() : nullptr,
                           skins[static_cast<std::size_t>(i)],
                           LangLocalizer::Loc(LangLocalizer::FormatText("palette.{0}", {Lower(word)})));
                icon->SetLocked(!IsUnlocked(SkinAt(i)));
            }
        }
        // Added even when no icon was made, so that an index into icons_ is always the page
        // number.
        icons_.emplace_back(icon);
        if (SkinAt(i) == inUse && IsUnlocked(inUse)) selectedPage = currentPage = i;
    }
    // Has to follow the loop, since the pager opens on the currentPage found there.
    if (snap) {
        engine::Ref<GameSkinSelector> self = this;
        snap->Init(scrollRect.get(), currentPage, n, [self](int page) {
            if (self) self->OnPageChanged(page);
        });
        snap->onTap = [self] {
            if (self) self->Select();
        };
    }
    // With no skins OnPageChanged returns at once, and these states are what stays on the panel.
    SetShown(selectedButton, true);
    SetShown(selectButton, false);
    SetShown(unlockButton, false);
    OnPageChanged(currentPage);
}

// Also serves as a refresh: Select and Unlock call it with the page already on show after a state
// has changed.
void GameSkinSelector::OnPageChanged(int page) {
    if (!ValidPage(page)) return;
    currentPage = page;
    const std::string skin = SkinAt(page);
    // Shows the views still needed: ×2 for an untouched skin, ×1 after one video, ×0 once
    // unlocked.
    if (buttonLabel)
        buttonLabel->SetText(LangLocalizer::FormatText("×{0}", {std::to_string(GetRemainViewCount(skin))}));
    const bool unlocked = IsUnlocked(skin);
    // icons_ is empty until the panel is first shown, and an entry can be null, so both are
    // checked.
    if (page < static_cast<int>(icons_.size()) && icons_[static_cast<std::size_t>(page)])
        icons_[static_cast<std::size_t>(page)]->SetLocked(!unlocked);
    // The three conditions exclude each other, so just one control shows. With page 0 in use, a
    // locked page 2 gets the unlock control, and the select control once it is unlocked.
    SetShown(selectedButton, page == selectedPage);
    SetShown(selectButton, page != selectedPage && unlocked);
    SetShown(unlockButton, page != selectedPage && !unlocked);
}

void GameSkinSelector::ToPage(int page) {
    if (skins.empty()) return;
    // With 3 skins, a request for page 5 becomes 2 and one for -1 becomes 0, so an arrow at either
    // end stays on its page.
    page = engine::Mathf::Clamp(page, 0, static_cast<int>(skins.size()) - 1);
    if (snap) {
        snap->currentPoint = page;
        // The scroll target is set only if the pager has a point for this page; the label and
        // controls below change either way.
        if (page < static_cast<int>(snap->points.size())) {
            snap->LerpH = true;
            snap->targetH = snap->points[static_cast<std::size_t>(page)];
        }
    }
    if (page != currentPage) OnPageChanged(page);
}

void GameSkinSelector::Select() {
    // Taps on any page arrive here, so a locked page has to be ignored quietly.
    if (!ValidPage(currentPage) || !IsUnlocked(SkinAt(currentPage))) return;
    UseSkin(currentPage);
    OnPageChanged(currentPage);
}

// Does not check the lock itself; callers do so first, Select through IsUnlocked and the video
// path through TryUnlock.
void GameSkinSelector::UseSkin(int page) {
    if (!ValidPage(page)) return;
    SavedPrefs::SetString(CurrentSkinNameKey, SkinAt(page));
    if (palette) palette->sprite = skins[static_cast<std::size_t>(page)];
    // Must come before SetInk: CurrentPaletteSetting answers from selectedPage, and would still
    // give the old skin's layout.
    selectedPage = page;
    if (Player* player = Player::FindInstance()) player->SetInk();
}

void GameSkinSelector::Unlock() {
    engine::Ref<GameSkinSelector> self = this;
    // The skin is fixed by name at the press, while the refresh afterwards uses whichever page is
    // on show when the video ends.
    Unlock(
        SkinAt(currentPage),
        [self] {
            if (self) self->OnPageChanged(self->currentPage);
        },
        [] {});
}

void GameSkinSelector::Unlock(const std::string& skinName, std::function<void()> onSuccess,
                              std::function<void()> onFailed) {
    // An unknown name fails before any video, so no view is stored under a key that is not a skin.
    if (!showRewardedVideo || PageOf(skinName) < 0) {
        if (onFailed) onFailed();
        return;
    }
    engine::Ref<GameSkinSelector> self = this;
    // TryUnlock is static and stands first in the condition, so a paid view is counted even if the
    // selector is gone by then; only UseSkin needs it alive.
    showRewardedVideo(
        [self, skinName, onSuccess] {
            // The skin just unlocked goes on the board, whichever page the selector shows.
            if (TryUnlock(skinName) && self) self->UseSkin(self->PageOf(skinName));
            // Runs after a first view as well, when the skin is still locked: success means the
            // video paid, not that the skin opened.
            if (onSuccess) onSuccess();
        },
        [onFailed] {
            if (onFailed) onFailed();
        });
}

void GameSkinSelector::ShowUnlockSkinDialog(std::function<void()> onFinish) {
    if (unlockSkinDialog && isRewardedVideoLoaded && isRewardedVideoLoaded()) {
        std::vector<int> locked;
        for (int i = 0; i < static_cast<int>(skins.size()); ++i)
            if (!IsUnlocked(SkinAt(i))) locked.push_back(i);
        // Shuffling and taking the front makes the random pick among the locked skins, half
        // unlocked ones included.
        locked = Vellum::EnumerableExtensions::Shuffle(std::move(locked));
        if (!locked.empty()) {
            unlockSkinDialog->Show(skins[static_cast<std::size_t>(locked.front())], std::move(onFinish));
            return;
        }
    }
    // Reached with onFinish intact, because it is moved only on the branch that returns.
    if (onFinish) onFinish();
}

// The values are not in order of progress: a skin goes 0, 2, 1, so states must be compared by
// equality, never by size.
int GameSkinSelector::GetState(const std::string& skinName) {
    const int state = engine::PlayerPrefs::GetInt(skinName, StateLocked);
    return state == StateUnlocked || state == StateOneViewWatched ? state : StateLocked;
}

bool GameSkinSelector::IsUnlocked(const std::string& skinName) { return GetState(skinName) == StateUnlocked; }

int GameSkinSelector::GetRemainViewCount(const std::string& skinName) {
    switch (GetState(skinName)) {
        case StateUnlocked: return 0;
        case StateOneViewWatched: return 1;
        default: return 2;
    }
}

// Two calls open a skin: the first turns 0 into 2 and returns false, the second turns 2 into 1 and
// returns true. Later calls return true without storing or sending anything.
bool GameSkinSelector::TryUnlock(const std::string& skinName) {
    switch (GetState(skinName)) {
        case StateUnlocked: return true;
        case StateOneViewWatched:
            SavedPrefs::SetInt(skinName, StateUnlocked);
            Vellum::Analytics::AnalyticsManager::Instance().SendEvent(GameEventKeys::UnlockSkinKey(), skinName);
            return true;
        default: SavedPrefs::SetInt(skinName, StateOneViewWatched); return false;
    }
}

std::string GameSkinSelector::SkinAt(int page) const {
    if (!ValidPage(page) || !skins[static_cast<std::size_t>(page)]) return "";
    return skins[static_cast<std::size_t>(page)]->name();
}

int GameSkinSelector::PageOf(const std::string& skinName) const {
    // SkinAt gives "" for a null sprite, so an empty name would otherwise match such an entry.
    if (skinName.empty()) return -1;
    for (int i = 0; i < static_cast<int>(skins.size()); ++i)
        if (SkinAt(i) == skinName) return i;
    return -1;
}
