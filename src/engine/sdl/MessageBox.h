#pragma once
#include <string>

namespace engine {

/// Shows a native error box with one button and waits until the player closes it; works before
/// any window or SDL start. Returns false when it could not be shown (no display).
bool ShowErrorMessageBox(const std::string& title, const std::string& text);

}  // namespace engine
