// The Epson FX download: its layout of commands and definitions, the fixed
// glyphs byte for byte, and the rules that every glyph keeps.
#include "options/epson_character_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace options {
namespace {

constexpr std::size_t kHeaderLength = 16;
constexpr std::size_t kDefinitionLength = 17;
constexpr std::size_t kDefinitions = 144;

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char buffer[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
        text += (i ? " " : "") + std::string(buffer);
    }
    return text;
}

// The redefined codes, in the order of their definitions.
std::vector<int> RedefinedCodes() {
    std::vector<int> codes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x11, 0x15,
                              0x16, 0x17, 0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x5F};
    for (int c = 0x80; c <= 0xFE; ++c) {
        codes.push_back(c);
    }
    return codes;
}

// One definition: ESC & NUL c c a d1 ... d11.
struct Definition {
    const std::uint8_t* bytes;
    int code() const { return bytes[3]; }
    int attribute() const { return bytes[5]; }
    int column(int k) const { return bytes[5 + k]; }  // k = 1 ... 11
    std::string columns() const { return Hex(bytes + 6, 11); }
};

Definition DefinitionAt(std::size_t k) {
    return {EpsonCharacterSet.data() + kHeaderLength + k * kDefinitionLength};
}

Definition DefinitionOf(int code) {
    for (std::size_t k = 0; k < kDefinitions; ++k) {
        if (DefinitionAt(k).code() == code) {
            return DefinitionAt(k);
        }
    }
    ADD_FAILURE() << "no definition of code " << code;
    return DefinitionAt(0);
}

