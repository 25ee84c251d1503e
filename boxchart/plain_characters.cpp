// Line characters to dashes, bars and plus signs.
#include "boxchart/plain_characters.h"

#include <array>
#include <string_view>

#include "boxchart/chart_line_chars.h"
#include "console/replace_char.h"

namespace boxchart {
namespace {

// Replaces line-drawing characters with dashes, bars and plus signs, in a string or across a page.
// The page version runs each counted line through the string version and writes it back from
// column 1. Each replacement is one character for one, so the columns stay aligned.
constexpr std::array<char, 9> kJunctions = {line::kBottomLeft, line::kTeeRight, line::kTeeDown,
                                            line::kTopLeft,    line::kTopRight, line::kBottomRight,
                                            line::kCross,      line::kTeeLeft,  line::kTeeUp};

// The view points at the caller's character, which must outlive it; hence the loop below takes its
// junctions by reference.
std::string_view One(const char& ch) {
    return std::string_view(&ch, 1);
}

}  // namespace

void ToPlainCharacters(std::string& text) {
    console::ReplaceChar(text, One(line::kHorizontal), "-");
    console::ReplaceChar(text, One(line::kVertical), "|");
    for (const char& junction : kJunctions)
        console::ReplaceChar(text, One(junction), "+");
}

void ToPlainCharacters(PageImage& page) {
    for (int n = 1; n <= page.line_count(); ++n) {
        // A copy is needed because Line gives only a read-only view of the page.
        std::string text(page.Line(n));
        ToPlainCharacters(text);
        page.Put(n, 1, text);
    }
}

}  // namespace boxchart
