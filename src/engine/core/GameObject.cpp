/*
 * Creates scene objects, gives them components and marks them for destruction. Ownership runs down
 * the tree through unique_ptr, from scene to root to child and component, so the raw pointers
 * handed out are borrowed. Destroy marks and queues; the engine erases the owning entry later, at
 * the end of the frame.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameObject.Create: no engine is running; '" + name + "' was not created.");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        raw->scene_ = p->scene_;
        // Inherited before any component is attached, so Attach already sees the object's true
        // active state.
        raw->activeInHierarchy_ = p->activeInHierarchy_;
        p->children_.push_back(std::move(owned));
    } else {
        raw->scene_ = &engine->activeScene();
        engine->activeScene().roots_.push_back(std::move(owned));
    }
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " is outside 0-31 on '" + name_ + "'.");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Children are affected too, since activeInHierarchy depends on the ancestors as well as on
    // activeSelf_.
    Lifecycle::RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // A component added to a dying object counts as dying too, so the engine's snapshots leave it
    // out.
    c->destroyPending_ = destroyPending_;
    components_.push_back(std::move(component));
    if (Engine* e = Engine::Current()) e->RegisterComponent(c);
    // Comes last because hooks may run here, and they need the owner set and the component stored
    // and registered.
    Lifecycle::Enable(*c);
}

bool GameObject::ComponentPending(const Component& c) { return c.isDestroyPending(); }

void Destroy(GameObject* object) {
    if (!object) {
        Log::Warning("Destroy: the object is null or was already destroyed.");
        return;
    }
    if (object->isDestroyPending()) return;
    // Marked at once, so lookups such as Find skip the object although its memory stays until the
    // flush.
    Lifecycle::MarkDestroyPending(*object);
    if (Engine* e = Engine::Current()) e->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) {
        Log::Warning("Destroy: the component is null or was already destroyed.");
        return;
    }
    if (component->isDestroyPending()) return;
    if (Engine* e = Engine::Current()) e->QueueDestroy(component);
}

// Walks each loaded scene in full on every call and returns the first match, or nullptr. Inactive
// objects are not found.
GameObject* Find(std::string_view name) {
    for (Scene* s : LoadedScenes()) {
        std::vector<GameObject*> all;
        for (auto& root : s->roots()) Lifecycle::CollectSubtree(*root, all);
        for (GameObject* g : all)
            if (g->activeInHierarchy() && !g->isDestroyPending() && g->name() == name) return g;
    }
    return nullptr;
}

void DontDestroyOnLoad(GameObject* object) {
    Engine* e = Engine::Current();
    if (!object || !e) return;
    // Scenes own whole hierarchies through their roots, so passing a child moves its topmost
    // ancestor and everything below it.
    GameObject* root = object;
    while (root->parentObject()) root = root->parentObject();
    Scene* from = root->scene();
    Scene* to = &e->persistentScene();
    if (from == to) return;
    root->transform().SetParent(nullptr, true);  // already a root: no-op, keeps code path single
    e->MoveRootToScene(root, *to);
}

}  // namespace engine
