#pragma once
#include <string_view>

namespace Vellum {

/// The framework's version and the engine versions it supports; compares version texts.
class VellumVersion {
public:
    /// The framework's release, four dot-separated numbers.
    static constexpr std::string_view Version = "1.0.0.0";
    /// The engine layer versions the framework is built against (build-time checks only).
    static constexpr std::string_view MinEngineVersion = "1.0.0";
    static constexpr std::string_view MaxEngineVersion = "1.0.0";
    /// The version of the engine layer this build runs on.
    static constexpr std::string_view EngineVersion = "1.0.0";

    /// -1, 0 or 1 as lhs is older, the same as, or newer than rhs, part by part at ".": whole
    /// numbers compare as numbers, parts like "20b2" by number, then letter, then digit. Parts of
    /// rhs beyond lhs's are ignored. Throws std::invalid_argument for a part that has neither form.
    static int CompareEngineVersions(std::string_view lhs, std::string_view rhs);
    /// CompareEngineVersions(EngineVersion, target).
    static int CompareToCurrentEngineVersion(std::string_view target);
};

}  // namespace Vellum
