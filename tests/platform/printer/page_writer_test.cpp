// Printed sheets drawn as PDF and PNG: pages of their own sizes, searchable
// text in DejaVu Sans Mono with its bold face, line-drawing characters that
// join from cell to cell and line to line, shades and blocks as fills, and
// dots where the sheet puts them.
#include "platform/printer/page_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/pdf_probe.h"

namespace platform {
namespace {

PrintedText TextRun(double x, double y, std::string text, bool bold = false, double w = 7.2,
                    double h = 12, double size = 12) {
    PrintedText run;
    run.x = x;
    run.y = y;
    run.cell_width = w;
    run.cell_height = h;
    run.font_size = size;
    run.bold = bold;
    run.text = std::move(text);
    return run;
}

TEST(PdfDocument, PagesOfTheirOwnSizesWithTheirTextInTheMonospacedFace) {
    PrintedPage letter{612, 792, {}, {}};
    letter.texts.push_back(TextRun(18, 18, "SMITH, John 1901-1970"));
    letter.texts.push_back(TextRun(18, 30, "Jones", /*bold=*/true));
    // Line-drawing cells are blanks in the text: "\xB3 Mary \xB3" reads "  Mary".
    letter.texts.push_back(TextRun(18, 42, "\xB3 Mary \xB3"));
    PrintedPage wide{1080, 792, {}, {}};
    // An accented name in code page 437: 0x82 is e acute.
    wide.texts.push_back(TextRun(18, 18, "Ren\x82 at 17 cpi", false, 72.0 / 17, 12, 7));
    PdfDocument pdf;
    ASSERT_TRUE(pdf.Page(letter).ok());
    ASSERT_TRUE(pdf.Page(wide).ok());
    EXPECT_EQ(pdf.pages(), 2);
    auto bytes = pdf.Finish();
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value().rfind("%PDF-", 0), 0u);

