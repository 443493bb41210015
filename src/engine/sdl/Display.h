#pragma once

namespace engine {

/// Whether the environment names a display server (DISPLAY or WAYLAND_DISPLAY) a window could be
/// shown on. Without one SDL would fall back to its offscreen driver: a window nobody sees, drawn
/// as fast as the machine allows.
bool DisplayAvailable();

/// Whether the started SDL video driver shows windows to a person (not "offscreen" or "dummy").
bool VideoDriverShowsWindows();

}  // namespace engine
