#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vellum/common/PlatformService.h"

namespace Vellum::UI {

/// The platform's native alert boxes.
class INativeAlerts {
public:
    virtual ~INativeAlerts() = default;
    /// Whether alerts can be shown at all (false on a development host without a window).
    virtual bool Available() = 0;
    /// Shows an alert with these button labels (none: the service's own OK button) and calls
    /// `done` on the main thread with the chosen button's index. Returns false, never calling
    /// `done`, when the alert could not be made.
    virtual bool Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      std::function<void(int)> done) = 0;
};

/// No alerts: what a development host without a window has.
class NoNativeAlerts : public INativeAlerts {
public:
    bool Available() override { return false; }
    bool Show(const std::string&, const std::string&, const std::vector<std::string>&,
              std::function<void(int)>) override {
        return false;
    }
};

/// Where the framework shows native alerts.
using NativeAlerts = PlatformService<INativeAlerts, NoNativeAlerts>;

}  // namespace Vellum::UI
