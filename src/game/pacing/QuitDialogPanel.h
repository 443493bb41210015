#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/pacing/AndroidBackButton.h"

/// The quit alert as our own modal panel (engine UI): a full-screen shade that takes every touch,
/// a card with title, message and the two buttons. A button runs its listener and closes the panel.
engine::GameObject* ShowQuitDialogPanel(engine::Transform& parent, const AndroidBackButton::Alert& alert);
