#include "game/level/BackKey.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

void BackKey::Press() {
    for (const std::function<bool()>& close : closers)
        if (close && close()) return;
    if (askToQuit) askToQuit();
}

void OpenQuitDialog() { engine::Log::Info("BackKey: the quit dialog is not built yet; nothing to ask"); }
