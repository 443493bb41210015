#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

/// Maps originals to their copies during Instantiate, so copied components can point their
/// references at the copies.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    /// The copy of `original`, or `original` itself when it lies outside the copied hierarchy.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return ref;
        auto it = map_.find(static_cast<const Object*>(target));
        return it == map_.end() ? ref : Ref<T>(static_cast<T*>(it->second));
    }
    template <class T>
    T* Remap(T* target) const {
        if (!target) return target;
        auto it = map_.find(static_cast<const Object*>(target));
        return it == map_.end() ? target : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// A behaviour attached to a scene object. The engine calls Awake and OnEnable when it is created
/// on an active object, Start before its first Update, the per-frame hooks while it is active and
/// enabled, and OnDisable/OnDestroy when it goes (destruction is deferred to the end of the frame).
class Component : public Object {
public:
    Component() = default;
    /// Copies only what a subclass copies; engine bookkeeping starts fresh on the copy.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Disabled components get no per-frame calls; their routines keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// Runs the routine now until its first wait, then on the frame loop, while this component's
    /// object is alive and active. Returns a handle for StopRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// A copy for Instantiate; nullptr means this component is not copied (logged).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on a copy after the whole hierarchy was copied: point references at the copies.
    virtual void RemapReferences(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
};

/// Gives a component class a Clone() by copy construction.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// The template bodies above need the full GameObject.
#include "engine/core/GameObject.h"
