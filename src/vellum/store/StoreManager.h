#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/image/Sprite.h"
#include "vellum/common/SettingsObject.h"

namespace Vellum::Store {

/// The door to every outside page (store, review, legal pages, feedback mail) and the start-up
/// check that forces an update when the installed version is older than the remote minimum.
class StoreManager : public SettingsObject<StoreManager> {
public:
    static constexpr std::string_view TypeName = "StoreManager";
    /// The remote value holding the oldest version still allowed to play ("1.3", "2.0.1").
    static constexpr const char* ForcedMinAppVersionKey = "forced_min_app_version";

    /// The application icon shown in the framework's dialogs; loaded from appIconSpritePath
    /// on first use when no sprite was set.
    std::shared_ptr<engine::Sprite> appIconSprite;
    /// The packed image the icon is read from (a resource path without extension).
    std::string appIconSpritePath = "ui/palette";
    /// The legal pages and the feedback mailbox: settings of the project. "{0}" in the mailbox is
    /// replaced by the application's package identifier.
    std::string termsOfServiceUrl = "https://pigmentus.example.com/terms";
    std::string privacyPolicyUrl = "https://pigmentus.example.com/privacy";
    std::string feedbackMailAddress = "feedback+{0}@pigmentus.example.com";

    /// Opens an outside page through the platform. Returning to the game afterwards shows no
    /// app-open ad: the ad manager's skip flag is set first (when the project has ads).
    static void OpenURL(const std::string& url);
    static void OpenTermsOfService();
    static void OpenPrivacyPolicy();
    /// The store's page of this application ("market://details?id=<package>").
    void OpenStorePage();
    /// Where a player writes a review: the store's page of this application.
    void OpenReviewPage();
    /// The feedback mailbox with the package identifier put in.
    static std::string GetEmailAdress();
    /// A mail to the feedback mailbox; subject and body are percent-encoded, so no text can end
    /// or extend the link.
    static void OpenMailer(const std::string& subject, const std::string& body);
    /// The links OpenStorePage and OpenMailer open.
    static std::string StorePageLink();
    static std::string MailerLink(const std::string& subject, const std::string& body);

    /// On the next frame: fetches and activates the remote values, then compares the installed
    /// version with ForcedMinAppVersionKey. An older installed version gets the update dialog,
    /// which cannot be closed, in a release run; a development run only logs.
    void CheckMinAppVersion();
    /// Whether `installed` is older than `minimum` (two to four dot-separated numbers; a missing
    /// part counts lower than 0, so 1.2 is older than 1.2.0). False when either does not parse.
    static bool IsOlderThanMinimum(std::string_view installed, std::string_view minimum);

    std::shared_ptr<engine::Sprite> GetAppIconSprite();

private:
    /// The check's decision, once the remote values are active (main thread).
    void CheckActivatedMinAppVersion();
};

/// Reads the page addresses, the mailbox and the icon path; absent fields keep their defaults.
void from_json(const nlohmann::ordered_json& json, StoreManager& manager);

}  // namespace Vellum::Store