    const PdfProbe probe = ProbePdf(bytes.value());
    ASSERT_TRUE(probe.opened);
    ASSERT_EQ(probe.sizes.size(), 2u);
    EXPECT_EQ(probe.sizes[0], std::make_pair(612.0, 792.0));
    EXPECT_EQ(probe.sizes[1], std::make_pair(1080.0, 792.0));
    ASSERT_EQ(probe.page_texts.size(), 2u);
    EXPECT_EQ(TextLines(probe.page_texts[0]),
              (std::vector<std::string>{"SMITH, John 1901-1970", "Jones", "  Mary"}));
    EXPECT_EQ(TextLines(probe.page_texts[1]), std::vector<std::string>{"Ren\xC3\xA9 at 17 cpi"});
    EXPECT_NE(probe.fonts.find("DejaVuSansMono "), std::string::npos) << probe.fonts;
    EXPECT_NE(probe.fonts.find("DejaVuSansMono-Bold"), std::string::npos) << probe.fonts;
}

TEST(PdfDocument, NoPageAfterTheEnd) {
    PdfDocument pdf;
    ASSERT_TRUE(pdf.Page(PrintedPage{612, 792, {}, {}}).ok());
    ASSERT_TRUE(pdf.Finish().ok());
    EXPECT_FALSE(pdf.Page(PrintedPage{612, 792, {}, {}}).ok());
    EXPECT_FALSE(pdf.Finish().ok());
}

// At 150 dots per inch a cell of 14.4 by 24 points is 30 by 50 pixels, so
// the middle of cell (column c, row r) of a grid starting at 72 points is
// pixel (150 + 30c + 15, 150 + 50r + 25). A double line pair stands 6
// pixels either side of the middle, each line 3 pixels wide.
constexpr int kGrid = 150;
int Cx(int column) {
    return kGrid + 30 * column + 15;
}
int Cy(int row) {
    return kGrid + 50 * row + 25;
}
bool Dark(const GreyImage& image, int x, int y) {
    return image.At(x, y) < 100;
}
bool White(const GreyImage& image, int x, int y) {
    return image.At(x, y) > 230;
}

GreyImage Grid(const std::vector<std::string>& rows) {
    PrintedPage page{612, 792, {}, {}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        page.texts.push_back(
            TextRun(72, 72 + 24.0 * static_cast<double>(r), rows[r], false, 14.4, 24, 20));
    auto png = SheetPng(page);
    EXPECT_TRUE(png.ok());
    return png.ok() ? DecodePng(png.value()) : GreyImage{};
}

TEST(SheetPng, TheSizeAtOneHundredAndFiftyDotsPerInch) {
    auto png = SheetPng(PrintedPage{612, 792, {}, {}});
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    EXPECT_EQ(image.width, 1275);   // 8.5 inches
    EXPECT_EQ(image.height, 1650);  // 11 inches
    EXPECT_TRUE(White(image, 600, 800));
}

TEST(SheetPng, SingleLinesJoinFromCellToCellAndLineToLine) {
    // A single box of three lines: corners, horizontal and vertical lines.
    const GreyImage image = Grid({"\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"});
    for (int x = Cx(0); x <= Cx(3); ++x) {
        EXPECT_TRUE(Dark(image, x, Cy(0))) << "top line at " << x;
        EXPECT_TRUE(Dark(image, x, Cy(2))) << "bottom line at " << x;
    }
    for (int y = Cy(0); y <= Cy(2); ++y) {
        EXPECT_TRUE(Dark(image, Cx(0), y)) << "left line at " << y;
        EXPECT_TRUE(Dark(image, Cx(3), y)) << "right line at " << y;
    }
    // Nothing beyond the corners, nothing inside the box.
    EXPECT_TRUE(White(image, Cx(0) - 5, Cy(0)));
    EXPECT_TRUE(White(image, Cx(0), Cy(0) - 5));
    EXPECT_TRUE(White(image, Cx(3) + 5, Cy(2)));
    EXPECT_TRUE(White(image, Cx(1), Cy(1)));
    EXPECT_TRUE(White(image, Cx(2) + 10, Cy(1) + 10));
}

TEST(SheetPng, DoubleLinesAreTwoLinesThatTurnTheCornersAndOpenAtTheTees) {
    // A double box with a double tee on its left side and a single tee on
    // its right:  ╔══╗ / ╠══╢ (╢ takes a single line from the left) / ╚══╝.
    const GreyImage image = Grid({"\xC9\xCD\xCD\xBB", "\xCC\xCD\xC4\xB6", "\xC8\xCD\xCD\xBC"});
    // The outer lines run round the whole box, 6 pixels outside the middles.
    for (int x = Cx(0) - 6; x <= Cx(3) + 6; ++x) {
        EXPECT_TRUE(Dark(image, x, Cy(0) - 6)) << "top outer line at " << x;
        EXPECT_TRUE(Dark(image, x, Cy(2) + 6)) << "bottom outer line at " << x;
    }
    for (int y = Cy(0) - 6; y <= Cy(2) + 6; ++y) {
        EXPECT_TRUE(Dark(image, Cx(0) - 6, y)) << "left outer line at " << y;
        EXPECT_TRUE(Dark(image, Cx(3) + 6, y)) << "right outer line at " << y;
    }
    // The inner lines of the top row turn the corner of ╔ and ╗...
    for (int x = Cx(0) + 6; x <= Cx(3) - 6; ++x)
        EXPECT_TRUE(Dark(image, x, Cy(0) + 6)) << "top inner line at " << x;
    // ...and the gap between the two lines stays open, at the corner too.
    for (int x = Cx(0); x <= Cx(3); ++x)
        EXPECT_TRUE(White(image, x, Cy(0))) << "gap of the top pair at " << x;
    for (int y = Cy(0); y <= Cy(2); ++y)
        EXPECT_TRUE(White(image, Cx(0), y)) << "gap of the left pair at " << y;
    // ╠: the inner vertical line opens where the double line leaves it; the
    // double line goes on as a pair into ═.
    EXPECT_TRUE(White(image, Cx(0) + 6, Cy(1)));
    EXPECT_TRUE(Dark(image, Cx(0) + 6, Cy(1) - 6));
    EXPECT_TRUE(Dark(image, Cx(0) + 6, Cy(1) + 6));
    for (int x = Cx(0) + 6; x < Cx(1) + 15; ++x) {
        EXPECT_TRUE(Dark(image, x, Cy(1) - 6)) << x;
        EXPECT_TRUE(Dark(image, x, Cy(1) + 6)) << x;
    }
    // ═ then ─ then ╢: a single line from the left edge of the ─ cell to the
    // pair's left line, not into the gap of the pair.
    for (int x = Cx(2) - 15; x <= Cx(3) - 6; ++x)
        EXPECT_TRUE(Dark(image, x, Cy(1))) << "single line at " << x;
    EXPECT_TRUE(White(image, Cx(3), Cy(1)));
    EXPECT_TRUE(Dark(image, Cx(3) + 6, Cy(1)));
}

TEST(SheetPng, ShadesAndBlocksAreFills) {
    const GreyImage image = Grid({"\xB0\xB1\xB2\xDB", "\xDC\xDD\xDE\xDF"});
    const struct {
        int column, row, dx, dy, grey;  // grey level at the middle + (dx, dy)
    } cases[] = {
        {0, 0, 0, 0, 191},                       // light shade: a quarter ink
        {1, 0, 0, 0, 128},                       // medium: half
        {2, 0, 0, 0, 64},                        // dark: three quarters
        {3, 0, 0, 0, 0},                         // full block
        {0, 1, 0, 12, 0},  {0, 1, 0, -12, 255},  // lower half
        {1, 1, -7, 0, 0},  {1, 1, 7, 0, 255},    // left half
        {2, 1, 7, 0, 0},   {2, 1, -7, 0, 255},   // right half
        {3, 1, 0, -12, 0}, {3, 1, 0, 12, 255},   // upper half
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        EXPECT_NEAR(image.At(Cx(c.column) + c.dx, Cy(c.row) + c.dy), c.grey, 2);
    }
    // Full blocks on two lines meet without a gap.
    const GreyImage blocks = Grid({"\xDB", "\xDB"});
    for (int y = Cy(0); y <= Cy(1); ++y)
        EXPECT_EQ(blocks.At(Cx(0), y), 0) << y;
}

TEST(SheetPng, CharactersAreCentredInTheirCellsAndStretchedToTheirWidth) {
    // "W" is as wide as the face's cell: stretched to a cell of 60 pixels
    // it reaches near both edges; "I" stands in the middle of its cell.
    PrintedPage page{612, 792, {}, {}};
    page.texts.push_back(TextRun(72, 72, "WI", false, 28.8, 24, 20));
    auto png = SheetPng(page);
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    auto dark_columns = [&](int from, int to, int& first, int& last, double& middle) {
        first = -1;
        last = -1;
        double sum = 0;
        double count = 0;
        for (int x = from; x < to; ++x)
            for (int y = 150; y < 200; ++y)
                if (Dark(image, x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                    sum += x;
                    count += 1;
                }
        middle = count > 0 ? sum / count : 0;
    };
    int first = 0;
    int last = 0;
    double middle = 0;
    dark_columns(140, 210, first, last, middle);  // the W cell is 150-210
    EXPECT_GE(first, 150);
    EXPECT_LE(first, 156);
    EXPECT_LE(last, 210);
    EXPECT_GE(last, 204);
    dark_columns(210, 280, first, last, middle);  // the I cell is 210-270
    EXPECT_NEAR(middle, 240, 2.0);
    EXPECT_GT(last - first, 10) << "the I is drawn stretched, not thin";
}

TEST(SheetPng, DotsAreFilledAtTheirCentresAndTouchingDotsJoin) {
    // A column of dots 7.2 points apart, 4.8 points across, at 150 dots per
    // inch: dot i centred at (100, 100 + 7.2 i) points, i.e. at pixel
    // (208.3, 208.3 + 15 i), 10 pixels across.
    PrintedPage page{612, 792, {}, {}};
    page.dots.push_back(PrintedDots{100, 100, 7.2, 4.8, 0b1000000000000101});
    auto png = SheetPng(page);
    ASSERT_TRUE(png.ok());
    const GreyImage image = DecodePng(png.value());
    for (int i = 0; i < 16; ++i) {
        const bool set = i == 0 || i == 2 || i == 15;
        const int y = static_cast<int>(std::lround(208.33 + 15 * i));
        EXPECT_EQ(Dark(image, 208, y), set) << "dot " << i;
        EXPECT_EQ(Dark(image, 211, y), set) << "dot " << i << " 3 pixels right";
        EXPECT_TRUE(White(image, 216, y)) << "beyond dot " << i;
    }
    // Four dots as far apart as they are wide, at x = 300 points (625
    // pixels): one dark stroke from the top of the first (100 - 2.4
    // points, pixel 203) to the foot of the last (114.4 + 2.4, pixel 243).
    // Neighbouring columns 3 points apart (less than a dot) join across.
    page.dots.clear();
    page.dots.push_back(PrintedDots{300, 100, 4.8, 4.8, 0b1111});
    page.dots.push_back(PrintedDots{303, 100, 4.8, 4.8, 0b1111});
    auto joined = SheetPng(page);
    ASSERT_TRUE(joined.ok());
    const GreyImage stroke = DecodePng(joined.value());
    for (int y = 205; y <= 241; ++y) {
        EXPECT_TRUE(Dark(stroke, 625, y)) << y;
        EXPECT_TRUE(Dark(stroke, 628, y)) << "between the columns at " << y;
    }
    EXPECT_TRUE(White(stroke, 625, 198));
    EXPECT_TRUE(White(stroke, 625, 248));
}

}  // namespace
}  // namespace platform
