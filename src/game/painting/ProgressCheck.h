#pragma once
#include <memory>
#include <optional>

#include "engine/image/Texture.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Material.h"

class ColorChecker;
namespace paint {
class PaintCanvas;
}

/// Scores snapshots of the canvas for the colour checker, at most one every Interval seconds: a
/// check asked for too soon is kept and runs as soon as the interval allows, so the last stroke
/// of a painting is scored without waiting for another touch.
class ProgressCheck {
public:
    /// Seconds of scaled game time between two snapshots.
    static constexpr float Interval = 0.5f;

    /// Whether a check asked for at `now` (seconds, scaled game time) runs now; a refused one is
    /// kept pending.
    bool Ask(float now);
    /// A kept check may run at `now`.
    bool Due(float now) const { return pending_ && now >= next_; }
    /// Snapshots the canvas's texture and has the checker score it; the painted rate, or none when
    /// there was nothing to score.
    std::optional<float> Score(const paint::PaintCanvas* canvas, ColorChecker* checker);
    /// The last snapshot scored (each is only kept until the next).
    const std::shared_ptr<const engine::Texture2D>& lastSnapshot() const { return snapshot_; }

    /// A readable copy of a texture's pixels (same size, 8 bits per channel).
    static std::shared_ptr<engine::Texture2D> ToTexture2D(const engine::Texture& texture);

private:
    float next_ = 0.0f;                                  // seconds, scaled game time: the earliest next snapshot
    bool pending_ = false;                               // a check was refused and waits for next_
    bool materialTaken_ = false;                         // the canvas's material was looked up
    std::shared_ptr<engine::Material> material_;         // the canvas's material, whose texture is copied
    std::shared_ptr<const engine::Texture2D> snapshot_;  // the copy last scored
};
