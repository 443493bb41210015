/*
 * Answers a login with false and a debug line, through one shared object built on first use.
 */
#include "vellum/common/placeholders/UserLogin.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Placeholders {

UserLogin& UserLogin::Instance() {
    static UserLogin instance;
    return instance;
}

bool UserLogin::Login() {
    engine::Log::Debug("UserDataManager (stand-in).Login");
    return false;
}

}  // namespace Vellum::Placeholders
