// The PageImage: the drawn chart, lines 1 to 59 of 1950 characters each.
//
// Only the page's line count of lines is used: 10 G* - 3 for box type 1,
// 10 G* - 1 for box type 2, at most 59 (G* the deepest generation placed).
// Text written past a line's end is cut there; characters that would fall
// left of column 1 are dropped, the rest stand where they were put.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boxchart {

inline constexpr int kPageLines = 59;
inline constexpr int kPageWidth = 1950;

// The line count of a page for the deepest generation and the box type.
int PageLineCount(int deepest, int box_type);

class PageImage {
public:
    PageImage();

    // Lines 1 to `line_count` blank; they are the page from now on.
    void Clear(int line_count);
    int line_count() const { return line_count_; }

    // Writes `text` at `line`, from column `col` (1-based).
    void Put(int line, int col, std::string_view text);
    void Put(int line, int col, char ch) { Put(line, col, std::string_view(&ch, 1)); }
    // Column `col` of `line`; a blank outside the page. Inline: the
    // sideways printer reads every character of the page this way.
    char At(int line, int col) const {
        if (line < 0 || line > kPageLines || col < 1 || col > kPageWidth)
            return ' ';
        return lines_[static_cast<std::size_t>(line)][static_cast<std::size_t>(col - 1)];
    }
    // `count` characters of `line` from column `col`, blanks beyond the page.
    std::string Columns(int line, int col, int count) const;
    // The whole line, 1950 characters (empty outside lines 0-59).
    std::string_view Line(int line) const;

private:
    std::vector<std::string> lines_;  // lines 0 to 59
    int line_count_ = 0;
};

}  // namespace boxchart
