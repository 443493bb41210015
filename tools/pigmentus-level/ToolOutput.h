#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

/// How the level tool writes: one-line problems on stderr, numbers and JSON that read back exactly.
namespace tooltext {

using Json = nlohmann::ordered_json;

/// One line on stderr ("pigmentus-level: SUBJECT: WHAT"), whatever the library said.
void Problem(std::ostream& err, const std::string& subject, std::string what);
/// The shortest text that reads back as the same number.
std::string Number(double v);
/// Picture names come from file names and order.txt, which need not be UTF-8: such bytes become
/// U+FFFD instead of ending the run.
std::string JsonText(const Json& j);

}  // namespace tooltext
