#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Texture.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/painting/PlayerLinks.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"
#include "paint/PaintCanvas.h"
#include "paint/Painter.h"

class ColorChecker;
class Inks;

/// Turns touches into the game's two activities: mixing ink blobs on the palette and painting
/// the canvas; also pinch zoom and pan, throttled progress checks and the palette animations.
class Player : public Vellum::AutoCreateSingletonBehaviour<Player> {
public:

    static constexpr float Distance = 100.0f;    // world units, every ray query
    static constexpr const char* CloneTag = "Respawn";

    // Scene references (what an editor would set).
    engine::Ref<engine::GameObject> palette;
    engine::Ref<engine::GameObject> inkParent;
    /// Builds a fresh ink set under a parent (nullptr = scene root); used when the palette is cleared.
    std::function<Inks*(engine::Transform* parent)> inksTemplate;
    engine::Ref<Inks> inkink;
    engine::Ref<paint::Painter> painter;
    engine::Ref<engine::UIImage> brushCurrentColorImage;
    engine::Ref<engine::UIImage> paintCircle;
    engine::Ref<ColorChecker> colorChecker;
    engine::Ref<engine::SpriteRenderer> waku;
    engine::Ref<paint::PaintCanvas> inkCanvas;
    PlayerLinks links;

    // State.
    std::vector<engine::Ref<engine::GameObject>> inks;
    engine::Ref<engine::GameObject> holdingInk;
    bool isPressed = false;
    bool isMoving = false;
    bool inCanvas = false;
    engine::Vector3 prevPos;      // screen pixels, z = 0
    float touchStartTime = 0.0f;  // seconds, scaled game time
    float y = 0.2f;
    float dy = 100.0f;  // pixels
    bool shownEvaluate = false;
    bool isMultiTouching = false;
    float prevPinchDist = 0.0f;
    engine::Vector2 prevPinchCenterPos;
    engine::Vector3 defaultCameraPos;
    float nextAnswerCheckTime = 0.0f;
    bool isTexturePickuped = false;
    std::shared_ptr<engine::Material> targetMaterial;
    std::shared_ptr<const engine::Texture2D> current;
    bool isClearing = false;

    void Start() override;
    void Update() override;

    /// Starts the clear animation unless one is running.
    void ClearPalette();
    /// Stops painting, shows the finished frame and slides the palette away.
    void GameClear();
    /// Slides the palette away (and leaves it there).
    void FinishPalette();
    /// Lays the blobs out on the current palette skin.
    void SetInk();
    /// One mixing step at a screen point (pixels).
    void PaintInk(engine::Vector2 screenPoint);
    /// Scores a canvas snapshot, at most every 0.5 s; shows Done above 90 % painted.
    void CheckAnswerProgress();
    /// Whether any UI element lies under a screen point (pixels).
    static bool IsPointerOverUIObject(engine::Vector2 screenPosition);
    /// A readable copy of a texture's pixels (same size, 8 bits per channel).
    static std::shared_ptr<engine::Texture2D> ToTexture2D(const engine::Texture& texture);

private:
    void UpdatePinch();
    void BeginPress(engine::Vector2 position);
    void HoldPress(engine::Vector2 position);
    void ReleasePress(engine::Vector2 position);
    void StampCanvasAt(engine::Vector3 screenPoint);
    void SetBrushColor(engine::Color color);
    void SetPaintCircleShown(bool shown);
    bool PaintCircleShown() const;
    void MovePaintCircleTo(engine::Vector2 screenPoint);
    const Palette* CurrentPalette() const;
    bool IsFinished() const { return links.IsFinished && links.IsFinished(); }

    // A check refused by the half-second throttle; it runs as soon as the throttle allows, so the
    // last stroke of a painting is scored without waiting for another touch.
    bool answerCheckPending_ = false;

    engine::Routine ClearRoutine();
    engine::Routine FinishPaletteRoutine();
    engine::Routine FinishFrameRoutine();
    engine::Routine Slide(std::vector<engine::Ref<engine::GameObject>> objects, std::vector<engine::Vector3> from,
                          std::vector<engine::Vector3> to, float seconds);
};
