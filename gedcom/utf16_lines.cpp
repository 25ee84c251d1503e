/*
 * Turns pieces of UTF-16 bytes into lines of code page 437 text in three stages: bytes are paired
 * into units, units into code points, and code points are gathered into lines. Each stage keeps
 * its unfinished part in a member, so a piece may end anywhere. Finish pushes what is left through
 * the later stages, and Next hands out the queued lines in order.
 */
#include "gedcom/utf16_lines.h"

namespace gedcom {

namespace {

constexpr char32_t kNoCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void Utf16Lines::Add(std::string_view bytes) {
    for (const char c : bytes) {
        const int byte = static_cast<unsigned char>(c);
        if (odd_byte_ < 0) {
            odd_byte_ = byte;
            continue;
        }
        const char32_t first = static_cast<char32_t>(odd_byte_);
        const char32_t second = static_cast<char32_t>(byte);
        odd_byte_ = -1;
        // The bytes 00 41 in big-endian order and 41 00 in little-endian order both give 0x41.
        Unit(big_endian_ ? (first << 8) | second : (second << 8) | first);
    }
}

void Utf16Lines::Unit(char32_t unit) {
    // Only the very first unit can be a byte-order mark; a later 0xFEFF goes on as a character.
    if (at_start_) {
        at_start_ = false;
        if (unit == 0xFEFF) {
            return;
        }
    }
    if (high_ != 0) {
        const char32_t high = high_;
        high_ = 0;
        if (IsLowSurrogate(unit)) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            CodePoint(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        CodePoint(kNoCharacter);  // a high half without its low half
    }
    // A unit that broke a pair still comes through here, since it may itself be a high half.
    if (IsHighSurrogate(unit)) {
        high_ = unit;
        return;
    }
    CodePoint(IsLowSurrogate(unit) ? kNoCharacter : unit);
}

void Utf16Lines::CodePoint(char32_t code_point) {
    // The CR has already ended the line; without this, CR LF would add an empty line.
    if (code_point == '\n' && after_cr_) {
        after_cr_ = false;
        return;
    }
    after_cr_ = code_point == '\r';
    if (code_point == '\r' || code_point == '\n') {
        EndLine();
        return;
    }
    line_open_ = true;
    if (line_.size() < kLongestLine) {
        line_.push_back(code_point);
    } else {
        line_cut_ = true;
    }
}

void Utf16Lines::EndLine() {
    Line line;
    line.text = CodePointsToCp437(line_, line.folds);
    line.cut = line_cut_;
    ready_.push_back(std::move(line));
    line_.clear();
    line_open_ = false;
    line_cut_ = false;
}

void Utf16Lines::Finish() {
    if (high_ != 0) {
        high_ = 0;
        CodePoint(kNoCharacter);
    }
    if (odd_byte_ >= 0) {
        odd_byte_ = -1;
        after_cr_ = false;
        CodePoint(kNoCharacter);
    }
    if (line_open_) {
        EndLine();
    }
}

bool Utf16Lines::Next(std::string& line, bool& cut) {
    std::vector<CharacterFold> folds;
    return Next(line, cut, folds);
}

bool Utf16Lines::Next(std::string& line, bool& cut, std::vector<CharacterFold>& folds) {
    if (ready_.empty()) {
        return false;
    }
    line = std::move(ready_.front().text);
    cut = ready_.front().cut;
    folds = std::move(ready_.front().folds);
    ready_.pop_front();
    return true;
}

}  // namespace gedcom
