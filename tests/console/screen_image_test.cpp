// Stored screen images: the three packing methods, the header, damaged data,
// and drawing on the screen or into the off-screen buffer.
#include "console/screen_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace console {
namespace {

// Takes ints so that bytes above 7Fh, such as 0xC1, can be listed without a narrowing error. Each
// value is appended singly, so zero bytes stay in the string instead of ending it.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Keeps the cells in stored order, row by row from the top left, and keeps character 0 as a byte
// of the string.
std::string Characters(const DecodedImage& image) {
    std::string out;
    for (const platform::Cell& cell : image.cells)
        out.push_back(static_cast<char>(cell.ch));
    return out;
}

// Widened to int so that the result compares directly with a plain list such as {7, 7, 7}.
std::vector<int> Attributes(const DecodedImage& image) {
    std::vector<int> out;
    for (const platform::Cell& cell : image.cells)
        out.push_back(cell.attr);
    return out;
}

// The stored bytes are row, column, width, height and palette flag, then the character plane and
// the attribute plane. A plane starts with its method byte and a data length, low byte first. The
// length counts packed bytes, not cells, and leaves out the two escape bytes of method 2.
struct DecodeCase {
    const char* name;
    std::string stored;
    int row, col, width, height;
    std::string characters;
    std::vector<int> attributes;
};

// In method 1, C1h 3 gives C1h - 80h = 41h, an "A", three times; with "B" and A0h 2 (two blanks)
// that fills the 3 x 2 cells. In method 2 a run is escape, count, value: FFh 4 "-" gives "----".
// The two-byte escape case has method byte 3 and still unpacks as method 2: EFh alone is a
// literal, and EFh BEh 5 1Eh gives five times 1Eh.
TEST(DecodeScreenImage, UnpacksEachMethod) {
    const DecodeCase cases[] = {
        {"method 0 copies the bytes",
         Bytes(
             {3, 5, 2, 2, 0, /*chars*/ 0, 4, 0, 'A', 'B', 'C', 'D', /*attrs*/ 0, 4, 0, 1, 2, 3, 4}),
         3,
         5,
         2,
         2,
         "ABCD",
         {1, 2, 3, 4}},
        {"method 1: literals below 80h, (byte - 80h) x count above",
         Bytes({1, 1, 3, 2, 0, 1, 5, 0, 0xC1, 3, 'B', 0xA0, 2, 1, 2, 0, 0x87, 6}),
         1,
         1,
         3,
         2,
         "AAAB  ",
         {7, 7, 7, 7, 7, 7}},
        {"method 1: a run of count 0 stands for nothing",
         Bytes({1, 1, 2, 1, 0, 1, 4, 0, 'x', 0xC1, 0, 'y', 0, 2, 0, 9, 9}),
         1,
         1,
         2,
         1,
         "xy",
         {9, 9}},
        {"method 2 with a one-byte escape (high byte 0)",
         Bytes({10,          20, 7, 1,    0,
                /*chars*/ 2, 6,  0, 0xFF, 0x00, 'H', 'i', 0xFF, 4, '-', '!',
                /*attrs*/ 0, 7,  0, 1,    1,    1,   1,   1,    1, 2}),
         10,
         20,
         7,
         1,
         "Hi----!",
         {1, 1, 1, 1, 1, 1, 2}},
        {"method 2 with a two-byte escape: the pair in stored order, a lone first byte literal",
         Bytes({1,           1, 7, 1,    0,
                /*chars*/ 0, 7, 0, 'a',  'b',  'c',  'd',  'e',  'f', 'g',
                /*attrs*/ 3, 6, 0, 0xEF, 0xBE, 0xEF, 0xEF, 0xBE, 5,   0x1E, 0x70}),
         1,
         1,
         7,
         1,
         "abcdefg",
         {0xEF, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x70}},
        {"a non-zero palette flag skips the 20-byte colour table",
         Bytes({2, 2, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9,   9, 9, 9, 9,           9,
                9, 9, 9, 9, 9, 9, 9, 9, 0, 1, 0, 'Z', 1, 2, 0, 0x80 + 0x4F, 1}),
         2,
         2,
         1,
         1,
         "Z",
         {0x4F}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodeScreenImage(ScreenImage{c.stored});
        // Must stop here on failure, because the checks below read the decoded value. The cases
        // after a failed one are then not run.
        ASSERT_TRUE(decoded.ok()) << decoded.error().detail;
        EXPECT_EQ(decoded->row, c.row);
        EXPECT_EQ(decoded->col, c.col);
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        EXPECT_EQ(Characters(*decoded), c.characters);
        EXPECT_EQ(Attributes(*decoded), c.attributes);
    }
}

// Each plane must unpack to exactly width x height cells: three bytes for a 2 x 2 image are too
// few, and the run A0h 2 is one too many for a 1 x 1 image.
TEST(DecodeScreenImage, RefusesDamagedData) {
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"header cut short", Bytes({1, 1, 2})},
        {"colour table cut short", Bytes({1, 1, 1, 1, 1, 0, 0})},
        {"too few cells in a plane",
         Bytes({1, 1, 2, 2, 0, 0, 3, 0, 'a', 'b', 'c', 0, 4, 0, 7, 7, 7, 7})},
        {"too many cells", Bytes({1, 1, 1, 1, 0, 1, 2, 0, 0xA0, 2, 0, 1, 0, 7})},
        {"plane data cut short", Bytes({1, 1, 1, 1, 0, 0, 5, 0, 'a'})},
        {"method 1 run without its count", Bytes({1, 1, 1, 1, 0, 1, 1, 0, 0xC1, 0, 1, 0, 7})},
        {"method 2 run cut short", Bytes({1, 1, 1, 1, 0, 2, 2, 0, 0xFF, 0, 0xFF, 1, 0, 1, 0, 7})},
        {"attribute plane missing", Bytes({1, 1, 1, 1, 0, 0, 1, 0, 'a'})},
    };
    for (const auto& c : cases) {
        // Only the refusal is checked, not which error is given, and a failure lets the remaining
        // cases run.
        EXPECT_FALSE(DecodeScreenImage(ScreenImage{c.stored}).ok()) << c.name;
    }
}

