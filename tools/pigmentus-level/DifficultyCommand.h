#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Difficulty.h"

/// The tool's `difficulty` command: one picture, every picture of a stages folder as a table, or a
/// suggested order.txt.
class DifficultyCommand {
public:
    /// Measures one picture file; 0, or 2 when it cannot be read.
    static int One(const std::string& path, bool json, std::ostream& out, std::ostream& err);
    /// Measures every picture of assetsDir/stages in play order; 0, 1 when a picture or an order
    /// line is bad, 2 when the folder cannot be read.
    static int All(const std::string& assetsDir, bool json, std::ostream& out, std::ostream& err);
    /// Prints a new order.txt for every picture of assetsDir/stages (with --json, the levels and
    /// their scores); prints nothing and returns 1 when any picture cannot be measured, as an order
    /// without it would drop a level.
    static int SuggestOrder(const std::string& assetsDir, bool json, std::ostream& out, std::ostream& err);

    /// The measure as the tool's JSON reports it (also a field of `check --json`).
    static nlohmann::ordered_json ToJson(const Difficulty& d);
};
