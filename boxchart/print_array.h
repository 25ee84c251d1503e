// The PrintArray: the chart turned on its side, as a grid of characters.
//
// Row r stands for horizontal position r of the chart (1 = leftmost); rows
// 0 to 134, row 0 unused. Each row is 65 characters. Generation g (1 to 6)
// owns columns 10(g - 1) + 1 to 10g: its cell starts at column
// CellColumn(g) (1, 11, 21, 31, 41, 51) and holds a person's Number in 5
// columns. For g >= 2 the bar column BarColumn(g) (7, 17, 27, 37, 47) holds
// the vertical run that joins the children of one parent; the three columns
// before a cell hold "───" when a later child branches off that run.
//
// Reads outside the grid give a blank and writes outside it are dropped, so
// the layout passes can look one row or column past their edges.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace boxchart {

inline constexpr int kPrintArrayRows = 135;  // rows 0 to 134
inline constexpr int kPrintArrayWidth = 65;
inline constexpr int kMostGenerations = 6;

constexpr int CellColumn(int generation) {
    return 10 * (generation - 1) + 1;
}
constexpr int BarColumn(int generation) {
    return 10 * generation - 13;
}

class PrintArray {
public:
    PrintArray() { Clear(); }

    // Every row blank.
    void Clear();
    // Rows `first` to `last` blank.
    void ClearRows(int first, int last);

    // X(row, col), 1-based columns.
    char At(int row, int col) const;
    bool Blank(int row, int col) const { return At(row, col) == ' '; }
    void Put(int row, int col, char ch);
    // `text` from column `col` on, cut at the row's end.
    void PutText(int row, int col, std::string_view text);
    // Columns `from` to `to` set to `ch`.
    void Fill(int row, int from, int to, char ch);
    // Columns `from` to `to` of a row.
    std::string Columns(int row, int from, int to) const;

    std::string_view Row(int row) const;

private:
    static bool Inside(int row, int col) {
        return row >= 0 && row < kPrintArrayRows && col >= 1 && col <= kPrintArrayWidth;
    }
    std::array<std::array<char, kPrintArrayWidth>, kPrintArrayRows> rows_;
};

}  // namespace boxchart
