#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "game/PictureFixture.h"
#include "game/scene/MainScene.h"

namespace pigtest {

/// Pink and teal halves: the two-colour picture the level-flow tests play.
inline const Picture& PinkAndTeal() {
    static const Picture p = [] {
        Picture q;
        q.Fill(32, 32, 256, 480, kPink).Fill(256, 32, 480, 480, kTeal);
        return q;
    }();
    return p;
}

/// Main scene assets with the same picture under each name, in level order (the first level's
/// name decides whether it is the mixing tutorial).
inline MainSceneAssets AssetsOf(const Picture& picture, const std::vector<std::string>& names) {
    MainSceneAssets assets;
    auto texture = std::make_shared<engine::Texture2D>(picture.image);
    for (const std::string& name : names)
        assets.answers.push_back(
            engine::Sprite::Create(texture, engine::Rect(0, 0, 512, 512), {0.5f, 0.5f}, 100, name));
    return assets;
}

}  // namespace pigtest
