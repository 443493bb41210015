/*
 * Holds the real source tree to the shipped layer table, then tries the checker itself on a small
 * tree in a temporary folder and the parser on faulty tables. Both tree tests read the same table
 * through ShippedRules, so a change to the layers can alter what the small tree is expected to
 * report.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/TempFolder.h"
#include "layering/IncludeRules.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

Rules ShippedRules() {
    std::ifstream in(fs::path(PIG_SOURCE_DIR) / "tests/layering/layers.txt");
    std::stringstream text;
    text << in.rdbuf();
    return ParseRules(text.str());
}

// Gives each finding its own line, so a failed run shows where the includes are and not just that
// there are some.
std::string Describe(const std::vector<Violation>& violations) {
    std::string out;
    for (const Violation& v : violations)
        out += v.file + ":" + std::to_string(v.line) + ": " + v.include + ": " + v.why + "\n";
    return out;
}

TEST(Layering, EveryIncludeOfTheCodePointsDown) {
    const std::vector<Violation> violations = CheckIncludes(ShippedRules(), PIG_SOURCE_DIR, {"src", "tools"});
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// A small tree with one include of each kind, checked against the shipped table.
TEST(Layering, FindsIncludesThatPointUpOrSidewaysAndForeignHeadersOutsideTheirRoom) {
    engine::testhelp::TempFolder root;
    auto write = [&](const std::string& file, const std::string& text) {
        // An output stream creates no folders, so they are made first. The temporary stream below
        // closes at the end of its statement, which puts the text on disk before the check.
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << text;
    };
    write("src/engine/core/Log.h", "#pragma once\n");
    write("src/game/level/Game.h", "#pragma once\n#include \"engine/core/Log.h\"\n");    // down: fine
    write("src/vellum/common/Bad.cpp", "#include \"game/level/Game.h\"\n");              // up
    // No Bad.h exists here: the name resolves to src/vellum/common/Bad.h all the same, and the
    // layer follows from the path alone.
    write("src/vellum/storages/Side.cpp", "#include \"vellum/common/Bad.h\"\n");         // down: fine
    write("src/engine/testing/World.cpp", "  #  include \"engine/sdl/SdlWindow.h\"\n");  // sideways
    write("src/vellum/user/Window.cpp", "#include <SDL2/SDL.h>\n#include <vector>\n");   // owned header
    // Local.h is found beside Main.cpp and stays in the same layer; app/Options.h is not, so it
    // resolves to src/app/Options.h.
    write("tools/lint/Main.cpp", "#include \"Local.h\"\n#include \"app/Options.h\"\n");  // beside; sideways
    write("tools/lint/Local.h", "#pragma once\n");

    const std::vector<Violation> v = CheckIncludes(ShippedRules(), root.path(), {"src", "tools"});

    // The indexes below rely on this count and on the files being sorted by path.
    ASSERT_EQ(v.size(), 4u) << Describe(v);
    EXPECT_EQ(v[0].file, "src/engine/testing/World.cpp");
    EXPECT_NE(v[0].why.find("sideways"), std::string::npos);
    EXPECT_EQ(v[1].file, "src/vellum/common/Bad.cpp");
    EXPECT_NE(v[1].why.find("points up: vellum.common includes game"), std::string::npos) << v[1].why;
    EXPECT_EQ(v[2].file, "src/vellum/user/Window.cpp");
    EXPECT_EQ(v[2].include, "SDL2/SDL.h");
    EXPECT_EQ(v[3].file, "tools/lint/Main.cpp");
    EXPECT_EQ(v[3].include, "app/Options.h");
}

TEST(Layering, TableErrorsNameTheirLine) {
    // The three tables fail in different ways: a rank that is no number, a prefix without its
    // slash, and an unknown entry.
    EXPECT_THROW(ParseRules("layer a 0 src/a/\nlayer b x src/b/\n"), std::runtime_error);
    EXPECT_THROW(ParseRules("layer a 0 src/a\n"), std::runtime_error);
    EXPECT_THROW(ParseRules("allow a b\n"), std::runtime_error);
    try {
        ParseRules("# comment\n\nonly SDL\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("layers.txt:3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace layering
