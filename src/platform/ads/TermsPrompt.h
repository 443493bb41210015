#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace platform::ads {

/// The mediation service's terms-and-privacy prompt, shown to every new user at the start of its
/// consent flow: what the game's terms and privacy policy are, links that open them, and one
/// answer. Calls `accepted()` once and removes itself.
class TermsPrompt {
public:
    /// Above the framework's dialogs, at the consent form's level (the two never show together).
    static constexpr int SortingOrder = 30100;
    static constexpr const char* Name = "TermsPrompt";
    /// Main thread.
    static engine::GameObject* Show(std::function<void()> accepted);
};

}  // namespace platform::ads
