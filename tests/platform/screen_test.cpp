// The teletype rules of the text screen: wrapping, scrolling, print zones,
// attributes.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(ScreenAttribute, ForegroundBackgroundAndBlink) {
    struct Case {
        int fg, bg;
        int attr;
    } cases[] = {
        {7, 0, 0x07},  {15, 1, 0x1F}, {0, 7, 0x70},
        {16 + 4, 1, 0x94},  // blinking red on blue: the top bit
        {31, 0, 0x8F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
    }
}

TEST(ScreenTeletype, WritesAtTheCursorInTheCurrentColours) {
    Screen s;
    s.SetColours(14, 1);
    s.Locate(3, 10);
    s.Write("ABC");
    EXPECT_EQ(s.At(3, 10).ch, 'A');
    EXPECT_EQ(s.At(3, 12).ch, 'C');
    EXPECT_EQ(s.At(3, 12).attr, 0x1E);
    EXPECT_EQ(s.row(), 3);
    EXPECT_EQ(s.col(), 13);
}

TEST(ScreenTeletype, WrapsAtColumn80AndAnExact80ColumnLineTakesOneRow) {
    Screen s;
    s.Clear();
    s.Write(std::string(80, 'x'));
    EXPECT_EQ(s.row(), 1);  // the wrap waits for the next character
    s.NewLine();
    s.Write("next");
    EXPECT_EQ(s.RowText(2), "next");

    s.Locate(5, 78);
    s.Write("12345");
    EXPECT_EQ(s.RowText(5), std::string(77, ' ') + "123");
    EXPECT_EQ(s.RowText(6), "45");
    EXPECT_EQ(s.row(), 6);
    EXPECT_EQ(s.col(), 3);
}

TEST(ScreenTeletype, PassingTheEndOfRow24ScrollsRows1To24AndKeepsRow25) {
    Screen s;
    s.Clear();
    std::vector<std::string> scrolled;
    s.SetScrollListener([&](const Cell* row) { scrolled.push_back(CellsToText(row, kCols)); });
    s.Locate(25, 1);
    s.Write("status line");
    for (int i = 1; i <= 26; ++i) {
        s.Locate(i <= 24 ? i : 24, 1);
        if (i > 24) s.NewLine();
        s.Write("line " + std::to_string(i));
    }
    // Lines 1 and 2 scrolled off; 3 is now on top, 26 on row 24.
    ASSERT_EQ(scrolled.size(), 2u);
    EXPECT_EQ(scrolled[0], "line 1");
    EXPECT_EQ(scrolled[1], "line 2");
    EXPECT_EQ(s.RowText(1), "line 3");
    EXPECT_EQ(s.RowText(24), "line 26");
    EXPECT_EQ(s.RowText(25), "status line");
}

TEST(ScreenTeletype, WrappingOffRow24Scrolls) {
    Screen s;
    s.Clear();
    s.Locate(24, 79);
    s.Write("abcd");
    EXPECT_EQ(s.RowText(23), std::string(78, ' ') + "ab");
    EXPECT_EQ(s.RowText(24), "cd");
    EXPECT_EQ(s.row(), 24);
}

TEST(ScreenTeletype, ALineEndOnRow25StaysOnRow25) {
    Screen s;
    s.Clear();
    s.Locate(1, 1);
    s.Write("top");
    s.Locate(25, 5);
    s.NewLine();
    EXPECT_EQ(s.row(), 25);
    EXPECT_EQ(s.col(), 1);
    EXPECT_EQ(s.RowText(1), "top");
}

TEST(ScreenTeletype, PrintZonesAre14ColumnsWide) {
    struct Case {
        int from_col;
        int to_row;  // relative: 0 same row, 1 next row
        int to_col;
    } cases[] = {
        {1, 0, 15}, {2, 0, 15}, {14, 0, 15}, {15, 0, 29}, {16, 0, 29},
        {43, 0, 57}, {57, 0, 71}, {70, 0, 71}, {71, 1, 1}, {80, 1, 1},
    };
    for (const Case& c : cases) {
        Screen s;
        s.Clear();
        s.Locate(3, c.from_col);
        s.NextZone();
        EXPECT_EQ(s.row(), 3 + c.to_row) << "from column " << c.from_col;
        EXPECT_EQ(s.col(), c.to_col) << "from column " << c.from_col;
    }
}

