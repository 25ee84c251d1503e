// The character sets of GEDCOM files, and their text in code page 437.
//
// The database holds code page 437. A GEDCOM file says in its header which
// character set it is written in ("1 CHAR ..."), and a Unicode file may also
// begin with a byte-order mark. The import decodes each line by that
// character set before it looks at columns, so that one character is one
// column:
//
//   UTF-8      a byte-order mark EF BB BF, or "1 CHAR UTF-8"
//   ANSEL      "1 CHAR ANSEL" (the library character set of ANSI Z39.47:
//              a diacritic byte stands in front of the letter it marks)
//   ANSI       "1 CHAR ANSI": Windows-1252
//   UTF-16     a byte-order mark FF FE or FE FF, or a file that starts with
//              "0" as a 16-bit character ("1 CHAR UNICODE")
//
// "1 CHAR IBMPC", "ASCII", any other declaration and none at all are taken
// byte for byte: the file is code page 437 already.
//
// A character that code page 437 has becomes its code. One it lacks becomes
// its letter without the diacritic when it is a Latin letter ("ő" is "o",
// "Ł" is "L"), else "?". A combining diacritic joins the letter before it:
// "a" with a combining diaeresis is "ä" (code 132), "e" with an ogonek is
// "e".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// A character the decoding could not give its own code page 437 code: the
// character (U+FFFD for bytes that are none, `bytes` then holding them as
// they stand in the file) and the byte put in its place, 0 when it was
// dropped (a combining diacritic that no letter before it could take).
struct CharacterFold {
    char32_t code_point = 0;
    std::string bytes;
    char replacement = 0;
};

enum class GedcomCharset {
    Bytes,        // taken byte for byte
    Utf8,         // UTF-8
    Ansel,        // ANSEL
    Windows1252,  // "ANSI"
    Utf16,        // UTF-16, little- or big-endian
};

const char* CharsetName(GedcomCharset charset);

// The character set a "1 CHAR" value names (blanks around it and letter
// case do not matter). UNICODE names UTF-16, which a reader of bytes cannot
// have met in such a line; it is taken byte for byte.
GedcomCharset DeclaredCharset(std::string_view value);

// The code page 437 byte for one Unicode character, as above.
char FoldToCp437(char32_t code_point);

// Unicode text to code page 437, combining diacritics joined to the letter
// before them; one with no character before it is "?".
std::string CodePointsToCp437(const std::u32string& text);
// The same; each character that did not keep its own form is added to
// `folds`.
std::string CodePointsToCp437(const std::u32string& text, std::vector<CharacterFold>& folds);

// One line of each 8-bit character set in code page 437. Bytes that are not
// valid in the set become "?".
std::string Utf8ToCp437Line(std::string_view bytes);
std::string AnselToCp437(std::string_view bytes);
std::string Windows1252ToCp437(std::string_view bytes);

// True when the line is ASCII alone (every byte below 0x80), which each
// 8-bit set here takes as it is.
bool IsAsciiLine(std::string_view bytes);

// The line in `charset` (not UTF-16) in code page 437.
std::string DecodeLine(std::string_view bytes, GedcomCharset charset);
// The same into `out`, whose room is kept for the next line. With `folds`,
// each character that did not keep its own form is added to it.
void DecodeLine(std::string_view bytes, GedcomCharset charset, std::string& out,
                std::vector<CharacterFold>* folds = nullptr);

// The byte order of a UTF-16 file, from its first two bytes: a byte-order
// mark, or the character "0" that every GEDCOM file starts with.
enum class Utf16Order { None, LittleEndian, BigEndian };
Utf16Order Utf16OrderOf(std::string_view start);

// A whole UTF-16 file (its byte-order mark included, when it has one) as
// lines of code page 437: lines end at CR LF, LF or a lone CR; a last line
// without a line end is still a line.
std::vector<std::string> Utf16FileToCp437Lines(std::string_view bytes, Utf16Order order);

}  // namespace gedcom
