// The shared decoded-pixel cache: files decode once however many textures show them, what goes
// over the budget goes at the end of a frame (least recently used first, never what the frame
// used), and what went comes back the same.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/image/DecodedImages.h"
#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "engine/image/Texture2D.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

// Three 32 x 32 pictures (4 KiB decoded each) of different colours in a folder of the test's own.
class DecodedImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessResets::RunAll();
        for (int i = 0; i < 3; ++i) {
            pictures[i] = Image(32, 32, Color32{static_cast<std::uint8_t>(80 * i), 10, 200, 255});
            paths[i] = folder.File("p" + std::to_string(i) + ".png");
            ASSERT_TRUE(Png::Save(paths[i], pictures[i]));
        }
    }
    void TearDown() override { ProcessResets::RunAll(); }

    static constexpr std::size_t kOne = 32 * 32 * 4;
    testhelp::TempFolder folder;
    Image pictures[3];
    std::string paths[3];
};

TEST_F(DecodedImagesTest, TexturesOfOneFileShareOneDecodeMadeWhenFirstNeeded) {
    const Texture2D a = Texture2D::FromFile(paths[0], 32, 32), b = Texture2D::FromFile(paths[0], 32, 32);
    EXPECT_EQ(a.width(), 32);
    EXPECT_EQ(DecodedImages::decodes(), 0u) << "the size is known without decoding";
    EXPECT_EQ(a.pixels(), pictures[0]);
    EXPECT_EQ(b.image(), pictures[0]);
    EXPECT_EQ(DecodedImages::decodes(), 1u);
    EXPECT_EQ(&a.pixels(), &b.pixels()) << "one copy of the pixels";
}

TEST_F(DecodedImagesTest, WritingAFileTextureMakesItsPixelsItsOwn) {
    Texture2D a = Texture2D::FromFile(paths[0], 32, 32), b = Texture2D::FromFile(paths[0], 32, 32);
    a.SetPixel(0, 0, Color{0, 0, 0, 0});
    EXPECT_EQ(a.pixels().GetPixel32(0, 0).a, 0);
    EXPECT_EQ(b.pixels(), pictures[0]) << "the other texture of the file is untouched";
    EXPECT_EQ(DecodedImages::Get(paths[0]), pictures[0]);
}

TEST_F(DecodedImagesTest, OverTheBudgetTheLeastRecentlyUsedGoAtTheEndOfAFrame) {
    DecodedImages::SetBudget(2 * kOne);
    for (const std::string& p : paths) DecodedImages::Get(p);
    EXPECT_EQ(DecodedImages::heldBytes(), 3 * kOne) << "a frame may use more than the budget";
    DecodedImages::EndFrame();
    EXPECT_EQ(DecodedImages::heldBytes(), 3 * kOne) << "all three were used in the frame that ended";

    DecodedImages::Get(paths[2]);  // the next frame uses the last one only
    DecodedImages::EndFrame();
    EXPECT_EQ(DecodedImages::heldBytes(), 2 * kOne) << "one of the unused two went";

    // Picture 0 was used no later than picture 1, so it went first; both come back as they were.
    const std::uint64_t before = DecodedImages::decodes();
    EXPECT_EQ(DecodedImages::Get(paths[1]), pictures[1]);
    EXPECT_EQ(DecodedImages::decodes(), before);
    EXPECT_EQ(DecodedImages::Get(paths[0]), pictures[0]);
    EXPECT_EQ(DecodedImages::decodes(), before + 1);
}

// Once a renderer holds its own copy, a file's pixels go at the end of the frame, unless read
// again before it; a texture whose pixels are its own has nothing to let go.
TEST_F(DecodedImagesTest, PixelsAnUploadCopiedGoAtTheEndOfTheFrameUnlessReadAgain) {
    const Texture2D shown = Texture2D::FromFile(paths[0], 32, 32), read = Texture2D::FromFile(paths[1], 32, 32);
    shown.pixels();
    read.pixels();
    shown.PixelsUploaded();
    read.PixelsUploaded();
    EXPECT_EQ(read.pixels(), pictures[1]) << "valid to the end of the frame, and asked for again";
    DecodedImages::EndFrame();
    EXPECT_EQ(DecodedImages::heldBytes(), kOne) << "only the one read after its upload stays";

    const std::uint64_t before = DecodedImages::decodes();
    EXPECT_EQ(shown.pixels(), pictures[0]) << "decoded again when asked for";
    EXPECT_EQ(DecodedImages::decodes(), before + 1);

    Texture2D own(pictures[2]);
    own.PixelsUploaded();
    DecodedImages::EndFrame();
    EXPECT_EQ(own.pixels(), pictures[2]);
}

TEST_F(DecodedImagesTest, PixelsIdleForTenSecondsOfFramesGoEvenWithinTheBudget) {
    DecodedImages::Get(paths[0]);  // used in frame 0 only
    for (int frame = 0; frame < 600; ++frame) {
        DecodedImages::Get(paths[1]);
        DecodedImages::EndFrame();
    }
    EXPECT_EQ(DecodedImages::heldBytes(), 2 * kOne) << "idle in frames 1 to 599: still kept";
    DecodedImages::Get(paths[1]);
    DecodedImages::EndFrame();
    EXPECT_EQ(DecodedImages::heldBytes(), kOne) << "idle for 600 frames: gone";
}

TEST_F(DecodedImagesTest, AFileThatWillNotDecodeGivesAnEmptyImageAndOneError) {
    const std::string broken = folder.File("broken.png");
    // A real header (so loading it succeeded) followed by nothing.
    auto bytes = Png::Encode(pictures[0]);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(WriteFileAtomically(broken, std::string(bytes->begin(), bytes->begin() + 40)));
    Texture2D t = Texture2D::FromFile(broken, 32, 32);
    LogCapture capture(LogLevel::Debug);
    EXPECT_TRUE(t.pixels().empty());
    EXPECT_TRUE(t.pixels().empty());
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 1) << "logged once, not on every use";
}

}  // namespace
}  // namespace engine
