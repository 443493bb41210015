/*
 * Builds each analytics key on the first call to its function and returns a reference to that same
 * object on later calls.
 */
#include "game/util/GameEventKeys.h"

const Vellum::Analytics::EventKey<>& GameEventKeys::SkipLevelKey() {
    static const Vellum::Analytics::EventKey<> key("SkipLevel");
    return key;
}

const Vellum::Analytics::EventKey<std::string>& GameEventKeys::UnlockSkinKey() {
    static const Vellum::Analytics::EventKey<std::string> key("UnlockSkin", "SkinName");
    return key;
}
