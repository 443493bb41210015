/*
 * Holds the panel set and forwards dialog requests to it, while native alerts go to the platform's
 * alert service. Init runs the base initialization and then builds the set from the template.
 * Requests made before that, or after a failed build, find no set and take a fallback path through
 * the shared lookup in Dialogs. The page opener is stored here as well as in the set, so it can be
 * supplied before or after the build.
 */
#include "vellum/ui/TopDialogsManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "vellum/ui/NativeAlerts.h"
#include "vellum/ui/TopDialogsTemplate.h"

namespace Vellum::UI {

namespace {
void Alert(const std::string& title, const std::string& desc, std::vector<std::string> buttons,
           std::function<void(int)> done, int debug) {
    const auto alerts = NativeAlerts::Current();
    if (!alerts->Available()) {
        // The answer arrives before the Show call returns: with `debug` 1 the caller sees index 1
        // at once, so its state must be ready beforehand.
        if (done) done(debug);
        return;
    }
    if (!alerts->Show(title, desc, buttons, std::move(done)))
        engine::Log::Warning("TopDialogsManager: the native alert \"" + title + "\" could not be shown");
}
}  // namespace

TopDialogsManager::TopDialogsManager() : topDialogsTemplate(&TopDialogsTemplate::Build) {}

void TopDialogsManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    LoadDefaultDialogs();
}

bool TopDialogsManager::LoadDefaultDialogs() {
    // An existing set counts as success, which also keeps Init of the same set from wiring its
    // stars twice.
    if (dialogs) return true;
    if (!topDialogsTemplate) {
        engine::Log::Error("TopDialogsManager.LoadDefaultDialogs: the dialog template is empty");
        return false;
    }
    engine::GameObject* made = topDialogsTemplate();
    TopDialogs* component = made ? made->GetComponent<TopDialogs>() : nullptr;
    if (!component) {
        engine::Log::Error("TopDialogsManager.LoadDefaultDialogs: TopDialogs was not found in the dialog template");
        // An object without the component is of no use as a panel set, so it is destroyed rather
        // than left in the scene.
        if (made) engine::Destroy(made);
        return false;
    }
    made->transform().SetLocalPosition({0, 0, 0});
    dialogs = component;
    // Hands over an opener that was set before the build; it may still be empty, in which case
    // SetPageOpener fills it in later.
    component->openPage = openPage;
    component->Init();
    return true;
}

void TopDialogsManager::SetPageOpener(std::function<void(OutsidePage)> opener) {
    openPage = std::move(opener);
    if (TopDialogs* d = dialogs.get()) d->openPage = openPage;
}

TopDialogs* TopDialogsManager::Dialogs(const char* operation) {
    TopDialogs* d = dialogs.get();
    if (!d) engine::Log::Warning(std::string("TopDialogsManager.") + operation + ": there is no panel set");
    return d;
}

void TopDialogsManager::ShowIndicator() {
    if (TopDialogs* d = Dialogs("ShowIndicator")) d->ShowIndicator();
}
void TopDialogsManager::HideIndicator() {
    if (TopDialogs* d = Dialogs("HideIndicator")) d->HideIndicator();
}
void TopDialogsManager::ShowPreCMPDialog(std::function<void()> accepted) {
    // `accepted` is moved from only when a set exists, so the other branch still holds it and can
    // call it. The consent and tracking requests below follow the same pattern.
    if (TopDialogs* d = Dialogs("ShowPreCMPDialog"))
        d->ShowPreCMPDialog(std::move(accepted));
    else if (accepted)
        accepted();
}
void TopDialogsManager::ShowConsentDialog(std::function<void()> accepted) {
    if (TopDialogs* d = Dialogs("ShowConsentDialog"))
        d->ShowConsentDialog(std::move(accepted));
    else if (accepted)
        accepted();
}
void TopDialogsManager::ShowPreATTDialog(std::function<void()> accepted) {
    if (TopDialogs* d = Dialogs("ShowPreATTDialog"))
        d->ShowPreATTDialog(std::move(accepted));
    else if (accepted)
        accepted();
}
void TopDialogsManager::ShowATTDialog(std::function<void()> done) {
    if (TopDialogs* d = Dialogs("ShowATTDialog"))
        d->ShowATTDialog(std::move(done));
    else if (done)
        done();
}
void TopDialogsManager::ShowUpdateDialog() {
    if (TopDialogs* d = Dialogs("ShowUpdateDialog")) d->ShowUpdateDialog();
}
void TopDialogsManager::ShowRateDialog(std::function<void(int)> rated, std::function<void()> canceled) {
    // Without a panel there is no score to report, so the request ends as a cancellation.
    if (TopDialogs* d = Dialogs("ShowRateDialog"))
        d->ShowRateDialog(std::move(rated), std::move(canceled));
    else if (canceled)
        canceled();
}
void TopDialogsManager::HideAll() {
    // Skips the logging lookup: with no set there is nothing to hide, and that is not worth a
    // warning.
    if (TopDialogs* d = dialogs.get()) d->HideAll();
}

void TopDialogsManager::ShowNative3ButtonsDialog(const std::string& title, const std::string& desc,
                                                 const std::string& first, const std::string& second,
                                                 const std::string& third, std::function<void(int)> done, int debug) {
    Alert(title, desc, {first, second, third}, std::move(done), debug);
}
void TopDialogsManager::ShowNative2ButtonsDialog(const std::string& title, const std::string& desc,
                                                 const std::string& first, const std::string& second,
                                                 std::function<void(int)> done, int debug) {
    Alert(title, desc, {first, second}, std::move(done), debug);
}
void TopDialogsManager::ShowNative1ButtonDialog(const std::string& title, const std::string& desc,
                                                const std::string& first, std::function<void()> done) {
    // This caller wants no index, so the wrapper drops it, and the 0 passed for `debug` has no
    // effect beyond triggering `done`.
    Alert(title, desc, {first}, [done](int) {
        if (done) done();
    }, 0);
}
void TopDialogsManager::ShowNativeOkButtonDialog(const std::string& title, const std::string& desc,
                                                 std::function<void()> done) {
    // The empty button list leaves the choice of button to the alert service.
    Alert(title, desc, {}, [done](int) {
        if (done) done();
    }, 0);
}

void from_json(const nlohmann::ordered_json&, TopDialogsManager&) {}

}  // namespace Vellum::UI
