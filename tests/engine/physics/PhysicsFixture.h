#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/World.h"

namespace engine::physicstest {

/// A headless world plus a helper that puts a collider on a fresh object.
class PhysicsFixture {
protected:
    template <class C>
    C* Put(Vector3 position, int layer = 0, Vector3 eulerDegrees = {}, Vector3 scale = {1, 1, 1},
           Transform* parent = nullptr) {
        GameObject* g = GameObject::Create("collider", parent);
        g->SetLayer(layer);
        g->transform().SetLocalPosition(position);
        g->transform().SetLocalEulerAngles(eulerDegrees);
        g->transform().SetLocalScale(scale);
        return g->AddComponent<C>();
    }

    testing::World world;
};

}  // namespace engine::physicstest
