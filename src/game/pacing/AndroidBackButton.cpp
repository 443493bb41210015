/*
 * Turns back presses into one quit dialog at a time. isExistAlert goes up before the dialog opens
 * and comes down on NO, or when there is nowhere to show it; YES raises NeedQuit, which Update
 * turns into the quit.
 */
#include "game/pacing/AndroidBackButton.h"

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "game/pacing/QuitDialogPanel.h"

void PositiveButtonListner::onClick() const {
    if (p) p->NeedQuit = true;
}

void NegativeButtonListner::onClick() const {
    if (p) p->isExistAlert = false;
}

void AndroidBackButton::Update() {
    if (readsBackKey && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackPressed();
        return;
    }
    if (NeedQuit) {
        engine::Application::Quit();
        NeedQuit = false;
    }
}

void AndroidBackButton::OnBackPressed() {
    if (isExistAlert) return;
    // Must come before Exit, which may lower the flag again or call a presenter that answers at
    // once; raised afterwards, it would block later presses.
    isExistAlert = true;
    Exit();
}

void AndroidBackButton::Exit() {
    Alert alert{std::string(Title), std::string(Message), std::string(PositiveText), std::string(NegativeText),
                PositiveButtonListner{this}, NegativeButtonListner{this}};
    if (showAlert) {
        showAlert(alert);
    } else if (dialogParent) {
        ShowQuitDialogPanel(dialogParent->transform(), alert);
    } else {
        isExistAlert = false;  // shown nowhere: the next press tries again
    }
}