TEST(ScreenTeletype, ClearUsesTheCurrentColours) {
    Screen s;
    s.SetColours(2, 4);
    s.Locate(10, 10);
    s.Clear();
    EXPECT_EQ(s.At(25, 80).attr, 0x42);
    EXPECT_EQ(s.At(1, 1).ch, ' ');
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.col(), 1);
}

TEST(ScreenSnapshot, TextIsUtf8WithTrailingBlanksRemoved) {
    Screen s;
    s.Clear();
    s.Locate(2, 1);
    s.Write("\xC9\xCD\xBB \x82");  // box corner, double line, corner, e acute
    EXPECT_EQ(s.RowText(2), "\u2554\u2550\u2557 \u00E9");
    EXPECT_EQ(s.RowBytes(2).substr(0, 5), "\xC9\xCD\xBB \x82");
    EXPECT_EQ(s.Text().substr(0, 1), "\n");
}

TEST(ScreenSnapshot, ARowIsItsCharactersAsUtf8WhereverTheOthersThanAsciiStand) {
    // A row of letters with one other character at each place in turn: a
    // line-drawing character, the rubout (shown as a house), a control
    // character (shown as a face) and one of 0x80 or above; the blanks and
    // zeros after the last letter are trimmed, however many.
    struct Other {
        char byte;
        const char* utf8;
    } others[] = {{'\xB3', "\u2502"}, {'\x7F', "\u2302"}, {'\x01', "\u263A"}, {'\x82', "\u00E9"}};
    for (const Other& other : others) {
        for (int at = 0; at < kCols; ++at) {
            for (const int letters : {at + 1, kCols}) {
                SCOPED_TRACE("at " + std::to_string(at) + ", " + std::to_string(letters) +
                             " letters");
                Cell cells[kCols];
                std::string expected;
                for (int i = 0; i < kCols; ++i) {
                    const char ch = i == at ? other.byte
                                    : i < letters ? static_cast<char>('a' + i % 26)
                                    : i % 2 == 0  ? ' '
                                                  : '\0';
                    cells[i] = Cell{static_cast<std::uint8_t>(ch), 0x1E};
                    if (i < letters) {
                        expected += i == at ? std::string(other.utf8) : std::string(1, ch);
                    }
                }
                std::string out = "kept ";
                AppendCellsText(cells, kCols, out);
                EXPECT_EQ(out, "kept " + expected);
            }
        }
    }
}

TEST(ScreenTeletype, AWriteOfEachShortLengthPutsItsCharactersInTheCurrentColours) {
    for (std::size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        Screen s;
        s.Clear();
        s.SetColours(14, 1);
        s.Locate(5, 3);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('!' + i));
        s.Write(text);
        for (std::size_t i = 0; i < length; ++i) {
            const Cell cell = s.At(5, 3 + static_cast<int>(i));
            ASSERT_EQ(cell.ch, static_cast<std::uint8_t>('!' + i)) << "cell " << i;
            ASSERT_EQ(cell.attr, 0x1E) << "cell " << i;
        }
        // The cell after the text and the one before it are untouched.
        EXPECT_EQ(s.At(5, 3 + static_cast<int>(length)), (Cell{' ', 0x07}));
        EXPECT_EQ(s.At(5, 2), (Cell{' ', 0x07}));
        EXPECT_EQ(s.col(), 3 + static_cast<int>(length));
    }
}

