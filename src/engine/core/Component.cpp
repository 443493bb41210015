/*
 * Connects a component to its owning object and to the running engine. SetEnabled records the flag
 * and runs the enable or disable step only while the owner is active, and routines are handed to
 * the current engine with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

// This and the name and tag getters need an owner; CompareTag also works without one and returns
// false.
Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

const std::string& Component::tag() const { return owner_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so isActiveAndEnabled reflects it once the owner is active.
    if (!owner_ || !owner_->activeInHierarchy() || destroyPending_) return;
    if (enabled) {
        Lifecycle::Enable(*this);
    } else if (enableCalled_) {
        // Disabling stops the per-frame calls only; routines keep running.
        enableCalled_ = false;
        // Reached only if enableCalled_ was set, and cleared beforehand so a repeat cannot call
        // OnDisable twice.
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    // Each refusal logs and returns a default handle instead of throwing.
    if (!e) {
        Log::Error("Component.StartRoutine: no engine is running.");
        return {};
    }
    if (!owner_ || !owner_->activeInHierarchy() || destroyPending_) {
        Log::Warning("Component.StartRoutine: '" + (owner_ ? owner_->name() : std::string("?")) +
                     "' is inactive or being destroyed; the routine does not run.");
        return {};
    }
    return e->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

}  // namespace engine
