#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class Palette;

/// The five starting ink blobs of a palette and the materials that colour them. A blob's height
/// (its local y scale) is the amount of ink it holds.
class Inks : public engine::Cloneable<Inks> {
public:
    static constexpr engine::Color StartRed{1, 0, 0, 1};
    static constexpr engine::Color StartBlue{0, 0, 1, 1};
    static constexpr engine::Color StartGreen{0, 1, 0, 1};
    static constexpr engine::Color StartYellow{1, 1, 0, 1};
    static constexpr engine::Color StartWhite{1, 1, 1, 1};

    // Shared with every copy of the set, as material assets are.
    std::shared_ptr<engine::Material> red, blue, yellow, green, white;
    engine::Ref<engine::GameObject> redObj, blueObj, yellowObj, greenObj, whiteObj;

    /// Sets the five materials to the starting colours.
    void SetInitialColor();
    /// Deactivates the blue, yellow and green blobs (the mixing lesson uses red and white only).
    void InitMixTutorial();
    /// Moves each blob to the local position of its anchor in `palette`; missing anchors leave
    /// their blob where it is.
    void SetInkPosition(const Palette& palette);

    // The materials are shared, so the next level starts from the primary colours even if this
    // set's were changed.
    void OnDestroy() override { SetInitialColor(); }
    void RemapReferences(const engine::CloneMap& map) override;

    /// A blob's amount of ink: its local y scale.
    static float Height(const engine::GameObject& blob);
    /// Sets a blob's amount of ink and sizes its disc so that fuller blobs look bigger.
    static void SetHeight(engine::GameObject& blob, float height);
    /// The disc diameter (object units) a blob of this height is drawn with.
    static float DiscDiameterFor(float height);
    /// A blob's ink colour: its material's colour (white when it has none).
    static engine::Color ColorOf(const engine::GameObject& blob);
};
