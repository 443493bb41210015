#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

/// Gives its text a random identifier (8-4-4-4-12 hexadecimal) the first time it is shown.
class UniqueId : public engine::Cloneable<UniqueId> {
public:
    engine::Ref<engine::UIText> uniqueId;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { uniqueId = map.Remap(uniqueId); }

    /// A random version-4 GUID from the engine's random numbers, lower-case.
    static std::string NewGuid();
};
