#pragma once
#include <string>

namespace engine {

/// The name the widget showcase scene is registered under.
inline constexpr const char* kDemoUiSceneName = "DemoUI";

/// Builds, in the active scene, a showcase of every UI widget over a small world scene: a camera
/// with sprites, texts in English, Japanese and Chinese, buttons (one disabled), filled images,
/// a faded canvas group and a scroll view with a list. Needs a current engine.
void BuildDemoUiScene();

}  // namespace engine
