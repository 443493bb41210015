#include "game/effects/LoadingIcon.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

engine::Routine Spin(LoadingIcon* self) {
    // The routine ends with its host, so `self` is alive whenever it resumes.
    while (true) {
        if (self->image) self->image->SetEnabled(true);
        engine::Transform& t = self->transform();
        t.SetLocalRotation(t.localRotation() * engine::Quaternion::Euler({0, 0, LoadingIcon::StepDegrees}));
        co_await engine::Seconds{LoadingIcon::StepSeconds};
    }
}

}  // namespace

void LoadingIcon::OnEnable() { StartRoutine(Spin(this)); }
