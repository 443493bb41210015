/*
 * Deep-copies an object tree and brings the copy to life in separate passes. CopyTree builds the
 * objects and components without running hooks and records each original with its copy.
 * Lifecycle::Copy then remaps references, hands the root to its parent or the active scene,
 * registers the components, sets the active flags and only then wakes components through Enable.
 * Hooks can run arbitrary code, so everything they might look at has to be in place before that
 * last pass.
 */
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Shared by the whole recursion. The component pointers do not own anything; the copied objects
// do.
struct CopyState {
    CloneMap map;
    std::vector<Component*> components;
};
}  // namespace

static std::unique_ptr<GameObject> CopyTree(const GameObject& src, CopyState& state);

GameObject* Lifecycle::Copy(const GameObject& original, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Instantiate: no engine is running.");
        return nullptr;
    }
    CopyState state;
    std::unique_ptr<GameObject> root = CopyTree(original, state);
    root->name_ = original.name_ + "(Clone)";
    // This waits until the full tree exists, because a component may refer to an object or
    // component that is copied after it.
    for (Component* c : state.components) c->RemapReferences(state.map);

    GameObject* raw = root.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        p->children_.push_back(std::move(root));
    } else {
        engine->activeScene().roots_.push_back(std::move(root));
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(*raw, subtree);
    Scene* scene = parent ? parent->gameObject()->scene_ : &engine->activeScene();
    for (GameObject* g : subtree) {
        g->scene_ = scene;
        g->activeInHierarchy_ = false;  // RefreshActive computes it and wakes what is active
    }
    for (Component* c : state.components) engine->RegisterComponent(c);
    // Set every flag first, then wake: parents' components before children's.
    for (GameObject* g : subtree) {
        // Parents come before children in subtree, so the parent's flag is already final here. An
        // active child under an inactive parent gets true && false = false.
        bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : true;
        g->activeInHierarchy_ = g->activeSelf_ && parentActive;
    }
    for (GameObject* g : subtree) {
        if (!g->activeInHierarchy_) continue;
        // The pointers are copied first because a hook may add components, which would invalidate
        // an iterator over components_.
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) Enable(*c);
    }
    return raw;
}

static std::unique_ptr<GameObject> CopyTree(const GameObject& src, CopyState& state) {
    auto copy = Lifecycle::NewObject(src.name());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    // Sets the bare flag instead of calling SetActive, which would run hooks on a half-built tree.
    Lifecycle::SetActiveFlag(*copy, src.activeSelf());
    copy->transform().CopyLocalFrom(src.transform());
    state.map.Add(&src, copy.get());
    for (auto& c : src.components()) {
        if (c->isDestroyPending()) continue;
        std::unique_ptr<Component> cc = c->Clone();
        // A component that cannot be cloned is skipped, and the rest of the tree is still copied.
        if (!cc) {
            Log::Warning("Instantiate: a component on '" + src.name() + "' cannot be copied and was left out.");
            continue;
        }
        state.map.Add(c.get(), cc.get());
        state.components.push_back(cc.get());
        Lifecycle::AttachQuietly(*copy, std::move(cc));
    }
    for (auto& child : src.children()) {
        if (child->isDestroyPending()) continue;
        auto cc = CopyTree(*child, state);
        Lifecycle::AdoptQuietly(*copy, std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> Lifecycle::NewObject(const std::string& name) {
    // The constructor is private and open to Lifecycle as a friend, so std::make_unique could not
    // call it.
    return std::unique_ptr<GameObject>(new GameObject(name));
}

void Lifecycle::SetActiveFlag(GameObject& g, bool active) { g.activeSelf_ = active; }

void Lifecycle::AttachQuietly(GameObject& g, std::unique_ptr<Component> c) {
    c->owner_ = &g;
    g.components_.push_back(std::move(c));
}

// scene_ is left unset here; Copy fills it in for the whole subtree once the root has its place.
void Lifecycle::AdoptQuietly(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null or was destroyed.");
        return nullptr;
    }
    return Lifecycle::Copy(*original, parent);
}

}  // namespace engine
