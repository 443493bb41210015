/*
 * Gives each renderer a private material on first request, with ownsMaterial_ recording whether
 * that has happened.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

namespace engine {

// ownsMaterial_ is not copied and stays false, so material() on the copy clones before anything is
// changed.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      shape(other.shape),
      size(other.size),
      sortingOrder(other.sortingOrder),
      material_(other.material_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
