#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace platform::consent {

/// The stand-in platform's consent form, drawn above the framework's dialogs: what the data is
/// used for, and two answers. Calls `answered(consented)` once and removes itself.
class ConsentForm {
public:
    static constexpr int SortingOrder = 30100;
    static engine::GameObject* Show(std::function<void(bool consented)> answered);
};

}  // namespace platform::consent
