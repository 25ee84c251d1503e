// The character cells of sideways printing: the fixed cells byte for byte,
// the code-to-cell rule, and the shape rules every text cell keeps.
#include "boxchart/glyph_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace boxchart {
namespace {

std::string Bytes(const GlyphCell& cell) {
    std::string text;
    for (std::uint8_t b : cell) {
        text += (text.empty() ? "" : " ") + std::to_string(b);
    }
    return text;
}

std::string Name(int index) {
    return "cell " + std::to_string(index) +
           (index < kFirstLineCell ? " (code " + std::to_string(index + 32) + ")" : "");
}

TEST(GlyphTableTest, HasOneHundredFortyEightCellsOfElevenBytes) {
    EXPECT_EQ(GlyphTable.size(), 148u);
    EXPECT_EQ(GlyphTable[0].size(), 11u);
    EXPECT_EQ(sizeof(GlyphTable), 148u * 11u);
}

struct GivenCell {
    int index;
    GlyphCell bytes;
};

// The blank, "!", "A", "B" and the eleven line characters ─ │ └ ├ ┬ ┌ ┐ ┘ ┼ ┤ ┴.
const GivenCell kGivenCells[] = {
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1, {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 4}},
    {33, {0, 0, 17, 17, 17, 31, 17, 17, 17, 10, 4}},
    {34, {0, 0, 30, 17, 17, 17, 30, 18, 17, 17, 30}},
    {137, {0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}},
    {138, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
    {139, {0, 0, 0, 0, 0, 15, 8, 8, 8, 8, 8}},
    {140, {8, 8, 8, 8, 8, 15, 8, 8, 8, 8, 8}},
    {141, {8, 8, 8, 8, 8, 255, 0, 0, 0, 0, 0}},
    {142, {8, 8, 8, 8, 8, 15, 0, 0, 0, 0, 0}},
    {143, {8, 8, 8, 8, 8, 248, 0, 0, 0, 0, 0}},
    {144, {0, 0, 0, 0, 0, 248, 8, 8, 8, 8, 8}},
    {145, {8, 8, 8, 8, 8, 255, 8, 8, 8, 8, 8}},
    {146, {8, 8, 8, 8, 8, 248, 8, 8, 8, 8, 8}},
    {147, {0, 0, 0, 0, 0, 255, 8, 8, 8, 8, 8}},
};

TEST(GlyphTableTest, FixedCellsHaveTheirExactBytes) {
    for (const GivenCell& given : kGivenCells) {
        EXPECT_EQ(Bytes(GlyphTable[static_cast<std::size_t>(given.index)]), Bytes(given.bytes))
            << Name(given.index);
    }
}

TEST(GlyphTableTest, CharacterCodesChooseTheirCells) {
    struct Case {
        int code;
        int cell;
    };
    const Case cases[] = {
        {32, 0},    {33, 1},    {65, 33},   {66, 34},   {126, 94},  {127, 95},  {128, 96},
        {168, 136}, {196, 137}, {179, 138}, {192, 139}, {195, 140}, {194, 141}, {218, 142},
        {191, 143}, {217, 144}, {197, 145}, {180, 146}, {193, 147}, {169, 0},   {170, 0},
        {186, 0},   {200, 0},   {205, 0},   {219, 0},   {255, 0},   {31, 0},    {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphCellIndex(static_cast<std::uint8_t>(c.code)), c.cell) << "code " << c.code;
    }
}

TEST(GlyphTableTest, OnlyTheLineCellsAreLineCells) {
    EXPECT_FALSE(IsLineCell(0));
    EXPECT_FALSE(IsLineCell(136));
    EXPECT_TRUE(IsLineCell(137));
    EXPECT_TRUE(IsLineCell(147));
    EXPECT_FALSE(IsLineCell(148));
}

TEST(GlyphTableTest, CellAtGivesTheTableCellAndTheBlankOutsideIt) {
    EXPECT_EQ(&GlyphCellAt(0), &GlyphTable[0]);
    EXPECT_EQ(&GlyphCellAt(34), &GlyphTable[34]);
    EXPECT_EQ(&GlyphCellAt(147), &GlyphTable[147]);
    EXPECT_EQ(&GlyphCellAt(-1), &GlyphTable[0]);
    EXPECT_EQ(&GlyphCellAt(148), &GlyphTable[0]);
}

TEST(GlyphTableTest, TextCellsUseOnlyBitsZeroToFour) {
    for (int i = 0; i < kFirstLineCell; ++i) {
        for (std::uint8_t b : GlyphTable[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(b & 0xE0, 0) << Name(i) << ": " << Bytes(GlyphTable[i]);
        }
    }
}

TEST(GlyphTableTest, EveryCharacterButTheBlankHasDots) {
    for (int i = 1; i < kGlyphCellCount; ++i) {
        EXPECT_NE(Bytes(GlyphTable[static_cast<std::size_t>(i)]), Bytes(GlyphTable[0])) << Name(i);
    }
}

TEST(GlyphTableTest, DifferentCharactersHaveDifferentCells) {
    std::set<std::string> seen;
    for (int i = 0; i < kGlyphCellCount; ++i) {
        EXPECT_TRUE(seen.insert(Bytes(GlyphTable[static_cast<std::size_t>(i)])).second)
            << Name(i) << " repeats an earlier cell";
    }
}

// The first dot column is the bottom of the upright character: letters and
// digits stand on column 3, and only descenders reach into columns 1 and 2.
TEST(GlyphTableTest, CharactersStandOnTheThirdColumnAndDescendBelowIt) {
    std::string standing = "0123456789ABCDEFGHIJKLMNOPRSTUVWXYZabcdefhiklmnorstuvwxz";
    for (char ch : standing) {
        const GlyphCell& cell = GlyphTable[static_cast<std::size_t>(ch - 32)];
        EXPECT_EQ(cell[0] | cell[1], 0) << "'" << ch << "': " << Bytes(cell);
        EXPECT_NE(cell[2], 0) << "'" << ch << "': " << Bytes(cell);
    }
    for (char ch : std::string("gjpqy,;")) {
        const GlyphCell& cell = GlyphTable[static_cast<std::size_t>(ch - 32)];
        EXPECT_NE(cell[0] | cell[1], 0) << "'" << ch << "': " << Bytes(cell);
    }
}

// The left of the upright character is bit 4 and its top is the eleventh
// column: an L has its stem on bit 4 and its foot at the bottom reaching to
// bit 0; a T has its bar in the top column and its stem on bit 2.
TEST(GlyphTableTest, LettersAreTurnedTheRightWay) {
    const GlyphCell& l = GlyphTable['L' - 32];
    EXPECT_EQ(l[2] & 0x11, 0x11) << Bytes(l);
    for (int j = 3; j < 11; ++j) {
        EXPECT_EQ(l[static_cast<std::size_t>(j)], 16) << "L, column " << j + 1 << ": " << Bytes(l);
    }
    const GlyphCell& t = GlyphTable['T' - 32];
    EXPECT_EQ(t[10], 31) << Bytes(t);
    for (int j = 2; j < 10; ++j) {
        EXPECT_EQ(t[static_cast<std::size_t>(j)], 4) << "T, column " << j + 1 << ": " << Bytes(t);
    }
}

}  // namespace
}  // namespace boxchart
