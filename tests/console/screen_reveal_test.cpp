// Revealing a composed screen: the growing rectangle from the centre and the
// page that slides in from the top, checked step by step.
#include "console/screen_reveal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace console {
namespace {

// A PC whose clock photographs the screen at each step of an effect.
struct SteppedPc : TestPc {
    explicit SteppedPc(const std::string& dir) : TestPc(TestPcRecipe(dir).Photos()) {}

    // The screen after each step, in order; every step waits a while.
    std::vector<platform::Page> Pictures() const {
        std::vector<platform::Page> pictures;
        for (std::size_t i = 0; i < clock.step_photos.size(); ++i) {
            EXPECT_GT(clock.steps_ms[i], 0) << "step " << i;
            pictures.push_back(clock.step_photos[i].page);
        }
        return pictures;
    }
};

platform::Cell CellOf(const platform::Page& page, int row, int col) {
    return page[static_cast<std::size_t>((row - 1) * platform::kCols + (col - 1))];
}

bool Inside(const CellRect& r, int row, int col) {
    return row >= r.top && row < r.top + r.rows && col >= r.left && col < r.left + r.cols;
}

TEST(RevealRectangles, GrowFromTheCentreByOneRowAndFourColumnsEachWay) {
    // Top left at row 12, column 40, 2 x 2; each step one row up, four
    // columns left, 2 rows taller and 8 columns wider, while the top row is
    // above 2 and the left column above 4.
    const std::vector<CellRect> expected = {
        {12, 40, 2, 2},  {11, 36, 4, 10}, {10, 32, 6, 18}, {9, 28, 8, 26}, {8, 24, 10, 34},
        {7, 20, 12, 42}, {6, 16, 14, 50}, {5, 12, 16, 58}, {4, 8, 18, 66}, {3, 4, 20, 74},
    };
    EXPECT_EQ(RevealRectangles(), expected);
}

TEST(RevealFromCentre, CopiesOneGrowingRectanglePerStepThenTheWholeBuffer) {
    TempDir dir;
    SteppedPc box(dir.path());
    Console con(box.pc);
    con.Colour(7, 0);
    con.Clear();
    OffscreenBuffer buffer;
    for (int row = 1; row <= platform::kRows; ++row) {
        for (int col = 1; col <= platform::kCols; ++col)
            buffer.At(row, col) = {'#', 0x1E};
    }
    buffer.At(12, 40) = kTransparentCell;  // the screen's blank shows through
    RevealFromCentre(con, buffer);

    const std::vector<CellRect> steps = RevealRectangles();
    const std::vector<platform::Page> pictures = box.Pictures();
    ASSERT_EQ(pictures.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (int row = 1; row <= platform::kRows; ++row) {
            for (int col = 1; col <= platform::kCols; ++col) {
                const bool copied = Inside(steps[i], row, col) && !(row == 12 && col == 40);
                ASSERT_EQ(CellOf(pictures[i], row, col).ch, copied ? '#' : ' ')
                    << row << "," << col;
            }
        }
    }
    EXPECT_EQ(box.screen.At(1, 1), (platform::Cell{'#', 0x1E}));
    EXPECT_EQ(box.screen.At(25, 80), (platform::Cell{'#', 0x1E}));
    EXPECT_EQ(box.screen.At(12, 40), (platform::Cell{' ', 0x07}));
}

TEST(SlideInFromTop, ScrollsTheSourceInFromItsLastRowToItsFirst) {
    TempDir dir;
    SteppedPc box(dir.path());
    Console con(box.pc);
    con.Colour(7, 0);
    con.Clear();
    for (int row = 1; row <= platform::kRows; ++row) {
        box.screen.Put(row, 1, static_cast<std::uint8_t>('a' + row - 1), 0x07);  // old page
    }
    platform::Page& source = box.screen.hidden_page();
    for (int row = 1; row <= platform::kRows; ++row) {
        for (int col = 1; col <= platform::kCols; ++col) {
            source[static_cast<std::size_t>((row - 1) * platform::kCols + (col - 1))] =
                platform::Cell{static_cast<std::uint8_t>('A' + row - 1), 0x70};
        }
    }
    const platform::Page wanted = source;
    SlideInFromTop(con, source);

    const std::vector<platform::Page> pictures = box.Pictures();
    ASSERT_EQ(pictures.size(), 25u);
    // After step 1: row 1 is source row 25 ("Y"), the old page moved down a
    // row ("a" now on row 2, "x" on row 25, "y" gone).
    const platform::Page& first = pictures[0];
    EXPECT_EQ(CellOf(first, 1, 1).ch, 'Y');
    EXPECT_EQ(CellOf(first, 2, 1).ch, 'a');
    EXPECT_EQ(CellOf(first, 25, 1).ch, 'x');
    // After step 3: source rows 23, 24, 25 on rows 1-3.
    const platform::Page& third = pictures[2];
    EXPECT_EQ(CellOf(third, 1, 80).ch, 'W');
    EXPECT_EQ(CellOf(third, 2, 80).ch, 'X');
    EXPECT_EQ(CellOf(third, 3, 80).ch, 'Y');
    EXPECT_EQ(CellOf(third, 4, 1).ch, 'a');
    EXPECT_EQ(box.screen.page(), wanted);
}

}  // namespace
}  // namespace console
