/*
 * Looks up a level's picture by wrapping the level around the answers list, and cuts a sprite's
 * pixels out of its texture.
 */
#include "game/StageMaker.h"

#include "game/StageList.h"

std::string StageMaker::AnswerNameOfLevel(int level) {
    StageMaker* maker = FindInstance();
    if (!maker) return "";
    auto sprite = maker->AnswerOfLevel(level);
    return sprite ? sprite->name() : "";
}

std::shared_ptr<engine::Sprite> StageMaker::AnswerOfLevel(int level) const {
    // With 5 pictures, level 7 gives index 1; an empty list gives -1, hence the null.
    const int k = StageList::IndexOfLevel(level, static_cast<int>(answers.size()));
    return k < 0 ? nullptr : answers[k];
}

std::shared_ptr<engine::Texture2D> StageMaker::GetTextureFromSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    const auto& source = sprite->texture();
    const engine::Rect r = sprite->rect();
    // This shares the source texture instead of copying it, so changes to the result also reach
    // the sprite.
    if (static_cast<int>(r.width) == source->width()) return source;
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels(source->image().GetPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h));
    texture->Apply();
    return texture;
}
