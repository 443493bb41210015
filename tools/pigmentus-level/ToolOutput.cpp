/*
 * Turns values into text through the JSON library's dump, and keeps each problem on one line by
 * replacing newlines with spaces.
 */
#include "ToolOutput.h"

#include <algorithm>

namespace tooltext {

void Problem(std::ostream& err, const std::string& subject, std::string what) {
    std::replace(what.begin(), what.end(), '\n', ' ');
    err << "pigmentus-level: " << subject << ": " << what << "\n";
}

std::string Number(double v) { return Json(v).dump(); }

std::string JsonText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace tooltext
