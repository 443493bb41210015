/*
 * Runs the single ColorChecker on small painted pictures: SetAnswer analyses a texture,
 * CalcMatchRate compares a canvas snapshot with it, and GridPicture renders a view as rows of text
 * cells. Both tests reach the same shared instance, so each makes its World first and sets its own
 * answer before reading results.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/PictureFixture.h"
#include "game/picture/ColorChecker.h"

namespace {

using pigtest::Picture;

TEST(ColorCheckerComponent, AnalysesTextureAndKeepsSnapshot) {
    engine::testing::World world;
    ColorChecker& checker = *ColorChecker::Instance();
    EXPECT_EQ(&checker, ColorChecker::Instance());

    Picture p;
    p.Fill(0, 0, 512, 256, pigtest::kPink).Fill(0, 250, 512, 262, pigtest::kOutline);
    checker.SetAnswer(engine::Texture2D(p.image));
    ASSERT_TRUE(checker.LineTexture() && checker.MaskTexture());
    EXPECT_GT(checker.LineTexture()->revision(), 0u);  // uploaded
    EXPECT_EQ(checker.LineTexture()->image(), checker.Analysis().Line());
    EXPECT_EQ(checker.MaskTexture()->GetPixel(0, 400), ColorChecker::whiteColor);

    auto snapshot = std::make_shared<engine::Texture2D>(p.HalfTurnCanvas());
    checker.CalcMatchRate(snapshot);
    // The snapshot is built from the very picture given as the answer, so the result must be exact
    // rather than close.
    EXPECT_EQ(checker.PaintedRate(), 1.0f);
    EXPECT_EQ(checker.TotalColorDifference(), 0.0f);
    EXPECT_EQ(checker.currentTexture(), snapshot);
}

TEST(ColorCheckerComponent, GridPictureMarksColoursWhiteAndEmpty) {
    engine::testing::World world;
    ColorChecker& checker = *ColorChecker::Instance();
    Picture p;
    p.Fill(0, 0, 17, 512, pigtest::kPink);  // columns x = 0 and 16 of every row
    checker.SetAnswer(engine::Texture2D(p.image));

    const std::string answer = checker.GridPicture(3);
    const std::string pinkCell = "<color=#FF8080>■</color>";
    const std::string firstRow = answer.substr(0, answer.find('\n'));
    // A row of 32 cells spans 512 pixels, one sample every 16, so a strip 17 pixels wide covers x
    // = 0 and x = 16 and leaves 30 cells empty.
    std::string expected = pinkCell + pinkCell;
    for (int i = 0; i < 30; ++i) expected += "□";
    EXPECT_EQ(firstRow, expected);
    EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 31);

    // Before any snapshot the canvas views have nothing to show.
    EXPECT_EQ(checker.GridPicture(2).find("■"), std::string::npos);
    checker.CalcMatchRate(std::make_shared<engine::Texture2D>(engine::Image(512, 512, pigtest::kWhite32)));
    const std::string everywhere = checker.GridPicture(2);
    EXPECT_EQ(everywhere.substr(0, everywhere.find('\n')).find("□"), std::string::npos);  // all white
    const std::string atAnswers = checker.GridPicture(1);
    // Cutting off the two coloured cells leaves the 30 empty ones: this view shows the canvas only
    // where the answer has colour, although the canvas is white all over.
    EXPECT_EQ(atAnswers.substr(0, atAnswers.find('\n')), "■■" + expected.substr(2 * pinkCell.size()));
}

}  // namespace
