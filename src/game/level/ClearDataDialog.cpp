/*
 * Pairs the panel's visibility with a shown flag; Confirm hides before it calls clearData, so a
 * second press finds the flag down and erases nothing more.
 */
#include "game/level/ClearDataDialog.h"

#include "game/util/CanvasGroupExtensions.h"

void ClearDataDialog::Awake() { Hide(); }

void ClearDataDialog::Show() {
    shown_ = true;
    if (canvasGroup) CanvasGroupExtensions::Show(*canvasGroup);
}

void ClearDataDialog::Hide() {
    shown_ = false;
    if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

void ClearDataDialog::Confirm() {
    if (!shown_) return;  // a press that reached a hidden button erases nothing
    Hide();
    if (clearData) clearData();
}
