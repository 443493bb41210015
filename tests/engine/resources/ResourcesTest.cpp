/*
 * Runs the Resources loaders against real files in a temporary folder. SetUp points the
 * application-wide assets path at it, Put writes the files, and the tests load them back by
 * relative path without an extension. Failures are judged by the empty result and often by the
 * messages a LogCapture collects, so the capture has to exist before the load it watches.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/image/Sprite.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An assets folder of the test's own, made the application's for the test's duration.
class ResourcesTest : public ::testing::Test {
protected:
    // The folder is a member of the fixture, built before SetUp and destroyed after TearDown, so
    // the assets path stops naming it before it goes away.
    void SetUp() override { Application::SetAssetsPath(assets.path().string()); }
    void TearDown() override { Application::SetAssetsPath(""); }
    // A failed ASSERT here returns from Put only, and the calling test carries on, so a failed
    // write can be followed by further failures in the test.
    void Put(const std::string& relative, const std::string& content) {
        ASSERT_TRUE(WriteFileAtomically(assets.File(relative), content));
    }

    testhelp::TempFolder assets;
};

TEST_F(ResourcesTest, TextPrefersTxtThenTsvThenJsonThenBareName) {
    struct Case {
        std::vector<std::string> files;  // each file's content is its own name
        std::string expected;
    };
    // Each case uses its own letter because files from earlier cases stay in the folder and could
    // otherwise answer a later lookup. The last one shows that the directory part counts: text/e
    // must not find the e.txt at the top.
    const std::vector<Case> cases = {
        {{"a.txt", "a.tsv", "a.json", "a"}, "a.txt"},
        {{"b.tsv", "b.json", "b"}, "b.tsv"},
        {{"c.json", "c"}, "c.json"},
        {{"d"}, "d"},
        {{"text/e.txt", "e.txt"}, "text/e.txt"},
    };
    for (const Case& c : cases) {
        for (const auto& f : c.files) Put(f, f);
        // Strips the extension to get the path to ask for: "text/e.txt" becomes "text/e", and "d"
        // stays as it is.
        const std::string path = fs::path(c.expected).replace_extension().string();
        EXPECT_EQ(Resources::LoadText(path), c.expected) << path;
    }
}

TEST_F(ResourcesTest, MissingResourcesGiveNothingAndAWarning) {
    fs::create_directories(assets.path() / "folder.txt");  // a folder is not a resource
    // Some loaders return an optional and others a pointer, so each lambda reduces its result to
    // "found or not" and one loop can check them all.
    const std::vector<std::pair<const char*, std::function<bool()>>> loaders = {
        {"text", [] { return Resources::LoadText("absent").has_value(); }},
        {"text (folder)", [] { return Resources::LoadText("folder").has_value(); }},
        {"bytes", [] { return Resources::LoadBytes("absent").has_value(); }},
        {"json", [] { return Resources::LoadJson("absent").has_value(); }},
        {"texture", [] { return Resources::LoadTexture("absent") != nullptr; }},
        {"sprite", [] { return Resources::LoadSprite("stages/absent") != nullptr; }},
    };
    for (const auto& [what, load] : loaders) {
        // A new capture for each loader keeps the counts apart. Exactly one message at Warning or
        // above is expected, not one for each extension tried.
        LogCapture capture(LogLevel::Debug);
        EXPECT_FALSE(load()) << what;
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 1) << what;
        EXPECT_TRUE(capture.Contains("absent") || capture.Contains("folder")) << what;
    }
    EXPECT_FALSE(Resources::Exists("absent"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheAssetsFolder) {
    testhelp::TempFolder outside;
    ASSERT_TRUE(WriteFileAtomically(outside.File("secret.txt"), "secret"));
    const std::string escape = "../" + outside.path().filename().string() + "/secret";
    // The extension is left off as in any other lookup. The second path is absolute and names the
    // existing secret.txt, so a refusal there cannot be put down to an absent file.
    const std::vector<std::string> paths = {escape, outside.File("secret"), "a/../../" + escape, ""};
    for (const auto& p : paths) {
        LogCapture capture(LogLevel::Debug);
        EXPECT_EQ(Resources::LoadText(p), std::nullopt) << p;
        EXPECT_FALSE(Resources::Exists(p)) << p;
    }
}

TEST_F(ResourcesTest, BytesAreRawAndJsonKeepsKeyOrder) {
    // The explicit length keeps the leading zero byte; built from the literal alone, the string
    // would end before it and be empty.
    Put("data/blob.bytes", std::string("\0\x01\xff", 3));
    EXPECT_EQ(Resources::LoadBytes("data/blob"), (std::vector<std::uint8_t>{0, 1, 255}));
    Put("Settings/Thing.json", R"({"zeta": 1, "alpha": {"b": 2, "a": 3}})");
    auto doc = Resources::LoadJson("Settings/Thing");
    ASSERT_TRUE(doc);
    // Both levels have their keys out of alphabetical order, so a document type that sorts keys
    // would print alpha before zeta and a before b.
    EXPECT_EQ(doc->dump(), R"({"zeta":1,"alpha":{"b":2,"a":3}})");
    EXPECT_TRUE(Resources::Exists("Settings/Thing"));

    Put("Settings/Broken.json", R"({"zeta": 1,)");
    LogCapture capture(LogLevel::Debug);
    EXPECT_EQ(Resources::LoadJson("Settings/Broken"), std::nullopt);
    EXPECT_TRUE(capture.Contains("Broken"));
}

TEST_F(ResourcesTest, SpriteCoversTheWholePictureAndIsNamedAfterIt) {
    Image picture(4, 2);
    // The single red pixel sits in a corner away from the origin, so a load that flipped either
    // axis would move it and fail the image comparison below.
    picture.SetPixel32(3, 1, {255, 0, 0, 255});
    ASSERT_TRUE(Png::Save(assets.File("stages/st_test.png"), picture));
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("stages/st_test");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "st_test");
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->texture()->image(), picture);
    EXPECT_GT(sprite->texture()->revision(), 0u) << "a loaded texture is ready to draw";
    // Compares pointers, not pixels: the two textures hold the same picture but must be separate
    // objects.
    EXPECT_NE(Resources::LoadTexture("stages/st_test"), sprite->texture()) << "each load is a fresh texture";
    // A fresh texture the caller may change without changing what the next load gives.
    Resources::LoadTexture("stages/st_test")->image().Fill({0, 0, 0, 0});
    EXPECT_EQ(Resources::LoadTexture("stages/st_test")->image(), picture);

    // A file that exists but cannot be decoded gives null like a missing one, yet must be logged
    // at Error or above, where a missing one need only reach Warning.
    Put("stages/st_bad.png", "not a png");
    LogCapture capture(LogLevel::Debug);
    EXPECT_EQ(Resources::LoadSprite("stages/st_bad"), nullptr);
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("st_bad"));
}

}  // namespace
}  // namespace engine
