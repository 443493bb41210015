#include "vellum/store/StoreManager.h"

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "vellum/ads/AdManager.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/UriEscape.h"
#include "vellum/common/UrlOpener.h"
#include "vellum/common/Version.h"
#include "vellum/remote_config/RemoteConfigManager.h"
#include "vellum/storages/JsonField.h"
#include "vellum/ui/TopDialogsManager.h"

namespace Vellum::Store {

namespace {

std::string ReplaceFirstFormatItem(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void StoreManager::OpenURL(const std::string& url) {
    // The page takes the player out of the game; coming back is not a fresh start for an ad.
    if (Ads::AdManager::Exists()) Ads::AdManager::Instance().SetSkipsAppOpenAdsOnce(true);
    UrlOpener::Current()->Open(url);
}

void StoreManager::OpenTermsOfService() { OpenURL(Instance().termsOfServiceUrl); }
void StoreManager::OpenPrivacyPolicy() { OpenURL(Instance().privacyPolicyUrl); }
void StoreManager::OpenStorePage() { OpenURL(StorePageLink()); }
void StoreManager::OpenReviewPage() { OpenStorePage(); }

std::string StoreManager::StorePageLink() {
    return "market://details?id=" + EscapeUriComponent(engine::Application::identifier());
}

std::string StoreManager::GetEmailAdress() {
    return ReplaceFirstFormatItem(Instance().feedbackMailAddress, engine::Application::identifier());
}

std::string StoreManager::MailerLink(const std::string& subject, const std::string& body) {
    // The identifier is encoded as well: in a link, a "#" or "?" in it would end the address.
    const std::string address =
        ReplaceFirstFormatItem(Instance().feedbackMailAddress, EscapeUriComponent(engine::Application::identifier()));
    return "mailto:" + address + "?subject=" + EscapeUriComponent(subject) + "&body=" + EscapeUriComponent(body);
}

void StoreManager::OpenMailer(const std::string& subject, const std::string& body) {
    OpenURL(MailerLink(subject, body));
}

bool StoreManager::IsOlderThanMinimum(std::string_view installed, std::string_view minimum) {
    const std::optional<Version> least = Version::TryParse(minimum);
    const std::optional<Version> current = Version::TryParse(installed);
    return least && current && *current < *least;
}

void StoreManager::CheckMinAppVersion() {
    // Queued with the process rather than hosted on a scene object: the check is asked for
    // before the first scene loads, and that load must not drop it.
    MainThreadActionContainer::Instance();  // a container to run the queue, made on the main thread
    MainThreadActionContainer::AddActionOnUpdate([] {
        // The remote-config manager answers on the main thread, so the check goes on there.
        RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateFetched([](bool activated) {
            if (activated) Instance().CheckActivatedMinAppVersion();
        });
    });
}

void StoreManager::CheckActivatedMinAppVersion() {
    const std::string minimum = RemoteConfig::RemoteConfigManager::Instance().GetString(ForcedMinAppVersionKey, "");
    const std::string installed = engine::Application::version();
    engine::Log::Info("CheckMinAppVersion: current: " + installed + ", min: " + minimum);
    if (minimum.empty()) return;
    if (!Version::TryParse(minimum)) {
        engine::Log::Warning(std::string("CheckMinAppVersion: \"") + ForcedMinAppVersionKey +
                             "\" is not a version; no update is asked for");
        return;
    }
    if (!IsOlderThanMinimum(installed, minimum)) return;
    if (engine::Application::isDebugBuild()) {
        engine::Log::Info(std::string("Firebase RemoteConfig \"") + ForcedMinAppVersionKey +
                          "\" の値に従い、実機の Release ビルドではアプリ更新のダイアログが表示されます。");
        return;
    }
    UI::TopDialogsManager::Instance().ShowUpdateDialog();
}

std::shared_ptr<engine::Sprite> StoreManager::GetAppIconSprite() {
    if (!appIconSprite && !appIconSpritePath.empty()) appIconSprite = engine::Resources::LoadSprite(appIconSpritePath);
    return appIconSprite;
}

void from_json(const nlohmann::ordered_json& json, StoreManager& manager) {
    Storages::ReadIfPresent(json, "appIconSprite", manager.appIconSpritePath);
    Storages::ReadIfPresent(json, "termsOfServiceUrl", manager.termsOfServiceUrl);
    Storages::ReadIfPresent(json, "privacyPolicyUrl", manager.privacyPolicyUrl);
    Storages::ReadIfPresent(json, "feedbackMailAddress", manager.feedbackMailAddress);
}

}  // namespace Vellum::Store
