#pragma once
#include <mutex>
#include <optional>

#include "vellum/ui/NativeAlerts.h"

namespace platform::alerts {

/// Scripted native alerts for tests: records each alert; the test answers it with a button index.
class FakeAlerts : public Vellum::UI::INativeAlerts {
public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    /// Whether alerts exist (on by default; off plays a development host).
    void SetAvailable(bool available);
    /// Makes the next alerts fail to appear.
    void SetFailing(bool failing);
    /// The alerts shown so far.
    std::vector<Shown> shown();
    /// Answers the oldest open alert with a button; false when none is open.
    bool Answer(int index);

    bool Available() override;
    bool Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> done) override;

private:
    std::mutex mutex;
    bool available = true;
    bool failing = false;
    std::vector<Shown> all;
    std::vector<std::function<void(int)>> open;
};

}  // namespace platform::alerts
