/*
 * Fills one selector page with its skin and passes taps on to the selector. Widgets that are not
 * wired are skipped.
 */
#include "game/skins/GameSkinIcon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/skins/GameSkinSelector.h"

void GameSkinIcon::Init(const Palette*, std::shared_ptr<engine::Sprite> skinSprite, const std::string& skinName) {
    if (skinImage) skinImage->SetSprite(std::move(skinSprite));
    if (skinNameText) skinNameText->SetText(skinName);
}

void GameSkinIcon::SetLocked(bool locked) {
    if (lockMark) lockMark->SetActive(locked);
    // A locked skin shows dimmed under its lock; an unlocked one in its own colours.
    if (skinImage) skinImage->SetColor(locked ? engine::Color{0.55f, 0.55f, 0.55f, 1.0f} : engine::Color::white());
}

// The tap carries no page number: Select acts on the page the selector has as current, not on this
// icon's own.
void GameSkinIcon::OnTap() {
    if (GameSkinSelector* selector = GameSkinSelector::FindInstance()) selector->Select();
}

// Points a cloned page at its own widgets; without this, pages cloned from one template would all
// write to the template's.
void GameSkinIcon::RemapReferences(const engine::CloneMap& map) {
    skinImage = map.Remap(skinImage);
    skinNameText = map.Remap(skinNameText);
    lockMark = map.Remap(lockMark);
}
