#pragma once
#include <string>

namespace app {

/// The number the F12 key's next screenshot takes in `dir` (its files are shot-NNN.png): one past
/// the highest already there, so a later run adds to the shots of an earlier one instead of
/// writing over them; 1 for a folder without any (or none at all).
int NextKeyShotNumber(const std::string& dir);

}  // namespace app
