/*
 * Decides when component hooks run as objects are activated, deactivated and destroyed. Two flags
 * on each component carry the rules: awoken_ limits Awake to one call, and enableCalled_ pairs
 * each OnDisable with an earlier OnEnable. The tree-wide methods gather objects and components
 * into local lists before calling hooks, because a hook may change the containers being walked.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Lifecycle::Enable(Component& c) {
    if (c.destroyPending_ || !c.owner_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back into Enable does not run a second time.
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object or disabled the component.
        if (c.destroyPending_ || !c.owner_->activeInHierarchy()) return;
    }
    // A disabled component on an active object still gets Awake, but its OnEnable waits.
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Lifecycle::Disable(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // Runs even when OnDisable was skipped, and after it, so routines started inside OnDisable end
    // too.
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(&c);
}

void Lifecycle::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    // Starts at the root just added and keeps going as the list grows, which yields the tree level
    // by level. Entries already in `out` are not expanded again.
    for (std::size_t i = out.size() - 1; i < out.size(); ++i)
        for (auto& child : out[i]->children_) out.push_back(child.get());
}

void Lifecycle::RefreshActive(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<GameObject*> turnedOn, turnedOff;
    for (GameObject* g : subtree) {
        // Parents were handled earlier in the list, so this flag is up to date; for `root` itself,
        // its parent's flag must already be right.
        bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : true;
        bool now = g->activeSelf_ && parentActive;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            (now ? turnedOn : turnedOff).push_back(g);
        }
    }
    // Hooks run after every flag is set, so a hook sees the final state of the hierarchy.
    for (GameObject* g : turnedOff) {
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) Disable(*c);
    }
    for (GameObject* g : turnedOn) {
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        // Enable checks the active flag again, so components are skipped if an earlier hook
        // switched their object off.
        for (Component* c : comps) Enable(*c);
    }
}

void Lifecycle::MarkDestroyPending(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* g : subtree) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) c->destroyPending_ = true;
    }
}

void Lifecycle::TearDown(Component& c) {
    c.destroyPending_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // A component that was never awake gets no OnDestroy. awoken_ stays set, so tear each
    // component down only once.
    if (c.awoken_) c.OnDestroy();
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(&c);
}

void Lifecycle::TearDown(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*> comps;
    for (GameObject* g : subtree)
        for (auto& c : g->components_) comps.push_back(c.get());
    // Parents' components go before their children's. Nothing is freed here; the objects still own
    // their components afterwards.
    for (Component* c : comps) TearDown(*c);
}

}  // namespace engine
