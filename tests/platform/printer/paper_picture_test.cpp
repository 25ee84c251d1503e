// The picture of a job's strip of paper: sheets one below the other,
// turned a quarter turn to the left, and trimmed to the ink and a margin.
#include "platform/printer/paper_picture.h"

#include <gtest/gtest.h>

#include "support/pdf_probe.h"

namespace platform {
namespace {

// Two Letter sheets; one dot 4 points across on the second, 100 points
// from the left edge and 50 below the sheet's top: 842 points down the
// strip. At 72 dots per inch a point is a pixel.
std::vector<PrintedPage> TwoSheets() {
    PrintedPage first{612, 792, {}, {}};
    PrintedPage second{612, 792, {}, {}};
    second.dots.push_back(PrintedDots{100, 50, 1, 4, 1});
    return {first, second};
}

TEST(PaperPicture, TheSheetsOneBelowTheOther) {
    auto png = PaperPicture(TwoSheets(), PaperPictureStyle{72, false, false, 0});
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    EXPECT_EQ(image.width, 612);
    EXPECT_EQ(image.height, 1584);
    EXPECT_LT(image.At(100, 842), 100);
    EXPECT_GT(image.At(100, 50), 250) << "not on the first sheet";
}

TEST(PaperPicture, TurnedAQuarterTurnToTheLeft) {
    // (x, y) goes to (y, 612 - x): the dot to (842, 512).
    auto png = PaperPicture(TwoSheets(), PaperPictureStyle{72, true, false, 0});
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    EXPECT_EQ(image.width, 1584);
    EXPECT_EQ(image.height, 612);
    EXPECT_LT(image.At(842, 511), 100);
    EXPECT_GT(image.At(842, 100), 250);
}

TEST(PaperPicture, TrimmedToTheInkAndAMargin) {
    // The dot covers pixels 840 to 843 and 510 to 513 of the turned strip;
    // 10 points of margin round it make a picture 24 pixels square with
    // the dot in its middle.
    auto png = PaperPicture(TwoSheets(), PaperPictureStyle{72, true, true, 10});
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    EXPECT_EQ(image.width, 24);
    EXPECT_EQ(image.height, 24);
    EXPECT_LT(image.At(12, 12), 100);
    EXPECT_GT(image.At(2, 2), 250);
    EXPECT_FALSE(PaperPicture({}, PaperPictureStyle{}).ok());
}

}  // namespace
}  // namespace platform
