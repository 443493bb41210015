#include "vellum/store/StoreManager.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/common/UrlOpener.h"

namespace Vellum::Store {

void StoreManager::CheckMinAppVersion() { engine::Log::Debug("StoreManager (stand-in).CheckMinAppVersion"); }

void StoreManager::OpenURL(const std::string& url) { UrlOpener::Current()->Open(url); }
void StoreManager::OpenTermsOfService() { OpenURL(Instance().termsOfServiceUrl); }
void StoreManager::OpenPrivacyPolicy() { OpenURL(Instance().privacyPolicyUrl); }
void StoreManager::OpenStorePage() { OpenURL("market://details?id=" + engine::Application::identifier()); }

void from_json(const nlohmann::ordered_json& json, StoreManager& manager) {
    if (auto it = json.find("termsOfServiceUrl"); it != json.end() && it->is_string())
        manager.termsOfServiceUrl = it->get<std::string>();
    if (auto it = json.find("privacyPolicyUrl"); it != json.end() && it->is_string())
        manager.privacyPolicyUrl = it->get<std::string>();
}

}  // namespace Vellum::Store
