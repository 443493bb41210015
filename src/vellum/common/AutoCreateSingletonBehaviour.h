#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessResets.h"
#include "vellum/common/SingletonLookup.h"
#include "vellum/common/TypeName.h"

namespace Vellum {

/// A game scene controller with one instance per scene, created on demand. The newest component
/// takes the instance; a destroyed instance is forgotten, so a reloaded scene's controller takes
/// its place. Subclasses overriding Awake or OnDestroy call these first.
template <class T>
class AutoCreateSingletonBehaviour : public engine::Component {
public:
    /// The scene's T, found or created; nullptr (logged) when none can be made. Main thread only.
    static T* Instance() {
        return FindOrCreateSingleton<T>(
            Held(), {"create singleton object: ", "can't find singleton object: ", "can't create singleton object: "});
    }

    /// Whether an instance is held (a destroyed one is not).
    static bool Exists() { return static_cast<bool>(Held()); }

    /// The held or the scene's T without creating one (code that must not bring a controller
    /// into being, such as a button of a scene being torn down); nullptr when there is none.
    static T* FindInstance() {
        if (T* held = Held().get()) return held;
        if (T* found = engine::FindObjectOfType<T>(true)) {
            Held() = engine::Ref<T>(found);
            return found;
        }
        return nullptr;
    }

    /// Makes t the instance only when none is held.
    static void SetInstance(T* t) {
        if (!Held()) Held() = engine::Ref<T>(t);
    }

    void Awake() override {
        if (T* mine = GetComponent<T>()) Held() = engine::Ref<T>(mine);
    }

    void OnDestroy() override {
        if (Held().get() == static_cast<T*>(this)) Held().reset();
    }

    /// When this component is not the instance, destroys its whole object; returns whether it did.
    bool CheckInstance() {
        if (Instance() == static_cast<T*>(this)) return false;
        engine::Destroy(gameObject());
        return true;
    }

private:
    static engine::Ref<T>& Held() {
        static engine::Ref<T> instance;
        static const engine::ProcessReset reset(SimpleTypeNameOf<T>() + " instance", [] { instance.reset(); });
        return instance;
    }
};

}  // namespace Vellum
