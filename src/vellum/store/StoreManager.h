#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

// STAND-IN for the store manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures. Of the real manager it already opens the
// outside pages (through the platform's link opener); the version check only logs at debug level.
namespace Vellum::Store {

/// Stand-in for the store manager (see above).
class StoreManager : public SettingsObject<StoreManager> {
public:
    static constexpr std::string_view TypeName = "StoreManager";

    /// The legal pages: settings of the project.
    std::string termsOfServiceUrl = "https://pigmentus.example.com/terms";
    std::string privacyPolicyUrl = "https://pigmentus.example.com/privacy";

    void CheckMinAppVersion();
    /// Opens an outside page through the platform.
    static void OpenURL(const std::string& url);
    static void OpenTermsOfService();
    static void OpenPrivacyPolicy();
    /// The store's page of this application ("market://details?id=<package>").
    void OpenStorePage();
    void OpenReviewPage() { OpenStorePage(); }
};

/// Reads the page addresses; absent fields keep their defaults.
void from_json(const nlohmann::ordered_json& json, StoreManager& manager);

}  // namespace Vellum::Store
