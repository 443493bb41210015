#pragma once
#include "vellum/ui/NativeAlerts.h"

namespace platform::alerts {

/// The desktop's native message boxes (installed for windowed runs only): shown on the main
/// thread, the chosen index reported back through the main thread's queue on the next frame.
class DesktopAlerts : public Vellum::UI::INativeAlerts {
public:
    bool Available() override { return true; }
    bool Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> done) override;
};

}  // namespace platform::alerts
