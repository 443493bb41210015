#pragma once

namespace engine {
class GameObject;
}

namespace Vellum::UI {

/// Builds the framework's panel set in code, what a template asset would hold: a canvas above every
/// game canvas with the backdrop, the busy indicator, the icon dialog, the pre-consent dialog and
/// the rate dialog, each wired into the TopDialogs component on the returned root.
class TopDialogsTemplate {
public:
    /// Sorting order of the set's canvas: above everything the game draws.
    static constexpr int SortingOrder = 30000;
    static engine::GameObject* Build();
};

}  // namespace Vellum::UI