TEST(ScreenTeletype, ALongWriteFillsRowAfterRowAndStopsWhereTheLastCharacterWent) {
    struct Case {
        int row, col;      // where the writing starts
        std::size_t length;
        int end_row, end_col;
        bool wrap_pending;
    } cases[] = {
        {1, 75, 200, 4, 35, false},  // 6 on row 1, 80 on rows 2 and 3, 34 on row 4
        {1, 1, 160, 2, 80, true},    // two whole rows: the cursor waits at column 80
        {3, 80, 1, 3, 80, true},     // the last column alone
        {3, 80, 2, 4, 2, false},     // the last column, then the next row
        {23, 41, 120, 24, 80, true}, // to the end of row 24, which does not scroll yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " +" +
                     std::to_string(c.length));
        Screen s;
        s.Clear();
        s.Locate(c.row, c.col);
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('A' + i % 26));
        s.Write(text);
        EXPECT_EQ(s.row(), c.end_row);
        EXPECT_EQ(s.col(), c.end_col);
        EXPECT_EQ(s.wrap_pending(), c.wrap_pending);
        // Character i sits i cells after the start, row after row.
        for (std::size_t i = 0; i < c.length; ++i) {
            const int cell = (c.row - 1) * kCols + (c.col - 1) + static_cast<int>(i);
            ASSERT_EQ(s.At(cell / kCols + 1, cell % kCols + 1).ch, text[i]) << "character " << i;
        }
        EXPECT_EQ(s.At(c.row, c.col - 1 > 0 ? c.col - 1 : 1).ch, c.col > 1 ? ' ' : 'A');
    }
}

TEST(ScreenTeletype, ManyScrollsKeepEveryRowInOrderForEveryWayOfReadingIt) {
    Screen s;
    s.Clear();
    std::vector<std::string> scrolled;
    s.SetScrollListener([&](const Cell* row) { scrolled.push_back(CellsToText(row, kCols)); });
    s.Locate(25, 1);
    s.Write("status");
    s.Locate(1, 1);
    s.SetColours(7, 1);
    // Lines 1 to `last`, each followed by a line end: the cursor reaches row
    // 24 after line 23, and every line end from there scrolls one line off.
    const auto write_lines = [&](int first, int last) {
        for (int n = first; n <= last; ++n) {
            s.Write("L" + std::to_string(n));
            s.NewLine();
        }
    };
    const auto expect_screen = [&](int newest) {
        SCOPED_TRACE("up to L" + std::to_string(newest));
        std::string text;
        for (int row = 1; row <= 23; ++row) text += "L" + std::to_string(newest - 23 + row) + "\n";
        text += "\nstatus";  // row 24 blank, then row 25
        EXPECT_EQ(s.Text(), text);
        std::string top = "L" + std::to_string(newest - 22);
        top.resize(kCols, ' ');
        EXPECT_EQ(s.RowBytes(1), top);
        EXPECT_EQ(s.At(24, 1), (Cell{' ', 0x17}));  // blanked in the colours of the scroll
        // The page as a whole holds the rows in order, row 1 first.
        const Page& page = s.page();
        for (int row = 1; row <= kRows; ++row) {
            for (int col = 1; col <= kCols; ++col) {
                ASSERT_EQ(page[static_cast<std::size_t>((row - 1) * kCols + col - 1)], s.At(row, col))
                    << row << "," << col;
            }
        }
    };
    write_lines(1, 100);
    ASSERT_EQ(scrolled.size(), 77u);
    for (int n = 1; n <= 77; ++n) ASSERT_EQ(scrolled[static_cast<std::size_t>(n - 1)], "L" + std::to_string(n));
    expect_screen(100);
    // Scrolling goes on as before once the page has been read.
    write_lines(101, 130);
    EXPECT_EQ(scrolled.back(), "L107");
    expect_screen(130);
    // Cells written by place land where the rows are now.
    s.Put(2, 1, '*', 0x07);
    s.PutText(23, 5, "end", 0x07);
    EXPECT_EQ(s.RowText(2), "*109");
    EXPECT_EQ(s.page()[22 * kCols + 4].ch, 'e');
    write_lines(131, 131);
    EXPECT_EQ(s.RowText(1), "*109");
    EXPECT_EQ(s.RowText(22), "L130end");
    // A clear starts the rows afresh.
    s.Clear();
    s.Write("top");
    EXPECT_EQ(s.page()[0].ch, 't');
    EXPECT_EQ(s.Text(), "top" + std::string(24, '\n'));
}