// A 2 x 2 image at row 2, column 3 whose cell at row 2, column 4 is
// character 0 with attribute 0.
const std::string kPatch =
    Bytes({2, 3, 2, 2, 0, 0, 4, 0, 'a', 0, 'c', 'd', 0, 4, 0, 0x1F, 0, 0x2F, 0x3F});

// Drawing straight on the screen knows no transparency, so the cell of character 0 and attribute 0
// replaces the blank that Clear left there.
TEST(DrawScreenImage, OnTheScreenPutsEveryCellAsItIs) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    con.Clear();
    ASSERT_TRUE(DrawScreenImage(ScreenImage{kPatch}, con).ok());
    EXPECT_EQ(box.screen().At(2, 3), (platform::Cell{'a', 0x1F}));
    EXPECT_EQ(box.screen().At(2, 4), (platform::Cell{0, 0}));
    EXPECT_EQ(box.screen().At(3, 3), (platform::Cell{'c', 0x2F}));
    EXPECT_EQ(box.screen().At(3, 4), (platform::Cell{'d', 0x3F}));
    // The cell just left of the image keeps what Clear put there.
    EXPECT_EQ(box.screen().At(2, 2), (platform::Cell{' ', 0x07}));
}

// The same image goes through the buffer here, where character 0 with attribute 0 means that the
// screen shows through when the cells are copied.
TEST(DrawScreenImage, IntoTheBufferThenCopiedLeavesTransparentCellsUnchanged) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    con.Colour(7, 0);
    con.Clear();
    con.Locate(2, 1);
    con.Print("QRSTU");
    OffscreenBuffer buffer;
    ASSERT_TRUE(DrawScreenImage(ScreenImage{kPatch}, buffer).ok());
    EXPECT_EQ(box.screen().At(2, 3).ch, 'S');  // nothing on the screen yet
    // The default rectangle takes in the whole image. "Q", "R" and "U" survive because buffer
    // cells that the image did not touch are transparent too.
    CopyCells(buffer.cells(), box.screen(), CellRect{});
    EXPECT_EQ(box.Row(2), "QRaTU");  // column 4 keeps its "T"
    EXPECT_EQ(box.screen().At(2, 4), (platform::Cell{'T', 0x07}));
    EXPECT_EQ(box.Row(3), "  cd");
}

// Of the 3 x 2 image at row 25, column 79, only "x" and "y" fit. "z" would fall in column 81 and
// the second row on row 26.
TEST(DrawScreenImage, CellsBeyondTheScreenEdgeAreDropped) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    con.Clear();
    const std::string corner =
        Bytes({25, 79, 3, 2, 0, 0, 6, 0, 'x', 'y', 'z', 'u', 'v', 'w', 1, 2, 0, 0x87, 6});
    // Running over the edge is no error: the draw still succeeds with the part that fits.
    ASSERT_TRUE(DrawScreenImage(ScreenImage{corner}, con).ok());
    EXPECT_EQ(box.screen().At(25, 79).ch, 'x');
    EXPECT_EQ(box.screen().At(25, 80).ch, 'y');
    EXPECT_EQ(box.screen().At(1, 1).ch, ' ');  // nothing wrapped round
}

}  // namespace
}  // namespace console
