#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "vellum/common/TypeName.h"

namespace Vellum {

/// The lines a singleton lookup logs; the two singleton kinds word them differently.
struct SingletonMessages {
    const char* creating;  // followed by the type name
    const char* cantFind;
    const char* cantCreate;
};

/// The held T, else the scene's T, else a new scene object named after T carrying one; nullptr
/// (with a warning and an error) when none can be made. Main thread only.
template <class T>
T* FindOrCreateSingleton(engine::Ref<T>& held, const SingletonMessages& messages) {
    if (T* t = held.get()) return t;
    if (T* found = engine::FindObjectOfType<T>()) {
        held = engine::Ref<T>(found);
        return found;
    }
    const std::string name = SimpleTypeNameOf<T>();
    if (engine::Engine::Current()) {
        engine::Log::Info(messages.creating + name);
        T* created = engine::GameObject::Create(name)->template AddComponent<T>();
        // Its Awake normally made it the instance already; an inactive scene root would not have.
        if (!held) held = engine::Ref<T>(created);
    }
    if (!held) {
        engine::Log::Warning(messages.cantFind + name);
        engine::Log::Error(messages.cantCreate + name);
    }
    return held.get();
}

}  // namespace Vellum
