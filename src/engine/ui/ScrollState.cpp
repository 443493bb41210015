/*
 * Moves one scroll axis through time using plain numbers. Lo and Hi derive the allowed range from
 * the sizes, and Offset, the signed way back into it, drives both the edge handling in Drag and
 * the return in Step. BeginDrag records an origin, Drag places the content from it, and Step turns
 * the resulting movement into a velocity that feeds the spring or glide after release. The sizes
 * and pivot must be current before any of these run.
 */
#include "engine/ui/ScrollState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Critically damped spring towards target; smoothTime in seconds (the usual game smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x by a polynomial in the denominator, so the factor shrinks towards 0 on a
    // long frame and the spring doesn't blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}
}  // namespace

float ScrollAxis::Lo() const {
    // Content of 300 in a view of 100 ranges from -200 to 0; content of 60 with pivot 0.5 has both
    // ends at 20.
    return contentSize > viewSize ? viewSize - contentSize : (viewSize - contentSize) * contentPivot;
}
float ScrollAxis::Hi() const { return contentSize > viewSize ? 0.0f : (viewSize - contentSize) * contentPivot; }

float ScrollAxis::Offset(float at) const {
    if (at > Hi()) return Hi() - at;
    if (at < Lo()) return Lo() - at;
    return 0.0f;
}

float ScrollAxis::normalized() const {
    float range = contentSize - viewSize;
    return range > 0.0f ? -position / range : 0.0f;
}

void ScrollAxis::SetNormalized(float n) {
    float range = contentSize - viewSize;
    // Nothing clamps n, so values outside 0 to 1 put the content past an edge. Content that fits
    // keeps its position.
    if (range > 0.0f) position = -n * range;
    velocity = 0.0f;
}

float ScrollAxis::RubberDelta(float over, float view) {
    if (view <= 0.0f) return 0.0f;
    // Approaches view as the pull grows: 100 over in a view of 100 gives about 35.5.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view * (over < 0.0f ? -1.0f : 1.0f);
}

void ScrollAxis::BeginDrag() {
    dragOrigin_ = previous_ = position;
    velocity = 0.0f;
}

void ScrollAxis::Drag(float pointerDelta, MovementType movement) {
    // Measured from the drag's origin, not the current position, so rubber-band damping doesn't
    // compound across calls.
    float wanted = dragOrigin_ + pointerDelta;
    float offset = Offset(wanted);
    if (movement == MovementType::Unrestricted || offset == 0.0f) {
        position = wanted;
        return;
    }
    float edge = wanted + offset;
    // The offset points back inside, hence the subtraction: wanted 100 with Hi 0 and view 100
    // gives offset -100, edge 0 and position 35.5.
    position = movement == MovementType::Clamped ? edge : edge - RubberDelta(offset, viewSize);
}

void ScrollAxis::Step(float dt, bool dragging, const ScrollSettings& s) {
    if (dt <= 0.0f) return;
    if (dragging) {
        if (s.inertia) {
            float now = (position - previous_) / dt;
            // Blending smooths out uneven pointer movement; from dt 0.1 upwards the newest speed
            // replaces the old one entirely.
            velocity += (now - velocity) * std::min(1.0f, dt * 10.0f);
        }
    } else {
        float offset = s.movementType == MovementType::Unrestricted ? 0.0f : Offset(position);
        if (s.movementType == MovementType::Elastic && offset != 0.0f) {
            position = SmoothDamp(position, position + offset, velocity, s.elasticity, dt);
            if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
            // Within half a reference pixel the spring only creeps: land on the edge exactly.
            if (std::fabs(Offset(position)) < 0.5f) {
                position += Offset(position);
                velocity = 0.0f;
            }
        } else if (s.inertia && velocity != 0.0f) {
            // Raising the rate to dt makes the decay independent of frame rate: two half-second
            // steps slow the glide as much as one full second.
            velocity *= std::pow(s.decelerationRate, dt);
            if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
            position += velocity * dt;
        } else {
            velocity = 0.0f;
        }
        if (s.movementType == MovementType::Clamped) {
            float o = Offset(position);
            if (o != 0.0f) {
                position += o;
                velocity = 0.0f;
            }
        }
    }
    previous_ = position;
}

}  // namespace engine
