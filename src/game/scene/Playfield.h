#pragma once
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "paint/PaintCanvas.h"
#include "paint/Painter.h"

class Inks;
class Palette;
class PaperGrain;
class Player;

/// How the playfield is built.
struct PlayfieldDef {
    /// A UI rect to hold the brush swatch and the charge-up ring; nullptr makes a canvas of its own.
    engine::Transform* uiParent = nullptr;
    /// Load sprites from the assets folder (off in tests that have no assets).
    bool loadArt = true;
};

/// What BuildPlayfield made. The pointers are for wiring right after the build (keep Refs
/// beyond that).
struct Playfield {
    engine::Camera* camera = nullptr;
    engine::GameObject* easel = nullptr;
    paint::PaintCanvas* canvas = nullptr;
    /// The target picture beside the canvas, and the outline and mask that lie exactly over the
    /// canvas; their sprites are the stage builder's to set.
    engine::SpriteRenderer* answer = nullptr;
    engine::SpriteRenderer* line = nullptr;
    engine::SpriteRenderer* mask = nullptr;
    engine::SpriteRenderer* waku = nullptr;
    PaperGrain* paperGrain = nullptr;  ///< the grain over the canvas where no paint has landed
    engine::GameObject* paletteBoard = nullptr;
    Palette* paletteSetting = nullptr;
    Inks* inks = nullptr;
    paint::Painter* painter = nullptr;
    engine::UIImage* brushSwatch = nullptr;
    engine::UIImage* paintCircle = nullptr;
    engine::UIImage* mixSwatch = nullptr;  ///< the brush colour beside the pointer while mixing
    Player* player = nullptr;
    /// Makes another starting ink set sharing the same materials (what the player's clear uses).
    std::function<Inks*(engine::Transform* parent)> inksTemplate;
};

/// World layout of the playfield, world units (x right, z up the screen, camera above on +y).
namespace playfield {
inline constexpr engine::Vector3 CameraPosition{0.0f, 14.0f, 0.0f};
inline constexpr float CameraFieldOfView = 60.0f;
inline constexpr engine::Vector3 CanvasCenter{0.0f, 0.0f, 2.0f};
/// The canvas and its overlays are 512 px at 100 px per unit, scaled by this.
inline constexpr float CanvasScale = 1.3f;
inline constexpr engine::Vector3 PaletteCenter{0.0f, 0.0f, -5.3f};
inline constexpr float BlobScale = 0.6f;    // x and z scale of a blob
inline constexpr float StartHeight = 0.2f;  // ink of a starting blob
}  // namespace playfield

/// Builds the camera, easel with canvas, outline, mask, target picture and finish frame, the
/// palette board with its layout and five inks, the painter, the brush swatch, the charge-up ring
/// and the Player that drives them, in the active scene.
Playfield BuildPlayfield(const PlayfieldDef& def = {});
