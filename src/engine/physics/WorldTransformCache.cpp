/*
 * Computes world matrices and scales by walking up the parent chain and storing results in a small
 * table indexed by transform address. A reference into the table holds until a later lookup
 * overwrites its slot. Entries are matched by address alone, so a cache must not be reused after
 * its transforms change.
 */
#include "engine/physics/WorldTransformCache.h"

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

const WorldTransformCache::Entry& WorldTransformCache::Of(const Transform& t) {
    // Addresses 0x1040 and 0x1840 shift to 65 and 97, which both land in slot 1 of 32.
    const auto slot = (reinterpret_cast<std::uintptr_t>(&t) >> 6) % entries_.size();
    if (entries_[slot].key == &t) return entries_[slot];
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    Entry fresh;
    fresh.key = &t;
    if (const Transform* parent = t.parent()) {
        const Entry& p = Of(*parent);  // may reuse this slot: copy what is needed first
        fresh.matrix = p.matrix * local;
        fresh.lossyScale = Vector3::Scale(p.lossyScale, t.localScale());
    } else {
        fresh.matrix = local;
        fresh.lossyScale = t.localScale();
    }
    entries_[slot] = fresh;
    return entries_[slot];
}

Vector3 WorldTransformCache::PointToWorld(const Transform& t, Vector3 local) {
    // A point at the object's origin needs only the parent chain, not the object's own rotation.
    if (local == Vector3::zero()) {
        const Transform* parent = t.parent();
        return parent ? Of(*parent).matrix.MultiplyPoint3x4(t.localPosition()) : t.localPosition();
    }
    return Of(t).matrix.MultiplyPoint3x4(local);
}

Vector3 WorldTransformCache::LossyScale(const Transform& t) {
    const Transform* parent = t.parent();
    // Looking up just the parent keeps siblings from filling slots with their own entries.
    return parent ? Vector3::Scale(Of(*parent).lossyScale, t.localScale()) : t.localScale();
}

const Matrix4x4& WorldTransformCache::LocalToWorld(const Transform& t) { return Of(t).matrix; }

}  // namespace engine
