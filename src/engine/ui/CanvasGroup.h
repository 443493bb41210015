#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// What the canvas groups above an object add up to: alpha multiplied, the flags and-ed.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Fades and gates a UI subtree: its alpha multiplies into every graphic below it, and it can make
/// the subtree non-interactable or let the pointer pass through. Nested groups multiply unless a
/// group ignores its parents.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    /// 0 (invisible) to 1.
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    /// When false, buttons and other selectables below do not react.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// When false, ray queries pass through everything below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    /// When true, groups above this one are not applied to its subtree.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    /// Folds this group (when enabled) into the state inherited from above.
    GroupState Apply(GroupState above) const;
    /// The combined state of every enabled group at or above `object`.
    static GroupState StateAt(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
