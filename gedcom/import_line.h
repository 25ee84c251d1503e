// How the import reads a GEDCOM line: by its first characters and by fixed
// columns.
//
// A line is recognised by comparing its start with a level digit, a space
// and a tag ("1 NAME", "1 SEX"); a tag followed by more letters still
// matches, so "1 CHRA" is a "1 CHR" line. A value is taken from fixed
// columns, numbered from 1: column 8 is the first character after a level
// digit, a space, a four-letter tag and a space. A column beyond the end of
// the line reads as nothing.
//
// A cross-reference stands between two "@" characters: "@I12@" in the 2.1
// dialect, "@12@" in the 2.0 dialect. The import tells individuals and
// families apart by the whole text between the "@" characters ("I12",
// "12", "PERSON1"), and shows the number in it on the screen: in the 2.1
// dialect the digits after the letter (12 for "@I12@"), in the 2.0 dialect
// the digits right after the "@".
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/signed_number.h"

namespace gedcom {

// True when `line` begins with `start`. Inline: every line is compared
// with several tags, and with the tag's length known where it is called the
// comparison takes a few instructions instead of a call of memcmp.
inline bool Begins(std::string_view line, std::string_view start) {
    if (line.size() < start.size()) {
        return false;
    }
    // Byte by byte, in line: the starts are short tags, and most lines
    // differ from them in the first few bytes.
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (line[i] != start[i]) {
            return false;
        }
    }
    return true;
}

// The same for a tag written in the call ("1 NAME"): its length is known
// where it is compiled, so the comparison is made in a load or two of the
// line's first bytes instead of byte by byte.
template <std::size_t N>
inline bool Begins(std::string_view line, const char (&start)[N]) {
    constexpr std::size_t kLength = N - 1;
    return line.size() >= kLength && std::memcmp(line.data(), start, kLength) == 0;
}

// True for a line of level 0 (its first character is "0").
inline bool IsLevelZero(std::string_view line) {
    return !line.empty() && line[0] == '0';
}

bool Contains(std::string_view line, std::string_view part);

// Where the scan of a pass for its records stops: at the trailer, or at a
// level-0 line that holds the marker of the records.
enum class ScanStop {
    None,
    Trailer,
    Record,
};
inline ScanStop ScanStopAt(std::string_view line, std::string_view trailer,
                           std::string_view marker) {
    if (Begins(line, trailer)) {
        return ScanStop::Trailer;
    }
    return IsLevelZero(line) && Contains(line, marker) ? ScanStop::Record : ScanStop::None;
}

// Columns `first` to `last` of the line, as far as the line reaches.
// Inline: nearly every value of every line is taken this way.
inline std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1 || first > line.size() || last < first) {
        return {};
    }
    return line.substr(first - 1, last - first + 1);
}

enum class ReferenceForm {
    WithLetter,  // 2.1: "@", a letter, the number, "@"
    Plain,       // 2.0: "@", the number, "@"
};

struct Reference {
    // The line has an "@" ...
    bool has_at = false;
    // ... and a second "@" after it.
    bool closed = false;
    // The text between the first "@" of the line and the next one, as a view
    // into the line: it holds while the line is neither changed nor gone.
    // Most references are looked up once, right where they are read.
    std::string_view key;

    bool usable() const { return has_at && closed; }
};

// The first cross-reference of the line; its key is a view into `line`.
Reference ReadReference(std::string_view line);

// The number the reference shows on the screen: the text from the character
// after the "@" (2.0) or the one after that (2.1) up to the next "@", read
// as a number and rounded; 0 when it is not a number. Worked out only where
// it is shown: most references are only looked up.
long ReferenceNumber(const Reference& reference, ReferenceForm form);

// True when the text after the reference's letter (2.1) or after its "@"
// (2.0) is a plain number: one digit or more and nothing else.
bool ShowsNumber(const Reference& reference, ReferenceForm form);

// How a reference shows on a status line: its number in the signed-number
// form (" 12 ") when it shows a number, otherwise its text between blanks
// (" PERSON1 "). The label is handed to `out` in pieces of text, so that
// printing it for every individual and family makes no string.
template <class Out>
void WriteReferenceLabel(const Reference& reference, ReferenceForm form, Out&& out) {
    if (ShowsNumber(reference, form)) {
        out(console::SignedNumberText(ReferenceNumber(reference, form)).view());
        return;
    }
    out(std::string_view(" "));
    out(reference.key);
    out(std::string_view(" "));
}

}  // namespace gedcom
