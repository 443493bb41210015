#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// The pictures of an assets stages folder as the tool goes through them: the play order of
/// order.txt (read as the game reads it, each name once), then, by name, the pictures it forgot.
struct StageFolder {
    std::string folder;
    std::vector<std::string> names;
    /// names[0, listed) are in order.txt; the rest are pictures it does not list.
    std::size_t listed = 0;
    /// For each listed name, the level that first plays it (a name listed twice plays twice).
    std::vector<int> firstLevel;
    /// One text per skipped order line ("line 3: \"../x\" is not a picture name …").
    std::vector<std::string> orderProblems;

    /// The path of a picture of this folder.
    std::string PathOf(const std::string& name) const;
    /// The path of the folder's order.txt.
    std::string OrderPath() const;

    /// Reads assetsDir/stages; nullopt with *problem set (naming the path) when the folder or its
    /// order.txt cannot be read or listed.
    static std::optional<StageFolder> Read(const std::string& assetsDir, std::string* subject, std::string* problem);
};
