#pragma once
#include <memory>
#include <vector>

#include "engine/image/Sprite.h"

/// What the "Main" scene shows: the level pictures in play order, backgrounds and the star sprites.
struct MainSceneAssets {
    std::vector<std::shared_ptr<engine::Sprite>> answers;
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;
    std::shared_ptr<engine::Sprite> okStar;
    std::shared_ptr<engine::Sprite> ngStar;

    /// The assets folder's stages/order.txt and its pictures, the backgrounds and star sprites (each
    /// missing file logged and left out; an order line that is not a plain picture name, logged and
    /// skipped). Read afresh on every call.
    static MainSceneAssets Load();
    /// Load() of the shipped assets, once per process.
    static const MainSceneAssets& Shipped();
};

/// Builds the "Main" scene in code: camera, stage renderers, the canvases and controls of the level
/// flow, and the game controllers wired to them.
class MainScene {
public:
    /// Registers the "Main" builder with the current engine.
    static void Register(const MainSceneAssets& assets);
    /// Fills the active scene (what the registered builder runs).
    static void Build(const MainSceneAssets& assets);
};
