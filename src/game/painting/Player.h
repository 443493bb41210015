#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/painting/CanvasBrush.h"
#include "game/painting/InputDispatch.h"
#include "game/painting/MouseCamera.h"
#include "game/painting/PaletteMixer.h"
#include "game/painting/PinchCamera.h"
#include "game/painting/ProgressCheck.h"
#include "paint/PaintCanvas.h"
#include "paint/Painter.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

class ColorChecker;
class Inks;

/// The scene objects a Player works with, as an editor would set them. Start looks up a missing
/// canvas and ink set in the scene; anything else missing is simply left out.
struct PlayerParts {
    engine::Ref<engine::GameObject> palette;  ///< the board, which slides away with the inks
    engine::Ref<Inks> inks;                   ///< the starting ink set; its object holds every blob
    /// Builds a fresh ink set under a parent (nullptr = scene root); used when the palette is cleared.
    std::function<Inks*(engine::Transform* parent)> inksTemplate;
    engine::Ref<paint::Painter> painter;
    engine::Ref<engine::UIImage> brushSwatch;  ///< shows the brush colour
    engine::Ref<engine::UIImage> paintCircle;  ///< the charge-up ring under the finger
    engine::Ref<engine::UIImage> mixSwatch;    ///< the brush colour beside the pointer while mixing
    engine::Ref<engine::SpriteRenderer> waku;  ///< the frame shown around a finished painting
    engine::Ref<paint::PaintCanvas> canvas;
    engine::Ref<PaperGrain> paperGrain;  ///< the grain over the unpainted canvas
};

/// Turns touches into the game's two activities: mixing ink blobs on the palette and painting
/// the canvas; also pinch zoom and pan, throttled progress checks and the palette animations.
/// The work is done by the helpers it owns and steps: InputDispatch, PinchCamera, PaletteMixer,
/// CanvasBrush and ProgressCheck.
class Player : public Vellum::AutoCreateSingletonBehaviour<Player> {
public:
    static constexpr float Distance = 100.0f;           // world units, every ray query
    static constexpr const char* CloneTag = "Respawn";  // the tag of blobs a drag laid

    /// The scene objects to work with (before the first frame).
    void SetParts(PlayerParts parts);
    /// A heavy vibration for a mix that matches a colour of the picture (the vibration manager's
    /// ImpactHeavy). The level flow, the stage, the zoom and the pop-ups are reached as the scene's
    /// singletons instead; this is the one call a scene hands in, and Start warns when it did not.

    void Start() override;
    void Update() override;

    /// Starts the clear animation unless one is running.
    void ClearPalette();
    /// Stops painting, shows the finished frame and slides the palette away.
    void GameClear();
    /// Slides the palette away (and leaves it there).
    void FinishPalette();
    /// Lays the blobs out on the palette skin in use.
    void SetInk();

    // What the auto-player (and the tests) read.
    /// The starting ink set in play (a clear replaces it).
    const Inks* inkSet() const { return inkSet_.get(); }
    /// The object every blob of the palette hangs under: the ink set's.
    const engine::GameObject* inkParent() const;
    const engine::GameObject* holdingInk() const { return mixer_.held(); }
    /// The copies laid since the last clear, oldest first (destroyed ones read as null).
    const std::vector<engine::Ref<engine::GameObject>>& trail() const { return mixer_.trail(); }
    /// World units: the height the current press lays its copies at.
    float pressHeight() const { return mixer_.pressHeight(); }
    /// Screen pixels the brush lands above a finger on the canvas (a mouse paints under itself).
    float paintLift() const { return paintLift_; }
    /// Stamps the brush has laid on the canvas.
    int stamps() const { return brush_.stamps(); }
    const paint::Painter* painter() const { return brush_.painter(); }
    const paint::PaintCanvas* inkCanvas() const { return brush_.canvas(); }
    bool isPressed() const { return input_.pressed(); }
    bool isClearing() const { return isClearing_; }
    /// The canvas snapshot the last progress check scored.
    const std::shared_ptr<const engine::Texture2D>& lastSnapshot() const { return progress_.lastSnapshot(); }

    /// Screen pixels from the pointer to the middle of the mixing swatch (up and to the right, out
    /// from under a finger; mirrored on an axis where that would leave the screen).
    static constexpr engine::Vector2 MixSwatchOffset{80.0f, 80.0f};

private:
    void Pinch();
    /// The wheel's zoom around the pointer and the right or middle button's pan.
    void MouseView();
    void ZoomAround(engine::Camera& camera, engine::Vector2 pointer, float notches);
    /// The faint ring under a mouse that hovers over the canvas between presses.
    void HoverRing();
    void ShowMixSwatch(bool shown, engine::Vector2 pointer = {});
    void BeginPress(engine::Vector2 position);
    void HoldPress(engine::Vector2 position);
    void ReleasePress(engine::Vector2 position);
    /// One mixing step at a screen point (pixels), and the match celebration it may earn.
    void MixAt(engine::Vector2 screenPoint);
    /// Scores a canvas snapshot, at most every half second; shows Done above 90 % painted.
    void CheckAnswerProgress();
    void SetBrushColor(engine::Color color);
    engine::Ref<engine::GameObject> InkParentRef() const;
    /// The level is over (none in the scene: still running).
    bool IsFinished() const;
    /// The stage runs the mixing lesson, which starts with two inks only.
    static bool InMixTutorial();
    bool MatchesAnswer(engine::Color color) const;

    engine::Routine ClearRoutine();
    engine::Routine FinishPaletteRoutine();
    engine::Routine FinishFrameRoutine();
    engine::Routine Slide(std::vector<engine::Ref<engine::GameObject>> objects, std::vector<engine::Vector3> from,
                          std::vector<engine::Vector3> to, float seconds);

    // Scene objects.
    engine::Ref<engine::GameObject> palette_;                       // the board, which slides away with the inks
    engine::Ref<Inks> inkSet_;                                      // the starting ink set in play
    std::function<Inks*(engine::Transform* parent)> inksTemplate_;  // makes the next ink set
    engine::Ref<engine::UIImage> brushSwatch_;                      // shows the brush colour
    engine::Ref<engine::UIImage> mixSwatch_;                        // the brush colour by the pointer
    engine::Ref<engine::SpriteRenderer> waku_;                      // the finished painting's frame
    engine::Ref<ColorChecker> colorChecker_;                        // scores mixes and snapshots

    // The helpers the frame is handed to.
    InputDispatch input_;     // this frame's gesture; whether a press is under way
    PinchCamera pinch_;       // two-finger zoom and pan
    MouseCamera mouse_;       // wheel zoom and button pan
    PaletteMixer mixer_;      // the held blob, the trail and the mixing steps
    CanvasBrush brush_;       // the brush colour, the ring and the stamps
    ProgressCheck progress_;  // the throttled canvas snapshots

    // The press under way.
    bool inCanvas_ = false;      // it began over the canvas (else over the palette)
    bool moving_ = false;        // the finger moved since the last still frame
    engine::Vector3 lastPoint_;  // screen pixels (z = 0), where the press last acted
    float pressStart_ = 0.0f;    // seconds, scaled game time
    bool matchShown_ = false;    // its mix already earned the match celebration
    float paintLift_ = 100.0f;   // screen pixels: a fifteenth of the screen height from Start on
    float pressLift_ = 0.0f;     // screen pixels this press paints above the pointer (0 for a mouse)

    bool isClearing_ = false;  // the clear animation runs; input waits
};
