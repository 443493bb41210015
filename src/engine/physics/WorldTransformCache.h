#pragma once
#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Memo of world matrices and lossy scales for the span of one physics query. Transforms cannot
/// change during a query, so colliders that share a parent chain (ink blobs under their ink set)
/// compute it once instead of once each. Direct-mapped: a clash only costs a recomputation.
class WorldTransformCache {
public:
    /// A transform's local point in world space.
    Vector3 PointToWorld(const Transform& t, Vector3 local);
    /// The transform's world scale (as Transform::lossyScale).
    Vector3 LossyScale(const Transform& t);
    /// The transform's local-to-world matrix.
    const Matrix4x4& LocalToWorld(const Transform& t);

private:
    struct Entry {
        const Transform* key = nullptr;
        Matrix4x4 matrix;
        Vector3 lossyScale;
    };
    const Entry& Of(const Transform& t);

    std::array<Entry, 32> entries_{};
};

}  // namespace engine
