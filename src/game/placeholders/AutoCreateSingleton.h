#pragma once
// STAND-IN for Vellum's AutoCreateSingletonBehaviour<T> (foundation, src/vellum/common), which was
// not in the tree when the game controllers were written. Same contract: the scene's one T, found
// in the loaded scenes or created on a new object on first use, gone with its scene. Replace the
// base class of the controllers with the real one when it lands; callers use T::Instance() either way.
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace placeholder {

/// A scene component with one instance per scene, created on demand (stand-in, see above).
template <class T>
class AutoCreateSingletonBehaviour : public engine::Component {
public:
    /// The scene's T: the cached one, else one found in the loaded scenes, else a new one.
    static T& Instance() {
        if (T* t = Cached().get()) return *t;
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) found = engine::GameObject::Create(T::SingletonObjectName())->template AddComponent<T>();
        Cached() = engine::Ref<T>(found);
        return *found;
    }
    /// The scene's T if one exists, without creating it.
    static T* FindInstance() {
        if (T* t = Cached().get()) return t;
        T* found = engine::FindObjectOfType<T>(true);
        if (found) Cached() = engine::Ref<T>(found);
        return found;
    }

private:
    static engine::Ref<T>& Cached() {
        static engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace placeholder
