/*
 * Shows the box and holds the caller until it closes, then queues `done` instead of calling it
 * inside Show.
 */
#include "platform/alerts/DesktopAlerts.h"

#include "engine/sdl/MessageBox.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace platform::alerts {

bool DesktopAlerts::Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                         std::function<void(int)> done) {
    const auto chosen = engine::ShowButtonsMessageBox(title, message, buttons);
    // Without a choice `done` is dropped uncalled, so false is the caller's only signal.
    if (!chosen) return false;
    if (done) {
        const int index = *chosen;
        Vellum::MainThreadActionContainer::AddActionOnUpdate([done, index] { done(index); }, false);
    }
    return true;
}

}  // namespace platform::alerts
