#pragma once
#include <string>
#include <vector>

namespace Vellum::Analytics {

/// The result of validating one name: the name to use and the problems found, in order.
struct Validation {
    std::string validName;
    std::vector<std::string> errors;

    bool HasError() const { return !errors.empty(); }
    /// The errors joined with "\n".
    std::string ToString() const;
};

}  // namespace Vellum::Analytics
