#pragma once

namespace engine {

/// How a scroll view treats content pulled past its edges.
enum class MovementType {
    Unrestricted,
    Elastic,
    Clamped
};

/// The motion rules of a scroll view.
struct ScrollSettings {
    MovementType movementType = MovementType::Elastic;
    /// Seconds (roughly) an over-pulled content takes to spring back.
    float elasticity = 0.1f;
    /// Whether the content keeps gliding after a drag.
    bool inertia = true;
    /// Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
};

/// One axis of a scroll view's motion as a plain value stepped each frame: where the content's low
/// edge sits relative to the viewport's low edge (canvas units), its velocity, and the drag.
class ScrollAxis {
public:
    float position = 0.0f;     // content low edge minus viewport low edge, canvas units
    float velocity = 0.0f;     // canvas units per second
    float contentSize = 0.0f;  // canvas units
    float viewSize = 0.0f;
    float contentPivot = 0.5f;  // where content smaller than the view rests, as a fraction

    /// The range of positions that show no empty space (one position when the content is small).
    float Lo() const;
    float Hi() const;
    /// What moves `at` back into [Lo, Hi] (0 inside).
    float Offset(float at) const;
    /// 0 shows the content's low end, 1 its high end (bottom and top, left and right).
    float normalized() const;
    void SetNormalized(float n);

    /// A drag starts: the glide stops and the current position becomes the drag's origin.
    void BeginDrag();
    /// The pointer moved `pointerDelta` canvas units since the drag began.
    void Drag(float pointerDelta, MovementType movement);
    /// Advances by dt seconds: tracks the drag's speed, or springs back and glides when released.
    void Step(float dt, bool dragging, const ScrollSettings& settings);

    /// How far content pulled `overStretch` past an edge is shown to move (the rubber band).
    static float RubberDelta(float overStretch, float viewSize);

private:
    float dragOrigin_ = 0.0f;
    float previous_ = 0.0f;
};

}  // namespace engine
