#pragma once
#include <string>

namespace app {

/// A headless run of the engine alone: a small scene of moving objects stepped on a manual
/// clock. Returns a one-paragraph account of what it did.
std::string RunEngineDemo(int frames);

}  // namespace app
