#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

/// The back key (Escape on the desktop): closes the topmost open panel, and only with nothing
/// open asks to quit.
class BackKey : public engine::Component {
public:
    /// Each closes its panel when it is open and says whether it did; asked topmost first, and a
    /// press closes one panel at most.
    std::vector<std::function<bool()>> closers;
    /// What a press with nothing open does: the quit dialog (AndroidBackButton.OnBackPressed).
    std::function<void()> askToQuit;

    void Update() override;
    /// One press of the back key.
    void Press();
};
