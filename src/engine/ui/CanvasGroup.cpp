/*
 * Combines the canvas groups above an object into one state, by collecting them upwards and
 * applying them from the outermost inwards.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

GroupState CanvasGroup::Apply(GroupState above) const {
    // A disabled group passes the state through unchanged, even if it is set to ignore its
    // parents.
    if (!enabled()) return above;
    GroupState s = ignoreParentGroups_ ? GroupState{} : above;
    s.alpha *= alpha_;
    s.interactable = s.interactable && interactable_;
    s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts_;
    return s;
}

GroupState CanvasGroup::StateAt(const GameObject* object) {
    std::vector<const CanvasGroup*> chain;  // nearest first, up to the first group that ignores its parents
    bool stop = false;
    for (const GameObject* g = object; g && !stop; g = g->parentObject())
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            chain.push_back(group);
            stop = stop || (group->enabled() && group->ignoreParentGroups());
        }
    GroupState s;
    // Reversed so that parents apply first: alpha 0.5 inside alpha 0.5 scales by 0.25.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->Apply(s);
    return s;
}

}  // namespace engine
