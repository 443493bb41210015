// The F12 key's screenshots of a run go after those an earlier run left in the same folder.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/KeyShots.h"
#include "engine/io/TempFolder.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> files;
    int next;
};

TEST(KeyShots, NextNumberFollowsTheHighestShotAlreadyInTheFolder) {
    const Case cases[] = {
        {"empty folder", {}, 1},
        {"an earlier run's shots", {"shot-001.png", "shot-002.png", "shot-003.png"}, 4},
        {"gaps and order do not matter", {"shot-010.png", "shot-002.png"}, 11},
        {"past three digits", {"shot-999.png", "shot-1000.png"}, 1001},
        // Only the key's own names count: other pictures, other kinds of file, names with
        // something besides the number.
        {"other files",
         {"shot-004.png", "shot-090.jpg", "shot-77.png.bak", "result-050.png", "shot-.png", "shot-12a.png",
          "shot-+20.png", "shot-2147483648.png"},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testhelp::TempFolder folder;
        for (const std::string& f : c.files) std::ofstream(folder.File(f)) << "x";
        EXPECT_EQ(app::NextKeyShotNumber(folder.path().string()), c.next);
    }
}

TEST(KeyShots, AFolderNotThereYetStartsAtOne) {
    engine::testhelp::TempFolder folder;
    EXPECT_EQ(app::NextKeyShotNumber(folder.File("not-made-yet")), 1);
}

}  // namespace
