#pragma once

namespace Vellum::Store::Rate {

/// STAND-IN for the rate manager until rating is built: its pacing never allows the dialog yet,
/// so a request is only counted. Same operation as the real one.
class RateManager {
public:
    /// Asks for the rate dialog; forced skips the pacing (the stand-in: counted only).
    static void ShowRateDialog(bool forced);
    /// How many times the dialog was asked for (tests).
    static int Requests();
    /// Forgets the count: its process reset (engine::ProcessResets).
    static void ResetForTesting();
};

}  // namespace Vellum::Store::Rate
