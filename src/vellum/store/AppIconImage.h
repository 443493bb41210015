#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIImage.h"

namespace Vellum::Store {

/// Shows the application icon (StoreManager's appIconSprite) in an image of the framework's UI.
class AppIconImage : public engine::Cloneable<AppIconImage> {
public:
    /// The image the icon goes into; unset, the image on this object.
    engine::Ref<engine::UIImage> image;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override { image = map.Remap(image); }
};

}  // namespace Vellum::Store
