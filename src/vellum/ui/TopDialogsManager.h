#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/ui/TopDialogs.h"

namespace Vellum::UI {

/// Makes the framework's panel set on first use and is the door to its dialogs and to the
/// platform's native alerts.
class TopDialogsManager : public SettingsObject<TopDialogsManager> {
public:
    static constexpr std::string_view TypeName = "TopDialogsManager";

    /// Builds the panel set (what a template asset would hold); TopDialogsTemplate::Build by default.
    std::function<engine::GameObject*()> topDialogsTemplate;
    /// The panel set made, or null.
    engine::Ref<TopDialogs> dialogs;
    /// Given to the panel set: opens the terms, privacy and store pages (the store layer's).
    std::function<void(OutsidePage)> openPage;

    TopDialogsManager();
    void Init() override;
    /// Makes the panel set once; false (logged) when the template is missing or makes no TopDialogs.
    bool LoadDefaultDialogs();
    /// Sets the page opener, also on a panel set already made.
    void SetPageOpener(std::function<void(OutsidePage)> opener);

    // The panel set's dialogs; without a panel set (one could not be made) each request is
    // logged, and one that waits for an answer is answered at once so its caller goes on.
    void ShowIndicator();
    void HideIndicator();
    void ShowPreCMPDialog(std::function<void()> accepted);
    void ShowConsentDialog(std::function<void()> accepted);
    void ShowPreATTDialog(std::function<void()> accepted);
    void ShowATTDialog(std::function<void()> done);
    void ShowUpdateDialog();
    void ShowRateDialog(std::function<void(int)> rated, std::function<void()> canceled);
    void HideAll();

    /// Native alerts: without a native alert service `done` gets `debug` at once; otherwise the
    /// chosen button's index when the alert closes (never, when the alert cannot be made).
    void ShowNative3ButtonsDialog(const std::string& title, const std::string& desc, const std::string& first,
                                  const std::string& second, const std::string& third, std::function<void(int)> done,
                                  int debug);
    void ShowNative2ButtonsDialog(const std::string& title, const std::string& desc, const std::string& first,
                                  const std::string& second, std::function<void(int)> done, int debug);
    void ShowNative1ButtonDialog(const std::string& title, const std::string& desc, const std::string& first,
                                 std::function<void()> done);
    void ShowNativeOkButtonDialog(const std::string& title, const std::string& desc, std::function<void()> done);

private:
    TopDialogs* Dialogs(const char* operation);
};

/// No settings fields: the panel set is built in code.
void from_json(const nlohmann::ordered_json& json, TopDialogsManager& manager);

}  // namespace Vellum::UI
