/*
 * Offers each Escape press to the closers in list order and stops at the first that returns true;
 * askToQuit runs only when none does.
 */
#include "game/level/BackKey.h"

#include "engine/core/Input.h"

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

void BackKey::Press() {
    for (const std::function<bool()>& close : closers)
        if (close && close()) return;
    if (askToQuit) askToQuit();
}
