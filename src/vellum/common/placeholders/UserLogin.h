#pragma once

// STAND-IN for the user data manager's Login (the user data stand-in has no Login yet), until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Placeholders {

/// Stand-in for the user data manager's Login (see above).
class UserLogin {
public:
    static UserLogin& Instance();
    /// The real manager records today's login and answers whether it is the first of a new day;
    /// the stand-in records nothing and answers false.
    bool Login();
};

}  // namespace Vellum::Placeholders