TEST(EpsonCharacterSetTest, IsTwoThousandFourHundredSeventyOneBytesSentAsTheyAre) {
    EXPECT_EQ(EpsonCharacterSet.size(), 2471u);
    EXPECT_EQ(kHeaderLength + kDefinitions * kDefinitionLength + 7, 2471u);
    std::string_view sent = EpsonCharacterSetBytes();
    ASSERT_EQ(sent.size(), 2471u);
    EXPECT_TRUE(
        std::equal(sent.begin(), sent.end(), EpsonCharacterSet.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

TEST(EpsonCharacterSetTest, OpensWithTheSetUpCommandsAndClosesWithTheTrailer) {
    // ESC @, ESC : NUL NUL NUL, ESC % 1 NUL, ESC 6, ESC I 1.
    EXPECT_EQ(Hex(EpsonCharacterSet.data(), kHeaderLength),
              "1B 40 1B 3A 00 00 00 1B 25 01 00 1B 36 1B 49 01");
    // ESC I 1, then the four closing bytes.
    EXPECT_EQ(Hex(EpsonCharacterSet.data() + 2464, 7), "1B 49 01 1A 00 00 00");
}

TEST(EpsonCharacterSetTest, DefinesEachRedefinedCodeOnceInOrder) {
    std::vector<int> codes = RedefinedCodes();
    ASSERT_EQ(codes.size(), kDefinitions);
    for (std::size_t k = 0; k < kDefinitions; ++k) {
        Definition d = DefinitionAt(k);
        EXPECT_EQ(Hex(d.bytes, 3), "1B 26 00") << "definition " << k;
        EXPECT_EQ(d.bytes[3], codes[k]) << "definition " << k;
        EXPECT_EQ(d.bytes[4], codes[k]) << "definition " << k << ": first and last code";
    }
}

struct FixedGlyph {
    int code;
    int attribute;
    const char* columns;
};

const FixedGlyph kFixedGlyphs[] = {
    {0xB3, 0x87, "00 00 00 00 00 FF 00 00 00 00 00"},
    {0xB4, 0x87, "10 00 10 00 10 EF 00 00 00 00 00"},
    {0xBF, 0x87, "10 00 10 00 00 1F 00 00 00 00 00"},
    {0xC0, 0x8B, "00 00 00 00 00 F0 00 00 10 00 10"},
    {0xC2, 0x8B, "10 00 10 00 10 0F 10 00 10 00 10"},
    {0xC3, 0x8B, "00 00 00 00 00 EF 10 00 10 00 10"},
    {0xC4, 0x8B, "10 00 10 00 10 00 10 00 10 00 10"},
    {0xC5, 0x8B, "10 00 10 00 10 EF 10 00 10 00 10"},
    {0xD9, 0x87, "10 00 10 00 00 F0 00 00 00 00 00"},
    {0xDA, 0x8B, "00 00 00 00 00 1F 00 00 10 00 10"},
    {0x5F, 0x0B, "01 00 01 00 01 00 01 00 01 00 01"},
};

TEST(EpsonCharacterSetTest, FixedGlyphsHaveTheirExactBytes) {
    for (const FixedGlyph& fixed : kFixedGlyphs) {
        Definition d = DefinitionOf(fixed.code);
        EXPECT_EQ(d.attribute(), fixed.attribute) << std::hex << "code " << fixed.code;
        EXPECT_EQ(d.columns(), fixed.columns) << std::hex << "code " << fixed.code;
    }
}

// 8x for the top eight pins, 0x for the descender characters; the low four
// bits are the last column (6 to 11), and no dot stands beyond it.
TEST(EpsonCharacterSetTest, AttributeBytesNameThePinsAndTheLastColumn) {
    for (std::size_t k = 0; k < kDefinitions; ++k) {
        Definition d = DefinitionAt(k);
        bool descender =
            d.code() == 0x5F || d.code() == 0x87 || d.code() == 0xA6 || d.code() == 0xA7;
        EXPECT_EQ(d.attribute() & 0xF0, descender ? 0x00 : 0x80) << std::hex << "code " << d.code();
        int last = d.attribute() & 0x0F;
        EXPECT_GE(last, 6) << std::hex << "code " << d.code();
        EXPECT_LE(last, 11) << std::hex << "code " << d.code();
        for (int c = last + 1; c <= 11; ++c) {
            EXPECT_EQ(d.column(c), 0) << std::hex << "code " << d.code() << std::dec << ", column "
                                      << c << " after the last column " << last;
        }
    }
}

TEST(EpsonCharacterSetTest, NoTwoNeighbouringColumnsHaveADotInOneRow) {
    for (std::size_t k = 0; k < kDefinitions; ++k) {
        Definition d = DefinitionAt(k);
        for (int c = 1; c < 11; ++c) {
            EXPECT_EQ(d.column(c) & d.column(c + 1), 0)
                << std::hex << "code " << d.code() << std::dec << ", columns " << c << " and "
                << c + 1 << ": " << d.columns();
        }
    }
}

TEST(EpsonCharacterSetTest, NoByteIsTheHashSign) {
    auto hash = std::find(EpsonCharacterSet.begin(), EpsonCharacterSet.end(), 0x23);
    EXPECT_EQ(hash, EpsonCharacterSet.end())
        << "byte 23 hexadecimal at offset " << (hash - EpsonCharacterSet.begin());
}

TEST(EpsonCharacterSetTest, EveryGlyphHasDots) {
    for (std::size_t k = 0; k < kDefinitions; ++k) {
        Definition d = DefinitionAt(k);
        EXPECT_NE(d.columns(), "00 00 00 00 00 00 00 00 00 00 00") << std::hex << d.code();
    }
}

// A box-drawing character by its arms: 0 none, 1 single, 2 double line.
struct BoxShape {
    int code;
    int up, down, left, right;
};

const BoxShape kBoxShapes[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// What an arm leaves at the edge of the cell, so that it meets the arm of the
// neighbouring character: a horizontal arm is the pin of bit 4 (single) or
// bits 5 and 3 (double) in the outer column; a vertical arm reaches the top or
// bottom pin in column 6 (single) or columns 4 and 8 (double).
TEST(EpsonCharacterSetTest, BoxDrawingArmsMeetTheirNeighbours) {
    const int kHorizontalEdge[] = {0x00, 0x10, 0x28};
    for (const BoxShape& box : kBoxShapes) {
        Definition d = DefinitionOf(box.code);
        EXPECT_EQ(d.column(1), kHorizontalEdge[box.left])
            << std::hex << "code " << box.code << ": " << d.columns();
        EXPECT_EQ(d.column(11), kHorizontalEdge[box.right])
            << std::hex << "code " << box.code << ": " << d.columns();
        int top = 0;
        int bottom = 0;
        for (int c = 1; c <= 11; ++c) {
            top |= (d.column(c) >> 7 & 1) << (c - 1);
            bottom |= (d.column(c) & 1) << (c - 1);
        }
        // Columns with a dot on the top or bottom pin, bit c-1 for column c.
        const int kVerticalEdge[] = {0, 1 << 5, (1 << 3) | (1 << 7)};
        EXPECT_EQ(top, kVerticalEdge[box.up])
            << std::hex << "code " << box.code << ": " << d.columns();
        EXPECT_EQ(bottom, kVerticalEdge[box.down])
            << std::hex << "code " << box.code << ": " << d.columns();
    }
}

// Blocks fill their part of the cell on the odd columns, so they meet the next
// block two half-dots on.
TEST(EpsonCharacterSetTest, BlocksMeetTheirNeighbours) {
    struct Block {
        int code;
        int first, last;  // columns 1 and 11
        int pins;         // the pins in each filled column
    };
    const Block blocks[] = {
        {0xDB, 0xFF, 0xFF, 0xFF},  // full block
        {0xDC, 0x0F, 0x0F, 0x0F},  // lower half
        {0xDF, 0xF0, 0xF0, 0xF0},  // upper half
        {0xDD, 0xFF, 0x00, 0xFF},  // left half
        {0xDE, 0x00, 0xFF, 0xFF},  // right half
    };
    for (const Block& block : blocks) {
        Definition d = DefinitionOf(block.code);
        EXPECT_EQ(d.column(1), block.first) << std::hex << block.code << ": " << d.columns();
        EXPECT_EQ(d.column(11), block.last) << std::hex << block.code << ": " << d.columns();
        for (int c = 1; c <= 11; ++c) {
            EXPECT_TRUE(d.column(c) == 0 || d.column(c) == block.pins)
                << std::hex << block.code << ": " << d.columns();
        }
    }
}

int DotsIn(int column) {
    int n = 0;
    for (; column; column >>= 1) {
        n += column & 1;
    }
    return n;
}

// The characters keep their way round: bit 7 is the top pin and column 1 the
// left. ² stays in the upper pins; the hook of ¬ hangs on the right and that
// of ⌐ on the left; É has its stem on the left and its accent on the top pin.
TEST(EpsonCharacterSetTest, CharactersAreTheRightWayRound) {
    Definition squared = DefinitionOf(0xFD);
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(squared.column(c) & 0x07, 0) << "²: " << squared.columns();
    }
    auto first_and_last = [](const Definition& d) {
        int first = 0;
        int last = 0;
        for (int c = 1; c <= 11; ++c) {
            if (d.column(c) != 0) {
                last = c;
                first = first ? first : c;
            }
        }
        return std::pair<int, int>(d.column(first), d.column(last));
    };
    auto [not_left, not_right] = first_and_last(DefinitionOf(0xAA));
    EXPECT_GT(DotsIn(not_right), DotsIn(not_left)) << "¬: " << DefinitionOf(0xAA).columns();
    auto [reversed_left, reversed_right] = first_and_last(DefinitionOf(0xA9));
    EXPECT_GT(DotsIn(reversed_left), DotsIn(reversed_right))
        << "⌐: " << DefinitionOf(0xA9).columns();
    Definition e_acute = DefinitionOf(0x90);
    EXPECT_GE(DotsIn(first_and_last(e_acute).first), 5) << "É: " << e_acute.columns();
    bool accent_on_top = false;
    for (int c = 1; c <= 11; ++c) {
        accent_on_top = accent_on_top || (e_acute.column(c) & 0x80) != 0;
    }
    EXPECT_TRUE(accent_on_top) << "É: " << e_acute.columns();
}

}  // namespace
}  // namespace options
