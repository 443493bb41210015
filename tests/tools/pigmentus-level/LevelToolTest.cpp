/*
 * Runs the level tool's commands in process and checks what a caller sees: the status and the two
 * output streams. Each tool test gets a temporary folder, writes pictures and often an order.txt
 * into it, calls RunLevelTool through Tool, then parses the JSON or searches the text. Status 0
 * means success, 1 that pictures or order lines failed, and 2 that the input could not be used. A
 * second fixture adds stages with known scores for the difficulty command. The last test leaves
 * the tool aside and compares InkFit::Nearest with a search.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "InkFit.h"
#include "LevelTool.h"
#include "PictureFile.h"
#include "engine/core/Log.h"
#include "engine/image/ForgedPng.h"
#include "engine/image/Png.h"
#include "game/PictureFixture.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/picture/StageList.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using pigtest::Picture;

// The two streams are kept apart because the tests require an empty out while err holds the
// message.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Owns a temporary folder for the length of one test. TearDown removes it with all its contents,
// so tests can reuse file names such as pic.png without meeting each other's files.
class LevelToolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir can
        // be set only after the call. The unique name lets several test processes run side by
        // side.
        std::string pattern = (fs::temp_directory_path() / "pig-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves an image given in the tool's row order (first file row is y = 0).
    std::string Save(const std::string& name, const engine::Image& image) {
        // The name may include folders, as in assets/stages/st_good.png; the test has to create
        // them beforehand. A failed save is reported here, and the path is returned all the same.
        const std::string path = (dir / name).string();
        std::string problem;
        EXPECT_TRUE(PictureFile::Save(path, image, &problem)) << problem;
        return path;
    }
    ToolRun Tool(std::vector<std::string> args, const std::string& assets = "") {
        // Named so that it lives until the tool has returned; an unnamed temporary would end on
        // this line.
        engine::LogCapture quiet(engine::LogLevel::Debug);
        std::ostringstream out, err;
        // Commands without --assets use the folder passed here, which by default lies inside the
        // test's own folder.
        const int status = RunLevelTool(args, out, err, assets.empty() ? (dir / "assets").string() : assets);
        return {status, out.str(), err.str()};
    }
    // Pink and teal halves with an outline between, transparent border.
    static Picture TwoColours() {
        Picture p;
        // The halves meet at x = 256. The outline is drawn last and covers x = 250 to 261, so it
        // hides the seam and takes the grid column at 256 away from teal.
        p.Fill(32, 32, 256, 480, pigtest::kPink).Fill(256, 32, 480, 480, pigtest::kTeal);
        p.Fill(250, 32, 262, 480, pigtest::kOutline);
        return p;
    }

    fs::path dir;
};

TEST_F(LevelToolFiles, ScoreJsonMatchesTheCheckerAndReadsBackExactly) {
    const Picture picture = TwoColours();
    const std::string pic = Save("pic.png", picture.image);
    struct Case {
        const char* what;
        engine::Image canvas;
        // Set by hand, unlike the rates below, which come from the checker itself.
        int stars;
    };
    // The exact canvas is the picture after a half turn, which is how the checker lines the two
    // up. Pink everywhere gets one half right and the other wrong, and still earns a single star.
    const std::vector<Case> cases = {
        {"exact", picture.HalfTurnCanvas(), 3},
        {"blank", engine::Image(512, 512, pigtest::kWhite32), 1},
        {"pink everywhere", engine::Image(512, 512, pigtest::kPink), 1},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool({"score", pic, Save("canvas.png", c.canvas), "--json"});
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        const Json j = Json::parse(r.out);
        // The expected figures come from the images in memory, with no files between. They are
        // compared without tolerance, so the JSON must carry enough digits to give back the same
        // float.
        AnswerAnalysis expected;
        expected.SetAnswer(picture.image);
        expected.CalcMatchRate(c.canvas);
        EXPECT_EQ(j.at("painted_rate").get<float>(), expected.PaintedRate()) << c.what;
        EXPECT_EQ(j.at("total_color_difference").get<float>(), expected.TotalColorDifference()) << c.what;
        EXPECT_EQ(j.at("stars").get<int>(), c.stars) << c.what;
        ASSERT_EQ(j.at("colors").size(), 2u) << c.what;
        const Json& pink = j.at("colors")[0];
        EXPECT_EQ(pink.at("r8"), 255);
        EXPECT_EQ(pink.at("g8"), 128);
        EXPECT_EQ(pink.at("b8"), 128);
        // The hash is r * 1000000 + g * 1000 + b: pink (255, 128, 128) gives 255128128, and teal
        // (0, 128, 128) gives 128128.
        EXPECT_EQ(pink.at("hash"), 255128128);
        EXPECT_EQ(pink.at("points"), expected.Colors()[0].points);
        EXPECT_EQ(pink.at("difference").get<float>(), expected.Colors()[0].difference) << c.what;
        EXPECT_EQ(j.at("colors")[1].at("hash"), 128128);
    }
}

TEST_F(LevelToolFiles, FirstFileRowIsYZeroForPictureAndCanvas) {
    Picture picture;
    picture.GridPoints(0, 0, 5, pigtest::kTeal);  // top-left corner of the file, going down
    const std::string pic = Save("pic.png", picture.image);
    engine::Image canvas(512, 512, pigtest::kWhite32);
    // After the half turn this pixel meets picture point (0, 0). One of five points is painted,
    // hence 0.2. If just one of the files were read upside down, the teal pixel would land at the
    // far end of the column, away from the five points.
    canvas.SetPixel32(511, 511, pigtest::kTeal);  // last column of the last file row
    const ToolRun r = Tool({"score", pic, Save("canvas.png", canvas), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FLOAT_EQ(Json::parse(r.out).at("painted_rate").get<float>(), 0.2f);

    // The same check against a file written by another program's convention: row 0 first.
    auto raw = engine::Png::Load(pic);
    ASSERT_TRUE(raw);
    // The rate shows only that saving and scoring agree with each other; this looks at the file
    // itself. With y = 0 at the bottom, the first file row is y = 511.
    EXPECT_EQ(raw->GetPixel32(0, 511), pigtest::kTeal);  // engine images are bottom-up
}

TEST_F(LevelToolFiles, AnalyseJsonAndOverlayFiles) {
    const Picture picture = TwoColours();
    const std::string pic = Save("pic.png", picture.image);
    // Nothing here creates the out folder beforehand, so the tool has to.
    const ToolRun r = Tool({"analyse", pic, "--json", "--out", (dir / "out").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    // There is no canvas to compare with, so rates and stars are left out, and the colours carry
    // no difference.
    EXPECT_EQ(j.size(), 1u);  // colours only
    ASSERT_EQ(j.at("colors").size(), 2u);
    EXPECT_FALSE(j.at("colors")[0].contains("difference"));
    EXPECT_EQ(j.at("colors")[0].at("hash"), 255128128);

    std::string problem;
    auto line = PictureFile::Load((dir / "out" / "line.png").string(), &problem);
    auto mask = PictureFile::Load((dir / "out" / "mask.png").string(), &problem);
    ASSERT_TRUE(line && mask) << problem;
    // (255, 40) lies on the outline, (100, 40) in the pink half and (5, 5) in the transparent
    // border. line.png keeps the outline and clears the pink; mask.png is white in the border and
    // clear over the pink.
    EXPECT_EQ(line->GetPixel32(255, 40), pigtest::kOutline);
    EXPECT_EQ(line->GetPixel32(100, 40), (engine::Color32{0, 0, 0, 0}));
    EXPECT_EQ(mask->GetPixel32(5, 5), pigtest::kWhite32);
    EXPECT_EQ(mask->GetPixel32(100, 40), (engine::Color32{0, 0, 0, 0}));

    const ToolRun text = Tool({"analyse", pic});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("255128128"), std::string::npos);
}

// Each case must leave standard output empty, even with --json, so that a script reading it gets
// no partial report.
TEST_F(LevelToolFiles, BadInputIsOneLineAndStatusTwo) {
    const std::string good = Save("good.png", TwoColours().image);
    const std::string small = (dir / "small.png").string();
    ASSERT_TRUE(engine::Png::Save(small, engine::Image(256, 256)));
    const std::string text = (dir / "notes.png").string();
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the tool opens the file.
    std::ofstream(text) << "not a picture";
    const std::string missing = (dir / "missing.png").string();
    const std::string huge = (dir / "huge.png").string();  // judged by its header, never decoded
    // 100000 x 100000 is ten billion pixels, or 40 GB at four bytes each, so the size has to be
    // refused before any pixels are unpacked.
    const auto hugeBytes = engine::testhelp::PngClaimingSize(100000, 100000);
    std::ofstream(huge, std::ios::binary)
        .write(reinterpret_cast<const char*>(hugeBytes.data()), static_cast<std::streamsize>(hugeBytes.size()));

    struct Case {
        std::vector<std::string> args;
        // What the error line must name: the path when a file or folder is at fault, otherwise the
        // command or the option.
        std::string file;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {{"analyse", missing}, missing, "does not exist"},
        {{"analyse", text, "--json"}, text, "is not a PNG"},
        {{"analyse", small}, small, "is 256 x 256, not 512 x 512"},
        {{"analyse", huge}, huge, "is 100000 x 100000, not 512 x 512"},
        {{"score", good, missing}, missing, "does not exist"},
        {{"score", small, good, "--json"}, small, "not 512 x 512"},
        {{"score", good}, "score", "usage"},
        {{"paint", good}, "paint", "usage"},
        {{"check", "--assets", missing}, missing, "is not a folder"},
        // An empty folder name must not quietly mean "no overlays" or "the default assets".
        {{"analyse", good, "--out", ""}, "--out", "empty"},
        {{"check", "--assets", ""}, "--assets", "empty"},
        {{"difficulty", missing, "--json"}, missing, "does not exist"},
        {{"difficulty", good, good}, "difficulty", "usage"},
        {{"difficulty", good, "--suggest-order"}, "difficulty", "usage"},
        {{"difficulty", good, "--assets", dir.string()}, "difficulty", "usage"},
        {{"difficulty", "--assets", missing}, missing, "is not a folder"},
        {{"check", "--suggest-order"}, "check", "usage"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_TRUE(r.out.empty()) << c.file;
        // Counting line ends catches a second message as well as a first one that is not ended.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    }
}

TEST_F(LevelToolFiles, CheckFailsUnmixableAndColourlessPictures) {
    const fs::path stages = dir / "assets" / "stages";
    fs::create_directories(stages);
    Picture navy;  // dark blue: the inks have no black to darken blue with
    navy.Fill(32, 32, 480, 480, {0, 0, 100, 255});
    Picture outline;
    outline.Fill(32, 32, 480, 480, pigtest::kOutline);
    Save("assets/stages/st_good.png", TwoColours().image);
    Save("assets/stages/st_navy.png", navy.image);
    Save("assets/stages/st_lines.png", outline.image);
    Save("assets/stages/st_extra.png", TwoColours().image);
    // st_gone is listed without a file and st_extra is a file without a listing, so the comparison
    // of list and folder is tested in both directions.
    std::ofstream(stages / "order.txt") << "st_good\nst_navy\nst_lines\nst_gone\n";

    const ToolRun r = Tool({"check", "--json"});
    // Status 1, not 2: the command could do its work, and the full report still goes to standard
    // output.
    EXPECT_EQ(r.status, 1);
    const Json j = Json::parse(r.out);
    EXPECT_FALSE(j.at("ok").get<bool>());
    std::map<std::string, std::string> problems;
    // Keyed by name, so the order of the entries does not matter here. The at() calls below throw
    // if a picture is left out of the report.
    for (const Json& p : j.at("pictures")) problems[p.at("name")] = p.at("problem");
    EXPECT_EQ(problems.at("st_good"), "");
    EXPECT_NE(problems.at("st_navy").find("cannot be mixed"), std::string::npos);
    EXPECT_EQ(problems.at("st_lines"), "has no answer colours");
    EXPECT_EQ(problems.at("st_gone"), "does not exist");
    EXPECT_EQ(problems.at("st_extra"), "is not in order.txt");

    // Opening the file again empties it first. The two bad pictures must be deleted as well, since
    // a picture in the folder but not in order.txt is a failure of its own.
    std::ofstream(stages / "order.txt") << "st_good\nst_extra\n";
    fs::remove(stages / "st_navy.png");
    fs::remove(stages / "st_lines.png");
    const ToolRun passing = Tool({"check"});
    EXPECT_EQ(passing.status, 0) << passing.out;
    EXPECT_NE(passing.out.find("2 pictures, 2 ok, 0 failed"), std::string::npos) << passing.out;
}

// Order lines that would name a picture outside the stages folder are refused, each reported, and
// the rest of the order is still checked, even though every one of those pictures exists.
TEST_F(LevelToolFiles, CheckRefusesOrderLinesThatLeaveTheStagesFolder) {
    const fs::path stages = dir / "assets" / "stages";
    fs::create_directories(stages / "sub");
    Save("assets/stages/st_good.png", TwoColours().image);
    Save("assets/stages/sub/st_sub.png", TwoColours().image);
    Save("assets/outside.png", TwoColours().image);
    // A parent folder, an absolute path, a subfolder and a backslash as separator. The subfolder
    // lies within stages, yet naming a picture through it is refused too.
    const std::vector<std::string> climbing = {"../outside", (dir / "assets" / "outside").string(), "sub/st_sub",
                                               "..\\outside"};
    std::string order = "st_good\n";
    for (const std::string& line : climbing) order += line + "\n";
    std::ofstream(stages / "order.txt") << order;

    for (bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        const ToolRun r = json ? Tool({"check", "--json"}) : Tool({"check"});
        EXPECT_EQ(r.status, 1) << r.out;
        // One error line for each refused entry, whichever form the report takes.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), static_cast<long>(climbing.size())) << r.err;
        for (std::size_t i = 0; i < climbing.size(); ++i)
            EXPECT_NE(r.err.find("line " + std::to_string(i + 2) + ": "), std::string::npos) << r.err;
        if (!json) continue;
        const Json j = Json::parse(r.out);
        EXPECT_FALSE(j.at("ok").get<bool>());
        // Refused entries appear under order_problems and not as failed pictures. st_sub.png is
        // not reported as unlisted either, and st_good keeps its own ok although the report as a
        // whole fails.
        ASSERT_EQ(j.at("pictures").size(), 1u);
        EXPECT_EQ(j.at("pictures")[0].at("name"), "st_good");
        EXPECT_TRUE(j.at("pictures")[0].at("ok").get<bool>());
        EXPECT_EQ(j.at("order_problems").size(), climbing.size());
    }
}

// File names and order lines need not be UTF-8; the JSON report must still be written, and be JSON.
TEST_F(LevelToolFiles, CheckJsonSurvivesPictureNamesThatAreNotUtf8) {
    const fs::path stages = dir / "assets" / "stages";
    fs::create_directories(stages);
    Save("assets/stages/st_good.png", TwoColours().image);
    // The byte 0xff does not occur in UTF-8, and the 0xc3 below lacks the second byte it calls
    // for. By default the JSON library throws when it writes such a string, so the bytes have to
    // be replaced.
    Save("assets/stages/st_\xff.png", TwoColours().image);
    std::ofstream(stages / "order.txt") << "st_good\nst_\xc3\n";
    const ToolRun r = Tool({"check", "--json"});
    EXPECT_EQ(r.status, 1);
    const Json j = Json::parse(r.out);
    std::vector<std::string> names;
    for (const Json& p : j.at("pictures")) names.push_back(p.at("name"));
    // Both broken names turn into the same text. The middle entry is the listed picture that has
    // no file, the last one the file that is not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"st_good", "st_\xef\xbf\xbd", "st_\xef\xbf\xbd"}));  // U+FFFD
}

// Adds a complete stages folder to the base fixture, so check and difficulty succeed until a test
// spoils it.
class LevelToolStages : public LevelToolFiles {
protected:
    // Three pictures of known difficulty (see DifficultyTest): a red block (1.03), red beside grey
    // (5.53) and pink with a four-point island, under the tutorial picture's name (4.25).
    void SetUp() override {
        // Must run first: stages() is built from dir, which is empty until the base has made the
        // folder.
        LevelToolFiles::SetUp();
        fs::create_directories(stages());
        Picture red, grey, pink;
        red.Fill(32, 32, 192, 192, {255, 0, 0, 255});
        grey.Fill(32, 32, 192, 192, {255, 0, 0, 255}).Fill(256, 32, 416, 192, {85, 85, 85, 255});
        pink.Fill(32, 32, 192, 192, pigtest::kPink).Fill(320, 320, 352, 352, pigtest::kPink);
        pinkPath = Save("assets/stages/st_haert.png", pink.image);
        Save("assets/stages/st_red.png", red.image);
        Save("assets/stages/st_grey.png", grey.image);
        // Listed from hardest to easiest. The suggested order is st_haert, st_red, st_grey, so the
        // two cannot be mistaken for each other.
        std::ofstream(stages() / "order.txt") << "st_grey\nst_haert\nst_red\n";
    }
    fs::path stages() const { return dir / "assets" / "stages"; }

    // Full path of the tutorial picture, for the form of the command that measures a single file.
    std::string pinkPath;
};

TEST_F(LevelToolStages, DifficultyOfOnePictureEveryStageAndCheckAgree) {
    const ToolRun one = Tool({"difficulty", pinkPath, "--json"});
    ASSERT_EQ(one.status, 0) << one.err;
    const Json pink = Json::parse(one.out);
    // Comparing the whole object makes an added, lost or renamed field fail. Only the difference
    // is copied from the output: pink's 128 / 255 is about 0.502 where equal parts of red and
    // white give 0.5, so the figure is just held below the threshold.
    EXPECT_EQ(pink, Json::parse(R"({"colors": 1, "mixed_colors": 1, "smallest_region_points": 4,
        "hardest_color": {"r8": 255, "g8": 128, "b8": 128},
        "hardest_recipe": {"found": true, "parts": 2, "inks": 2, "steps": 1, "recipe": {"red": 1, "white": 1},
                           "text": "1 red + 1 white", "difference": )" +
                                Json(pink.at("hardest_recipe").at("difference")).dump() + R"(},
        "score": 4.25})"));
    EXPECT_LT(pink.at("hardest_recipe").at("difference").get<double>(), AnswerAnalysis::MatchThreshold);

    const ToolRun all = Tool({"difficulty", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    const Json j = Json::parse(all.out);
    EXPECT_TRUE(j.at("ok").get<bool>());
    const std::vector<std::pair<std::string, double>> expected = {
        {"st_grey", 5.53}, {"st_haert", 4.25}, {"st_red", 1.03}};
    // Has to hold before the loop, which reads the report by position.
    ASSERT_EQ(j.at("pictures").size(), expected.size());
    const ToolRun check = Tool({"check", "--json"});
    ASSERT_EQ(check.status, 0) << check.out;
    const Json checked = Json::parse(check.out).at("pictures");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& p = j.at("pictures")[i];
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(p.at("level"), i + 1);
        EXPECT_EQ(p.at("name"), expected[i].first);
        EXPECT_DOUBLE_EQ(p.at("difficulty").at("score").get<double>(), expected[i].second);
        // Both commands must report the same difficulty block, so a change to one alone shows up
        // here.
        EXPECT_EQ(checked[i].at("difficulty"), p.at("difficulty"));
    }
    EXPECT_EQ(j.at("pictures")[1].at("difficulty"), pink);

    const ToolRun table = Tool({"difficulty"});
    ASSERT_EQ(table.status, 0) << table.err;
    const auto grey = table.out.find("st_grey"), haert = table.out.find("st_haert"), red = table.out.find("st_red");
    // Positions in the text give the order of the rows, which has to follow order.txt.
    EXPECT_TRUE(grey < haert && haert < red) << table.out;
    EXPECT_NE(table.out.find("1 red + 1 blue + 1 green (2 steps)"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("1 red + 1 white (1 step)"), std::string::npos) << table.out;
}

TEST_F(LevelToolStages, UnlistedAndBrokenPicturesFailTheTableAndBlockTheOrder) {
    Save("assets/stages/st_new.png", Picture().Fill(32, 32, 192, 192, pigtest::kTeal).image);
    const ToolRun unlisted = Tool({"difficulty", "--json"});
    EXPECT_EQ(unlisted.status, 1);
    const Json last = Json::parse(unlisted.out).at("pictures").back();
    EXPECT_EQ(last.at("name"), "st_new");
    // Without a place in order.txt there is no level number, but the picture is still measured and
    // comes after the listed ones.
    EXPECT_TRUE(last.at("level").is_null());
    EXPECT_EQ(last.at("problem"), "is not in order.txt");
    EXPECT_FALSE(last.at("difficulty").is_null());

    // A new picture not yet in order.txt is placed by the suggestion too.
    const ToolRun order = Tool({"difficulty", "--suggest-order"});
    ASSERT_EQ(order.status, 0) << order.err;
    // The output is read with the parser for order.txt, so it can serve as that file. st_haert
    // stays first although it scores 4.25; the rest rise from 1.03 to 5.53, with the teal block
    // between them at 1 + 1.5 + 1 + 3 / 100 = 3.53.
    EXPECT_EQ(StageList::ParseOrder(order.out, nullptr),
              (std::vector<std::string>{"st_haert", "st_red", "st_new", "st_grey"}));

    std::ofstream(stages() / "st_broken.png") << "not a picture";
    const ToolRun blocked = Tool({"difficulty", "--suggest-order"});
    EXPECT_EQ(blocked.status, 1);
    // One unreadable picture withholds the whole suggestion, as a list without it would look
    // complete. The plain table below is still printed and marks the failure in its text.
    EXPECT_TRUE(blocked.out.empty()) << blocked.out;
    EXPECT_NE(blocked.err.find("st_broken.png: is not a PNG"), std::string::npos) << blocked.err;
    const ToolRun table = Tool({"difficulty"});
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.out.find("FAILED: is not a PNG"), std::string::npos) << table.out;
}

// A picture listed twice is measured once, and the level numbers stay those the game plays.
TEST_F(LevelToolStages, LevelNumbersCountAPictureListedTwice) {
    std::ofstream(stages() / "order.txt") << "st_grey\nst_grey\nst_haert\nst_red\n";
    const ToolRun r = Tool({"difficulty", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    std::vector<std::pair<std::string, int>> levels;
    for (const Json& p : j.at("pictures")) levels.emplace_back(p.at("name"), p.at("level"));
    // The second st_grey uses up level 2 without a row of its own, so st_haert is level 3. The
    // status above is 0: a repeat is not a failure.
    EXPECT_EQ(levels, (std::vector<std::pair<std::string, int>>{{"st_grey", 1}, {"st_haert", 3}, {"st_red", 4}}));
    EXPECT_NE(Tool({"difficulty"}).out.find("    3  st_haert"), std::string::npos);
}

TEST_F(LevelToolStages, SuggestedOrderJsonGivesLevelsScoresAndBreathers) {
    const ToolRun r = Tool({"difficulty", "--suggest-order", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json order = Json::parse(r.out).at("order");
    ASSERT_EQ(order.size(), 3u);
    // st_haert is pinned to level 1 although st_red scores lower. Three levels are too few for a
    // breather, which comes at level 7 at the earliest.
    EXPECT_EQ(order[0], Json::parse(R"({"level": 1, "name": "st_haert", "score": 4.25, "breather": false})"));
    EXPECT_EQ(order[1].at("name"), "st_red");
    EXPECT_EQ(order[2].at("name"), "st_grey");
    EXPECT_DOUBLE_EQ(order[2].at("score").get<double>(), 5.53);
}

// The exact fit against a fine search over the blends of the five inks.
TEST(InkFitNearest, AgreesWithExhaustiveSearch) {
    // Some targets can be mixed, such as {1, 0.5, 0.5}; others, such as black, cannot, and there
    // the fit has to find the closest blend.
    const std::vector<engine::Color> targets = {
        {1, 0.5f, 0.5f}, {0.5f, 0.25f, 0.25f}, {0, 0, 0.5f},
        {0, 0, 0},       {0.2f, 0.9f, 0.9f},   {2.0f / 3, 2.0f / 3, 2.0f / 3},
    };
    const auto& inks = InkFit::Inks();
    for (const engine::Color& t : targets) {
        float best = 10.0f;
        // Weights move in steps of 1/24, and the loops visit each split of 24 parts among five
        // inks, 20475 blends per target. The fifth weight is the remainder, so the five add up to
        // 1.
        const int n = 24;
        for (int a = 0; a <= n; ++a)
            for (int b = 0; a + b <= n; ++b)
                for (int c = 0; a + b + c <= n; ++c)
                    for (int d = 0; a + b + c + d <= n; ++d) {
                        const float w[5] = {float(a) / n, float(b) / n, float(c) / n, float(d) / n,
                                            float(n - a - b - c - d) / n};
                        engine::Color blend(0, 0, 0);
                        for (int i = 0; i < 5; ++i) blend = blend + inks[i] * w[i];
                        best = std::min(best, AnswerAnalysis::GetColorDifference(blend.WithAlpha(1), t));
                    }
        const InkFit::Result fit = InkFit::Nearest(t);
        // The fit must not lose to any blend tried; 1e-6 allows for float rounding.
        EXPECT_LE(fit.difference, best + 1e-6f) << t.r << "," << t.g << "," << t.b;
        // It may win, but only by a little, because the searched weights lie just 1/24, about
        // 0.042, apart. A far smaller figure would point to a blend the inks cannot give.
        EXPECT_GE(fit.difference, best - 0.03f) << t.r << "," << t.g << "," << t.b;
        // The reported difference has to belong to the blend returned with it.
        EXPECT_NEAR(AnswerAnalysis::GetColorDifference(fit.blend, t), fit.difference, 1e-5f);
        float sum = 0;
        for (float w : fit.weights) sum += w;
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
    // Half of (1, 0, 0) plus half of (1, 1, 1) is (1, 0.5, 0.5), so nothing but rounding may
    // remain.
    EXPECT_NEAR(InkFit::Nearest({1, 0.5f, 0.5f}).difference, 0.0f, 1e-6f);  // red + white
}

}  // namespace
