#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

/// The palette half of a press: the blob the finger holds, the trail of copies its drag lays,
/// and one mixing step at a time through the game's mixing rule (InkMixing).
class PaletteMixer {
public:
    /// What one step did.
    struct Step {
        bool laid = false;                   ///< a copy of the held blob was laid (the step happened)
        std::optional<engine::Color> blend;  ///< the new brush colour, when the step touched blobs
    };

    /// A press along `ray`: an ink blob it meets becomes the held one (an earlier one stays held
    /// when it meets none). Returns what the ray met on the ink layer.
    std::optional<engine::RaycastHit> Press(const engine::Ray& ray);
    /// One mixing step where `ray` meets the palette board: the held blob leaves a copy there, at
    /// the press height, and that copy is held from then on.
    Step MixAt(const engine::Ray& ray);
    /// Destroys the trail of copies (the palette is being cleared).
    void DestroyTrail();

    const engine::GameObject* held() const { return held_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& trail() const { return trail_; }
    float pressHeight() const { return pressHeight_; }

private:
    engine::Ref<engine::GameObject> held_;                // the blob under the finger
    std::vector<engine::Ref<engine::GameObject>> trail_;  // every copy laid since the last clear
    float pressHeight_ = 0.2f;  // world units: the copies' height, the held blob's ink when pressed
};
