/*
 * World-space values are computed on demand by walking up the parent chain from the stored local
 * ones; none are cached, so a read costs more the deeper the object sits and a move needs no
 * invalidation. The hierarchy lives in lists of unique_ptr, and OwnerList picks the one that holds
 * an object. Sibling changes reorder that list, while SetParent carries the pointer to another
 * list and then rewrites the local values if the world pose must stay.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parentObject();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = owner_->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) {
        Log::Error("Transform.GetChild: index " + std::to_string(index) + " out of range on '" + owner_->name() + "'.");
        return nullptr;
    }
    return &kids[static_cast<std::size_t>(index)]->transform();
}

// Walks down one name per pass: "a/b" looks for a here, then for b under a. An empty path gives
// this transform, and "a/" gives the same as "a". Among children of equal name the first wins and
// there is no backtracking, so a "b" under a second "a" is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->owner_->children())
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so an object counts as a child of itself; SetParent relies on
// that to refuse both cases with one call. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto* list = OwnerList(owner_);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

// The index is the final position, since the insert comes after the erase: in A B C D, moving A to
// 2 leaves B C D, then B C A D. Out-of-range values are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerList(owner_);
    if (!list) return;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto item = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(item));
}

// Any index past the end would do, as the clamp brings it down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* newOwner = newParent ? newParent->owner_ : nullptr;
    // Setting the current parent again changes nothing, not even the place among the siblings.
    if (newOwner == owner_->parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform.SetParent: '" + owner_->name() + "' cannot become a child of itself or its descendant.");
        return;
    }
    // Read before the move, because these getters go through the parent link that is replaced
    // below.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    auto* from = OwnerList(owner_);
    // A child takes its new parent's scene; an object moved to the root stays in its own, or goes
    // to the active scene if it has none.
    Scene* targetScene = newOwner ? newOwner->scene_ : owner_->scene_;
    if (!newOwner && !targetScene) {
        Engine* e = Engine::Current();
        targetScene = e ? &e->activeScene() : nullptr;
    }
    auto* to = newOwner ? &newOwner->children_ : (targetScene ? &targetScene->roots_ : nullptr);
    if (!from || !to) return;
    auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == owner_; });
    if (it == from->end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object along with
    // its list entry.
    std::unique_ptr<GameObject> moving = std::move(*it);
    from->erase(it);
    to->push_back(std::move(moving));
    owner_->parent_ = newOwner;
    // Descendants carry their own scene pointer, so the whole subtree is updated, not just the
    // moved object.
    if (owner_->scene_ != targetScene) {
        std::vector<GameObject*> subtree;
        Lifecycle::CollectSubtree(*owner_, subtree);
        for (GameObject* g : subtree) g->scene_ = targetScene;
    }
    if (worldPositionStays) {
        // The setters convert through the new parent, so they must run after parent_ is set.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides axis by axis: world scale 6 under a parent scale of 2 becomes local 3. An axis
        // where the parent's scale is 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    Lifecycle::RefreshActive(*owner_);
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

// Goes through the parent's inverse matrix, not this object's own, since localPosition_ is
// expressed in the parent's space.
void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Undoes the parent's rotation on the left, mirroring the product in rotation(); normalizing keeps
// rounding errors from building up in the stored value.
void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * world : world).normalized();
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// The parent's matrix stands on the left so that the local transform applies to a point first,
// then each ancestor's in turn.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

// The parent is tested first because a child also has a scene pointer, yet is not among that
// scene's roots. With neither, there is no list and the result is null.
std::vector<std::unique_ptr<GameObject>>* Transform::OwnerList(GameObject* g) {
    if (g->parent_) return &g->parent_->children_;
    if (g->scene_) return &g->scene_->roots_;
    return nullptr;
}

}  // namespace engine
