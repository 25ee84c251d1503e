// Pieces printed together show what printing them one by one shows: the
// same rows, the same cursor, the same wait for a wrap, across the edges of
// the gathering buffer and of the screen.
#include "console/gathered_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace console {
namespace {

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

TEST(GatheredPrint, ShowsWhatThePiecesPrintedOneByOneShow) {
    static_assert(GatheredPrint::kRoom == 96);
    const struct {
        const char* what;
        int row, col;  // where the cursor starts
        std::vector<std::string> pieces;
        // The rows from `row` - `rows_up` on, and where the cursor ends.
        int rows_up;
        std::vector<std::string> rows;
        int end_row, end_col;
        bool wrap_waits;
    } cases[] = {
        {"nothing", 1, 1, {}, 0, {""}, 1, 1, false},
        {"two short pieces", 3, 5, {"ab", "cd"}, 0, {"    abcd"}, 3, 9, false},
        {"a number after a text", 1, 8, {"new num is ", " 417 "}, 0, {"       new num is  417"}, 1, 24,
         false},
        {"the buffer filled exactly", 1, 1, {Repeat('x', 90), Repeat('y', 6)}, 0,
         {Repeat('x', 80), Repeat('x', 10) + Repeat('y', 6)}, 2, 17, false},
        {"a piece past the buffer's room", 1, 1, {Repeat('a', 60), Repeat('b', 40)}, 0,
         {Repeat('a', 60) + Repeat('b', 20), Repeat('b', 20)}, 2, 21, false},
        {"a piece longer than the buffer", 1, 1, {"ccccc", Repeat('d', 100), "e"}, 0,
         {"ccccc" + Repeat('d', 75), Repeat('d', 25) + "e"}, 2, 27, false},
        {"ending in column 80", 1, 71, {"01234", "56789"}, 0, {Repeat(' ', 70) + "0123456789"}, 1,
         80, true},
        {"on past row 24", 24, 75, {"abcdef", "ghij"}, 1, {Repeat(' ', 74) + "abcdef", "ghij"}, 24,
         5, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        platform::ScriptedPc gathered_box(dir.path());
        platform::ScriptedPc single_box(dir.path());
        Console gathered(gathered_box.pc());
        Console single(single_box.pc());
        gathered.Clear();
        single.Clear();
        gathered.Locate(c.row, c.col);
        single.Locate(c.row, c.col);
        GatheredPrint status(gathered);
        for (const std::string& piece : c.pieces) {
            status.Add(piece);
            single.Print(piece);
        }
        status.Print();
        const platform::Screen& screen = gathered.screen();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int row = c.row - c.rows_up + static_cast<int>(i);
            EXPECT_EQ(gathered_box.Row(row), c.rows[i]) << c.what << ", row " << row;
        }
        EXPECT_EQ(screen.row(), c.end_row) << c.what;
        EXPECT_EQ(screen.col(), c.end_col) << c.what;
        EXPECT_EQ(screen.wrap_pending(), c.wrap_waits) << c.what;
        EXPECT_EQ(screen.Text(), single.screen().Text()) << c.what;
        EXPECT_EQ(screen.row(), single.screen().row()) << c.what;
        EXPECT_EQ(screen.col(), single.screen().col()) << c.what;
        EXPECT_EQ(screen.wrap_pending(), single.screen().wrap_pending()) << c.what;
    }
}

// A gathered print starts again empty: what was printed is not printed twice.
TEST(GatheredPrint, EachPrintTakesOnlyWhatWasAddedSinceTheLast) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    con.Clear();
    GatheredPrint status(con);
    status.Add("one ");
    status.Print();
    status.Print();
    status.Add(SignedNumberText(-2));
    status.Print();
    EXPECT_EQ(box.Row(1), "one -2");
}

}  // namespace
}  // namespace console
