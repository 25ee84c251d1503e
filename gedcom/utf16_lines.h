// A UTF-16 GEDCOM file taken in pieces as it is read, and given back line by
// line in code page 437.
//
// The rules are those of Utf16FileToCp437Lines (charset.h): a byte-order
// mark at the start is dropped, a surrogate pair is one character and a
// lone surrogate is none ("?"), lines end at CR LF, LF or a lone CR, a last
// line without a line end is still a line, and an odd byte at the end is a
// character that is not valid. The pieces may split a character, a
// surrogate pair or a CR LF anywhere.
//
// What is kept stays small however the file is made: a line longer than
// `kLongestLine` characters keeps its first ones only, and the lines of one
// piece are handed out before the next piece is taken.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/charset.h"

namespace gedcom {

class Utf16Lines {
public:
    // The most characters of one line that are kept.
    static constexpr std::size_t kLongestLine = 64 * 1024;

    explicit Utf16Lines(Utf16Order order) : big_endian_(order == Utf16Order::BigEndian) {}

    // The next bytes of the file.
    void Add(std::string_view bytes);
    // The file has ended: what is left over becomes the last line.
    void Finish();
    // The next whole line; false when none is ready yet (or, after Finish,
    // none is left). `cut` says whether the line was longer than
    // kLongestLine.
    bool Next(std::string& line, bool& cut);
    // The same; `folds` gets the line's characters that did not keep their
    // own form.
    bool Next(std::string& line, bool& cut, std::vector<CharacterFold>& folds);

private:
    void Unit(char32_t unit);
    void CodePoint(char32_t code_point);
    void EndLine();

    struct Line {
        std::string text;
        bool cut = false;
        std::vector<CharacterFold> folds;
    };

    bool big_endian_;
    bool at_start_ = true;    // no unit taken yet: a byte-order mark may come
    int odd_byte_ = -1;       // the first byte of a unit whose second is to come
    char32_t high_ = 0;       // a high surrogate waiting for its low half
    bool after_cr_ = false;
    std::u32string line_;
    bool line_open_ = false;  // a last line without a line end still counts
    bool line_cut_ = false;
    std::deque<Line> ready_;
};

}  // namespace gedcom
