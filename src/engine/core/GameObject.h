#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

/// A scene object: name, tag, layer, active flag, a Transform, its components and its children
/// (which it owns). Created with GameObject::Create into the current scene; destroyed with
/// engine::Destroy at the end of the frame.
class GameObject : public Object {
public:
    /// A new, active object in the active scene (or under `parent`), owned by the scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer 0-31; other values are refused with a logged error.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable on the hierarchy's enabled components;
    /// deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isDestroyPending() const { return destroyPending_; }

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// The first component of type T (or derived) not pending destruction, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentPending(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentPending(*c)) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool ComponentPending(const Component& c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_{this};
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

/// Destroys an object (with its children) or a component at the end of the frame. Destroying
/// something already pending is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Deep-copies `original` with its children and components under `parent` (nullptr = scene
/// root); references between objects inside the copy point to the copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr);
/// Marks a root object (or the root of its hierarchy) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);
/// The first active, enabled component of type T in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// The first active object with this name in the loaded scenes, or nullptr.
GameObject* Find(std::string_view name);

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent) {
    if (!originalComponent) return nullptr;
    const GameObject* src = originalComponent->gameObject();
    GameObject* copy = Instantiate(src, parent);
    if (!copy) return nullptr;
    // The component at the same index on the copy.
    const auto& comps = src->components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == originalComponent) {
            for (auto& c : copy->components())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    return copy->GetComponent<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes())
        for (auto& root : s->roots()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            for (T* t : found)
                if (includeInactive || static_cast<const Component*>(t)->enabled()) out.push_back(t);
        }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* s : LoadedScenes())
        for (auto& root : s->roots())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (includeInactive || static_cast<const Component*>(t)->enabled()) return t;
    return nullptr;
}
}  // namespace engine
