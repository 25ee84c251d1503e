// Character sets of GEDCOM files in code page 437: UTF-8 (composed and
// decomposed), ANSEL with its diacritics in front of the letter,
// Windows-1252, UTF-16 in both byte orders, characters code page 437 lacks,
// bytes that are no character, and how the line reader finds the set.
#include "gedcom/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/import_line_reader.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "support/temp_dir.h"

namespace gedcom {
namespace {

// One line in the character set under test and the code page 437 line it must become; `what` is
// shown when a check fails. Many literals below are cut in two after a hex escape, because `\x`
// takes in all hex digits that follow: "\xE8" written directly before "ammerhirt" would swallow
// the `a`.
struct TextCase {
    std::string in;
    std::string out;  // code page 437
    const char* what;
};

// Puts each case through both forms of DecodeLine, the one that returns a string and the one that
// fills the caller's, so that the two cannot drift apart. EXPECT lets the later cases run after a
// failure.
void ExpectDecoded(GedcomCharset charset, const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(DecodeLine(c.in, charset), c.out) << CharsetName(charset) << ": " << c.what;
        // Into a string that still holds an earlier line: none of it stays,
        // and a diacritic at the start does not join its last letter.
        std::string out = "an earlier line e";
        DecodeLine(c.in, charset, out);
        EXPECT_EQ(out, c.out) << CharsetName(charset) << " into a used string: " << c.what;
    }
}

// How many `?` a broken sequence gives depends on how far it could still have become a character.
// E2 82 is a good start, so with an `A` after it the two bytes give one `?` and the `A` stays. In
// E0 80 AF the second byte cannot follow E0, so each of the three bytes gives its own. The same
// rule gives three for ED A0 80 and four for F4 90 80 80.
TEST(Charset, Utf8) {
    ExpectDecoded(
        GedcomCharset::Utf8,
        {
            {"L\xC3\xA4mmerhirt", "L\x84mmerhirt", "a-umlaut is code 132"},
            {"La\xCC\x88mmerhirt", "L\x84mmerhirt", "a and a combining diaeresis"},
            {"\xC3\x89mile Fran\xC3\xA7ois", "\x90mile Fran\x87ois", "E-acute, c-cedilla"},
            {"\xC3\x9F \xC2\xA3 \xC2\xBD \xC2\xB1", "\xE1 \x9C \xAB \xF1",
             "sharp s, pound, one half, plus-minus"},
            {"Erd\xC5\x91s", "Erdos", "o with double acute: its letter"},
            {"\xC5\x81"
             "\xC3\xB3"
             "d\xC5\xBA",
             "L\xA2"
             "dz",
             "L stroke, o acute, z acute"},
            {"e\xCC\xA8", "e", "a combining ogonek with no code page 437 form"},
            {"\xE1\xBB\x87", "e", "e with circumflex and dot below"},
            {"\xC3\x98rsted", "Orsted", "O with stroke"},
            {"\xE2\x82\xAC \xC2\xA9 \xC5\x92 \xE4\xB8\xAD", "? ? ? ?",
             "euro, copyright, OE, a Chinese character: no letter"},
            {"\xF0\x9F\x98\x80!", "?!", "a character beyond 16 bits"},
            {"\xCC\x88"
             "a",
             "?a", "a diacritic with nothing before it"},
            {"\xC3\x28 \xFF \xE2\x82", "?( ? ?", "bytes that are no character"},
            {"\xE0\x80\xAF", "???", "an overlong form"},
            // A character cut short is one character that could not be read.
            {"\xE2\x82"
             "A \xF0\x9F\x98!",
             "?A ?!", "characters cut short inside the line"},
            {"\xED\xA0\x80 \xF4\x90\x80\x80", "??? ????",
             "a UTF-16 half and a code point beyond 10FFFF"},
            {std::string("a\0b\tc", 5), std::string("a\0b\tc", 5), "ASCII as it is"},
        });
}

// The mark has to be held until its letter comes: E8 and then `a` gives 84. With E8 E2 in front of
// `a` the result is still 84, the diaeresis, and the acute is dropped. A mark that has no form
// with its letter leaves the bare letter, while a mark with no letter after it gives `?`.
TEST(Charset, Ansel) {
    ExpectDecoded(
        GedcomCharset::Ansel,
        {
            {"L\xE8"
             "ammerhirt",
             "L\x84mmerhirt", "diaeresis in front of a"},
            {"\xE2"
             "e\xE1"
             "a\xE3"
             "o\xF0"
             "c\xEA"
             "A\xE4"
             "n",
             "\x82\x85\x93\x87\x8F\xA4", "acute, grave, circumflex, cedilla, ring, tilde"},
            {"\xE1"
             "A\xE9"
             "c\xF2"
             "d",
             "Acd", "no code page 437 form: the letter"},
            {"\xE8\xE2"
             "a",
             "\x84", "two diacritics: the first joins"},
            {"\xA1\xA2\xA3\xB1\xB2\xB3\xB8", "LODlodi", "letters with strokes"},
            {"\xA5\xB5\xB9\xC0\xC5\xC6\xCF\xAB\xA8", "\x92\x91\x9C\xF8\xA8\xAD\xE1\xF1\xFA",
             "signs code page 437 has"},
            {"\xA4\xA6\xAA\xC3\xC4", "?????", "thorn, OE, registered, copyright, sharp"},
            {"\x80\xAF\xD0\xFF", "????", "codes that are not in the set"},
            {"a\xE8", "a?", "a diacritic at the end marks nothing"},
        });
}

// Each byte is one character here, so a line keeps its length: the five bytes 80 81 93 94 99 give
// five `?`. An accented letter without a code falls back to its base letter, 8A to `S` and F8 to
// `o`.
TEST(Charset, Windows1252) {
    ExpectDecoded(
        GedcomCharset::Windows1252,
        {
            {"L\xE4mmerhirt", "L\x84mmerhirt", "a-umlaut"},
            {"\xC9"
             "cole \xF1"
             "and\xFA",
             "\x90"
             "cole \xA4"
             "and\xA3",
             "accented letters"},
            {"\x8A"
             "koda \x9E"
             "\xF8"
             "\xD8",
             "Skoda zoO", "letters code page 437 lacks"},
            {"\x80\x81\x93\x94\x99", "?????", "euro, undefined, quotes, trade mark"},
            {"\xA3\xB0\xBF\xDF", "\x9C\xF8\xA8\xE1", "pound, degree, inverted ?, sharp s"},
        });
}

// The first byte above 7F stands on either side of an eight-byte step: after `abcdefgh` it is the
// ninth byte, after `abcdefg` the eighth. A combining mark behind a run must still reach back to
// the run's last letter. After a blank the mark vanishes, unlike a mark at the start of a line,
// which gives `?`.
TEST(Charset, LongRunsOfAsciiAroundOtherCharacters) {
    ExpectDecoded(GedcomCharset::Utf8,
                  {
                      {"Jean-Fran\xC3\xA7ois Lef\xC3\xA8vre of Montr\xC3\xA9"
                       "al",
                       "Jean-Fran\x87ois Lef\x8Avre of Montr\x82"
                       "al",
                       "c-cedilla, e-grave, e-acute between runs"},
                      {"Chateaubriand Rene\xCC\x81", "Chateaubriand Ren\x82",
                       "a combining acute joins the last letter of a run"},
                      {"12345678 \xCC\x81x", "12345678 x",
                       "a combining acute after a run that ends in a blank"},
                      {"abcdefgh\xC3\xA4", "abcdefgh\x84", "the character after the first eight"},
                      {"abcdefg\xC3\xA4xyz", "abcdefg\x84xyz", "the character inside the first eight"},
                  });
    // Counting from 0, the two marks are bytes 5 and 14, so one falls in the first eight bytes and
    // one in the second. The letter after a mark belongs to it and must not be copied along with
    // the plain text that follows.
    ExpectDecoded(GedcomCharset::Ansel,
                  {
                      {"Bront\xE8"
                       "e and Zo\xE8"
                       "e of the sixteenth line",
                       "Bront\x89 and Zo\x89 of the sixteenth line",
                       "diaeresis in front of e, inside long runs"},
                  });
    // The two E9 are bytes 31 and 33 counting from 0: one ends the fourth group of eight, the
    // other is in the fifth, and the single `t` between them must survive.
    ExpectDecoded(GedcomCharset::Windows1252,
                  {
                      {"A long line of plain text then \xE9t\xE9 and more plain text",
                       "A long line of plain text then \x82t\x82 and more plain text",
                       "e-acute twice inside long runs"},
                  });
}

TEST(Charset, ALineIsAsciiOnlyWhenNoByteHasItsTopBitWhereverItStands) {
    // Lines of every length up to 20 with one top-bit byte at each place
    // (0x80, euro in Windows-1252, which code page 437 lacks), and none.
    for (std::size_t length = 0; length <= 20; ++length) {
        // One round more than the line has bytes: with `at` equal to `length` no byte is changed
        // and the line stays pure ASCII. For length 0 that is the only round, so an empty line
        // counts as ASCII too.
        for (std::size_t at = 0; at <= length; ++at) {
            std::string line(length, 'a');
            std::string decoded = line;
            if (at < length) {
                line[at] = '\x80';
                decoded[at] = '?';
            }
            SCOPED_TRACE(std::to_string(length) + " bytes, top bit at " + std::to_string(at));
            EXPECT_EQ(IsAsciiLine(line), at == length);
            EXPECT_EQ(DecodeLine(line, GedcomCharset::Windows1252), decoded);
        }
    }
}

// With this set decoding must change nothing, since it serves files that are in code page 437
// already. The run goes from 1 to 255; a zero byte is not tried here.
TEST(Charset, BytesStayAsTheyAre) {
    const std::string all = [] {
        std::string bytes;
        for (int b = 1; b < 256; ++b) {
            bytes.push_back(static_cast<char>(b));
        }
        return bytes;
    }();
    EXPECT_EQ(DecodeLine(all, GedcomCharset::Bytes), all);
}

TEST(Charset, DeclaredNames) {
    struct Case {
        const char* value;
        GedcomCharset charset;
    };
    // Letter case and blanks around the value do not count, and an unknown or empty name falls
    // back to Bytes. UNICODE gives Bytes as well: UTF-16 is recognised by the first bytes of the
    // file, through Utf16OrderOf, and not by this value.
    const Case cases[] = {
        {"UTF-8", GedcomCharset::Utf8},    {" utf-8 ", GedcomCharset::Utf8},
        {"UTF8", GedcomCharset::Utf8},     {"ANSEL", GedcomCharset::Ansel},
        {"ansel", GedcomCharset::Ansel},   {"ANSI", GedcomCharset::Windows1252},
        {"IBMPC", GedcomCharset::Bytes},   {"ASCII", GedcomCharset::Bytes},
        {"UNICODE", GedcomCharset::Bytes}, {"MACINTOSH", GedcomCharset::Bytes},
        {"", GedcomCharset::Bytes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeclaredCharset(c.value), c.charset) << "\"" << c.value << "\"";
    }
}

// `text` (ASCII and Latin-1 code points only) as UTF-16.
std::string Utf16(const std::u32string& text, bool big_endian) {
    std::string bytes;
    for (char32_t c : text) {
        // Two bytes for each code point and no surrogate pairs, so a value above FFFF would lose
        // its upper bits. For U+00E4 `high` is 00 and `low` is E4: big-endian gives 00 E4,
        // little-endian E4 00.
        const char high = static_cast<char>((c >> 8) & 0xFF);
        const char low = static_cast<char>(c & 0xFF);
        // The braces make a string of exactly two characters, so the zero bytes are kept.
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(Charset, Utf16Files) {
    // Three kinds of line end in one text, CR LF, LF and a lone CR, and none after the last line.
    // Four lines must come out, with no empty one between CR and LF.
    const std::u32string text = U"0 HEAD\r\n1 CHAR UNICODE\n1 NAME L\u00E4mmer\r0 TRLR";
    const std::vector<std::string> lines = {"0 HEAD", "1 CHAR UNICODE", "1 NAME L\x84mmer",
                                            "0 TRLR"};
    struct Case {
        std::string bytes;
        const char* what;
    };
    // Without a mark the order shows in where the zero bytes stand: the first character `0` is 30
    // 00 in little-endian and 00 30 in big-endian.
    const Case cases[] = {
        {"\xFF\xFE" + Utf16(text, false), "little-endian with its mark"},
        {"\xFE\xFF" + Utf16(text, true), "big-endian with its mark"},
        {Utf16(text, false), "little-endian without a mark"},
        {Utf16(text, true), "big-endian without a mark"},
    };
    for (const Case& c : cases) {
        const Utf16Order order = Utf16OrderOf(c.bytes);
        ASSERT_NE(order, Utf16Order::None) << c.what;
        EXPECT_EQ(Utf16FileToCp437Lines(c.bytes, order), lines) << c.what;
    }
    // A surrogate pair is one character; a lone half and an odd last byte
    // are none.
    const std::string pair = Utf16(U"0 A", false) + std::string("\x3D\xD8\x00\xDE\x3D\xD8!\0x", 9);
    EXPECT_EQ(Utf16FileToCp437Lines(pair, Utf16Order::LittleEndian),
              std::vector<std::string>{"0 A??"
                                       "!?"});
    EXPECT_EQ(Utf16OrderOf("0 HEAD"), Utf16Order::None);
    EXPECT_EQ(Utf16OrderOf("\xEF\xBB\xBF"
                           "0 HEAD"),
              Utf16Order::None);
}

// Every line the reader gives for the file `bytes`.
std::vector<std::string> ReadAllLines(const std::string& bytes, GedcomCharset* charset = nullptr) {
    TempDir dir;
    dir.Write("IN.GED", bytes);
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    auto reader = GedcomLineReader::Open(files, "IN.GED");
    // EXPECT and not ASSERT: ASSERT returns without a value, which a function that returns a
    // vector cannot do. The checks of `reader.ok()` below therefore keep a failed open from being
    // used.
    EXPECT_TRUE(reader.ok());
    std::vector<std::string> lines;
    std::string line;
    while (reader.ok() && reader->ReadLine(line)) {
        lines.push_back(line);
    }
    // Asked after the last line, because the header's declaration is met only while the lines are
    // being read.
    if (charset != nullptr && reader.ok()) {
        *charset = reader->charset();
    }
    return lines;
}

TEST(Charset, TheReaderFindsTheSetByTheMarkOrTheHeader) {
    struct Case {
        std::string file;
        std::vector<std::string> lines;
        GedcomCharset charset;
        const char* what;
    };
    // The mark at the start of a file is not part of its first line. Without one, CHAR counts only
    // inside the header, which ends at the next record of level 0: in the sixth case `0 @I1@ INDI`
    // comes before CHAR, so C3 A4 stays two bytes.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME L\xC3\xA4mmer\n",
         {"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME L\x84mmer"},
         GedcomCharset::Utf8,
         "the UTF-8 mark wins over the header"},
        {"0 HEAD\r\n1 COPR \xA9\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME L\xC3\xA4mmer\r\n",
         {"0 HEAD", "1 COPR \xA9", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME L\x84mmer"},
         GedcomCharset::Utf8,
         "lines before the declaration are taken as bytes"},
        {"0 HEAD\r1 CHAR ANSEL\r0 @I1@ INDI\r1 NAME L\xE8"
         "ammer\r",
         {"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME L\x84mmer"},
         GedcomCharset::Ansel,
         "ANSEL with lone CR line ends"},
        {"0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME L\xE4mmer",
         {"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME L\x84mmer"},
         GedcomCharset::Windows1252,
         "ANSI, no line end at the end"},
        {"0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME L\x84mmer\n",
         {"0 HEAD", "1 CHAR IBMPC", "0 @I1@ INDI", "1 NAME L\x84mmer"},
         GedcomCharset::Bytes,
         "IBMPC is code page 437"},
        {"0 HEAD\n0 @I1@ INDI\n1 CHAR UTF-8\n1 NAME L\xC3\xA4mmer\n",
         {"0 HEAD", "0 @I1@ INDI", "1 CHAR UTF-8", "1 NAME L\xC3\xA4mmer"},
         GedcomCharset::Bytes,
         "a CHAR line after the header does not count"},
        {"\n\n0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME \xC3\xA4\n",
         {"", "", "0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME \x84"},
         GedcomCharset::Utf8,
         "empty lines before the header"},
        {"\xFF\xFE" + Utf16(U"0 HEAD\r\n1 NAME L\u00E4\r\n", false),
         {"0 HEAD", "1 NAME L\x84"},
         GedcomCharset::Utf16,
         "UTF-16"},
    };
    for (const Case& c : cases) {
        GedcomCharset charset = GedcomCharset::Bytes;
        EXPECT_EQ(ReadAllLines(c.file, &charset), c.lines) << c.what;
        EXPECT_EQ(charset, c.charset) << c.what;
    }
}

TEST(Charset, TheReaderHandsOutLinesInTheSameRoomFromLineToLine) {
    // The longest line first; every later ASCII line fits in its room and
    // takes no new one. A line that is decoded comes in the reader's second
    // buffer, and the shorter lines after it stay in that one.
    std::string file = "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NOTE " + std::string(100, 'n') + "\r\n";
    for (int k = 1; k <= 20; ++k) {
        file += "2 CONT a line of note number " + std::to_string(k) + "\r\n";
    }
    // 48 characters once decoded, more than the 31 of the longest note line after it, so the
    // string that holds this line has room for all of those.
    file += "2 CONT \xE9t\xE9 in Montr\xE9" "al and in the country around\r\n";
    for (int k = 21; k <= 40; ++k) {
        file += "2 CONT a line of note number " + std::to_string(k) + "\r\n";
    }
    TempDir dir;
    dir.Write("IN.GED", file);
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    auto reader = GedcomLineReader::Open(files, "IN.GED");
    ASSERT_TRUE(reader.ok());
    std::string line;
    // Reads up to and including the NOTE line: `1 NOTE ` is 7 characters and the 100 after it make
    // 107.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(reader->ReadLine(line));
    }
    ASSERT_EQ(line.size(), 107u);
    // The same `data()` before and after a read means that the string still has the same buffer.
    // The address is taken anew at each call, so the second call measures against the buffer the
    // decoded line came in. A failed ASSERT in here leaves the lambda, not the test.
    const auto expect_notes = [&](int first, int last) {
        const char* room = line.data();
        for (int k = first; k <= last; ++k) {
            ASSERT_TRUE(reader->ReadLine(line));
            EXPECT_EQ(line, "2 CONT a line of note number " + std::to_string(k));
            EXPECT_EQ(line.data(), room) << "line " << k << " was given new room";
        }
    };
    expect_notes(1, 20);
    ASSERT_TRUE(reader->ReadLine(line));
    EXPECT_EQ(line, "2 CONT \x82t\x82 in Montr\x82" "al and in the country around");
    expect_notes(21, 40);
    EXPECT_FALSE(reader->ReadLine(line));
}

TEST(Charset, BachIsUtf8AndKeepsItsUmlaut) {
    GedcomCharset charset = GedcomCharset::Bytes;
    platform::DosFileSystem files(platform::HostSettings::Defaults(SW_TEST_DATA_DIR "/gedcom"),
                                  platform::RealHostIo());
    auto reader = GedcomLineReader::Open(files, "bach.ged");
    ASSERT_TRUE(reader.ok());
    std::string line;
    bool found = false;
    while (reader->ReadLine(line)) {
        // The umlaut is the single byte 84 in code page 437; with its UTF-8 bytes left as they
        // are, the line would not match.
        if (line == "1 NAME Maria Elisabetha /L\x84mmerhirt/") {
            found = true;
        }
    }
    charset = reader->charset();
    EXPECT_TRUE(found);
    EXPECT_EQ(charset, GedcomCharset::Utf8);
}

}  // namespace
}  // namespace gedcom