// Writes are put in by groups of cells with a last group that overlaps
// the one before: every length from every column must still fill exactly
// its own cells, in the colours of the write, and nothing on either side.
TEST(ScreenTeletype, AWriteOfEveryLengthFromEveryColumnFillsOnlyItsCells) {
    for (int col = 1; col <= kCols; ++col) {
        for (int length = 0; length <= kCols + 1 - col; ++length) {
            SCOPED_TRACE("column " + std::to_string(col) + ", length " + std::to_string(length));
            Screen s;
            s.Clear();
            s.PutText(7, 1, std::string(kCols, '.'), 0x07);
            s.SetColours(14, 1);
            s.Locate(7, col);
            std::string text;
            for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
            s.Write(text);
            const std::string expected = std::string(static_cast<std::size_t>(col - 1), '.') + text +
                                         std::string(static_cast<std::size_t>(kCols + 1 - col - length), '.');
            ASSERT_EQ(s.RowBytes(7), expected);
            for (int c = 1; c <= kCols; ++c) {
                const bool written = c >= col && c < col + length;
                ASSERT_EQ(s.At(7, c).attr, written ? 0x1E : 0x07) << "column " << c;
            }
            ASSERT_EQ(s.RowText(6), "");
            ASSERT_EQ(s.RowText(8), "");
            // Up to column 80 the cursor follows the text; column 80 written,
            // it waits there.
            ASSERT_EQ(s.row(), 7);
            ASSERT_EQ(s.col(), std::min(col + length, kCols));
            ASSERT_EQ(s.wrap_pending(), col + length == kCols + 1);
        }
    }
}

TEST(ScreenTeletype, EachWriteTakesTheColoursSetBeforeIt) {
    Screen s;
    s.Clear();
    s.SetColours(16 + 4, 9);  // blinking red on bright blue
    s.Write("a");
    s.SetColours(15, 0);
    s.Write("bcdefghij");
    s.SetColours(7, 0);
    s.Write("k");
    EXPECT_EQ(s.attribute(), 0x07);
    EXPECT_EQ(s.At(1, 1).attr, 0x94);
    for (int col = 2; col <= 10; ++col) EXPECT_EQ(s.At(1, col).attr, 0x0F) << col;
    EXPECT_EQ(s.At(1, 11).attr, 0x07);
}

// Cells fewer than a row: the groups of sixteen cannot reach past the end
// of what is given, so the last characters are taken one by one.
TEST(ScreenSnapshot, FewerCellsThanARowAreTrimmedAndConvertedTheSameWay) {
    for (int count = 0; count <= 40; ++count) {
        for (int letters = 0; letters <= count; ++letters) {
            SCOPED_TRACE(std::to_string(count) + " cells, " + std::to_string(letters) + " letters");
            std::vector<Cell> cells(static_cast<std::size_t>(count), Cell{' ', 0x07});
            std::string expected;
            for (int i = 0; i < letters; ++i) {
                cells[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>('A' + i % 26);
                expected.push_back(static_cast<char>('A' + i % 26));
            }
            ASSERT_EQ(CellsToText(cells.data(), count), expected);
            if (letters > 0) {
                // The last letter made a box corner, three bytes in UTF-8.
                cells[static_cast<std::size_t>(letters - 1)].ch = 0xC9;
                expected.replace(expected.size() - 1, 1, "\u2554");
                ASSERT_EQ(CellsToText(cells.data(), count), expected);
            }
        }
    }
}

// Cells are gathered on the stack in pieces of 256 bytes: a run of more
// cells than that, all ASCII or with a box corner late in it, comes out
// whole, trimmed at its last letter.
TEST(ScreenSnapshot, MoreCellsThanOnePieceHoldsComeOutWhole) {
    for (const int letters : {250, 256, 257, 290, 300}) {
        for (const bool corner : {false, true}) {
            SCOPED_TRACE(std::to_string(letters) + (corner ? " letters with a corner" : " letters"));
            std::vector<Cell> cells(300, Cell{' ', 0x07});
            std::string expected;
            for (int i = 0; i < letters; ++i) {
                const bool here = corner && i == letters - 3;
                cells[static_cast<std::size_t>(i)].ch = here ? 0xC9 : static_cast<std::uint8_t>('a' + i % 26);
                expected += here ? std::string("\u2554") : std::string(1, static_cast<char>('a' + i % 26));
            }
            EXPECT_EQ(CellsToText(cells.data(), 300), expected);
        }
    }
}

}  // namespace
}  // namespace platform
