#pragma once
#include <ostream>
#include <string>
#include <vector>

/// The level designer's command line: analyse a picture, score a canvas against it, check every
/// shipped picture. Returns the exit status: 0 done, 1 a check failed, 2 bad input or usage.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& defaultAssetsDir);
