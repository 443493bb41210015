/*
 * Builds the tool's list of pictures from order.txt and the PNG files found in the stages folder.
 * Read takes the listed names first and then adds the others, and firstLevel runs parallel to the
 * listed part only. A bad order line is recorded and skipped, whereas an unreadable folder or
 * order.txt ends the read.
 */
#include "StageFolder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "ToolOutput.h"
#include "engine/io/AtomicFile.h"
#include "game/picture/StageList.h"

namespace fs = std::filesystem;

std::string StageFolder::PathOf(const std::string& name) const { return (fs::path(folder) / (name + ".png")).string(); }

std::string StageFolder::OrderPath() const { return (fs::path(folder) / "order.txt").string(); }

std::optional<StageFolder> StageFolder::Read(const std::string& assetsDir, std::string* subject, std::string* problem) {
    const fs::path stages = fs::path(assetsDir) / "stages";
    *subject = stages.string();
    std::error_code ec;
    if (!fs::is_directory(stages, ec)) {
        *problem = "is not a folder";
        return std::nullopt;
    }
    StageFolder f;
    f.folder = stages.string();
    const std::string orderPath = f.OrderPath();
    const auto order = engine::ReadFile(orderPath);
    if (!order) {
        *subject = orderPath;
        *problem = "cannot be read";
        return std::nullopt;
    }
    const auto inOrder = StageList::ParseOrder(*order, [&](int line, std::string_view bad) {
        f.orderProblems.push_back("line " + std::to_string(line) + ": " + tooltext::JsonText(std::string(bad)) +
                                  " is not a picture name of the stages folder; skipped");
    });
    // For the order a, b, a, c this gives names a, b, c and firstLevel 1, 2, 4: the repeat adds no
    // name but still takes up a level.
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        if (std::find(f.names.begin(), f.names.end(), inOrder[i]) == f.names.end()) {
            f.names.push_back(inOrder[i]);
            f.firstLevel.push_back(static_cast<int>(i) + 1);
        }
    // Must be taken before the unlisted names are appended below.
    f.listed = f.names.size();
    // Directory iteration has no fixed order; the set sorts the names, so runs agree.
    std::set<std::string> unlisted;
    fs::directory_iterator it(stages, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") {
            const std::string stem = it->path().stem().string();
            if (std::find(f.names.begin(), f.names.end(), stem) == f.names.end()) unlisted.insert(stem);
        }
    // A failed increment also ends the loop, so this test tells an error from a finished listing.
    if (ec) {
        *problem = "cannot be listed: " + ec.message();
        return std::nullopt;
    }
    f.names.insert(f.names.end(), unlisted.begin(), unlisted.end());
    return f;
}
