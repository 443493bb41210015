#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the cross-promotion manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::CrossPromotion {

/// Stand-in for the cross-promotion manager (see above).
class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager> {
public:
    static constexpr std::string_view TypeName = "CrossPromotionAdManager";
    void Init() override;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, CrossPromotionAdManager& manager);

}  // namespace Vellum::CrossPromotion
