#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/image/Texture.h"
#include "engine/math/Color.h"

namespace engine {

/// How a mesh is coloured: a main texture (optional; a Texture2D or a render target) tinted by a
/// colour. Shared between renderers through shared_ptr, so changing it changes all of them.
class Material {
public:
    Material() = default;
    explicit Material(Color color, std::string name = "") : color(color), name_(std::move(name)) {}

    /// Multiplied with the texture (or drawn alone when there is none).
    Color color = Color::white();
    /// May be null.
    std::shared_ptr<Texture> mainTexture;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
