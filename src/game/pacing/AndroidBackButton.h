#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"

class AndroidBackButton;

/// The quit dialog's YES: the player confirmed; the game quits on the next frame.
class PositiveButtonListner {
public:
    engine::Ref<AndroidBackButton> p;
    void onClick() const;
};

/// The quit dialog's NO: the dialog is gone; the next back press opens it again.
class NegativeButtonListner {
public:
    engine::Ref<AndroidBackButton> p;
    void onClick() const;
};

/// Answers the back key (Escape on the desktop) with a quit dialog. The dialog's buttons only set
/// the two flags, which the next frame's update reads, as on a phone where they run on another thread.
class AndroidBackButton : public engine::Component {
public:
    static constexpr std::string_view Title = "Quit";
    static constexpr std::string_view Message = "Are you sure you want to quit?";
    static constexpr std::string_view PositiveText = "YES";
    static constexpr std::string_view NegativeText = "NO";

    /// What a platform alert is given to show: not cancelable, two buttons.
    struct Alert {
        std::string title;
        std::string message;
        std::string positiveText;
        std::string negativeText;
        PositiveButtonListner positive;
        NegativeButtonListner negative;
    };
    /// Shows the alert. Default: the modal panel built under dialogParent; tests answer through
    /// their own presenter (headless runs have nobody to press a button).
    std::function<void(const Alert&)> showAlert;
    /// Where the default panel goes (the scene's UI canvas); without it nothing is shown.
    engine::Ref<engine::GameObject> dialogParent;

    /// Whether it answers Escape itself; off where a screen routes the back key (closing its
    /// panels first) and calls OnBackPressed with what is left.
    bool readsBackKey = true;
    /// The quit dialog is showing.
    std::atomic<bool> isExistAlert{false};
    /// The player confirmed; quit on the next frame.
    std::atomic<bool> NeedQuit{false};

    /// A back press: opens the dialog unless it is already showing. Screens that take Escape
    /// themselves (closing a panel first) call this when the press is theirs to pass on.
    void OnBackPressed();
    /// Builds and shows the dialog.
    void Exit();
    void Update() override;
};
