#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Shows a native error box with one button and waits until the player closes it; works before
/// any window or SDL start. Returns false when it could not be shown (no display).
bool ShowErrorMessageBox(const std::string& title, const std::string& text);
/// Shows a native box with the given buttons (none: one "OK") and waits for the player; returns
/// the index of the button chosen (closing the box counts as the last button), or nullopt when it
/// could not be shown. Call on the main thread.
std::optional<int> ShowButtonsMessageBox(const std::string& title, const std::string& text,
                                         const std::vector<std::string>& buttons);
/// Asks the desktop to open a link (browser, mail program); false when it could not.
bool OpenUrl(const std::string& url);

}  // namespace engine
