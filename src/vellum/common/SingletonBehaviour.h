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

/// A scene component of which one instance exists: found in the loaded scenes or created on
/// demand. A duplicate loses its component at once and never runs AwakeValidly().
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    /// The one instance, found or created; nullptr (logged) when none can be made. Main thread only.
    static T* Instance() { return CreateInstance(); }

    static T* CreateInstance() {
        return FindOrCreateSingleton<T>(
            Held(), {"Create singleton object: ", "Can't find singleton object: ", "Can't create singleton object: "});
    }

    /// Whether an instance is held (a destroyed one is not).
    static bool IsInstantiated() { return static_cast<bool>(Held()); }

    /// Final so a subclass cannot bypass the duplicate check; set-up goes into AwakeValidly().
    void Awake() final {
        if (CheckInstance()) AwakeValidly();
    }

    /// Makes this component the instance when none is held; a duplicate destroys itself (only the
    /// component, not its object) and gives false.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!Held()) {
            Held() = engine::Ref<T>(self);
            return true;
        }
        if (Held().get() == self) return true;
        engine::Destroy(this);
        return false;
    }

    /// Keeps this component's object across scene loads.
    void DontDestroyOnLoad() { engine::DontDestroyOnLoad(gameObject()); }

protected:
    /// The set-up of the one valid instance; never runs on a duplicate.
    virtual void AwakeValidly() {}

private:
    static engine::Ref<T>& Held() {
        static engine::Ref<T> instance;
        static const engine::ProcessReset reset(SimpleTypeNameOf<T>() + " instance", [] { instance.reset(); });
        return instance;
    }
};

}  // namespace Vellum
