#pragma once

// STAND-IN for the analytics manager's Activate (the analytics manager stand-in has no Activate yet), until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Placeholders {

/// Stand-in for the analytics manager's Activate (see above).
class AnalyticsActivation {
public:
    static AnalyticsActivation& Instance();
    void Activate(bool activatesAll);
};

}  // namespace Vellum::Placeholders
