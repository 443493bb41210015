#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

/// `--autoplay N`: the auto-player plays N levels from the stored progress, headless, with frames
/// stepped 1/60 s apart as fast as the machine allows. Drawing happens only for the result screens
/// saved into --screenshot-dir. Prints one line per level and a summary to `out`; returns the exit
/// status (0, or 1 when a level did not finish or a screenshot failed).
int RunAutoplay(const Options& options, std::ostream& out);

}  // namespace app
