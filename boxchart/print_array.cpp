// The grid of the layout.
#include "boxchart/print_array.h"

namespace boxchart {

// At and Put test both row and column, so PutText, Fill and Columns may run past an edge without
// checks of their own.
void PrintArray::Clear() {
    for (auto& row : rows_)
        row.fill(' ');
}

void PrintArray::ClearRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
        if (r >= 0 && r < kPrintArrayRows)
            rows_[static_cast<std::size_t>(r)].fill(' ');
    }
}

char PrintArray::At(int row, int col) const {
    if (!Inside(row, col))
        return ' ';
    // Row 0 exists, so rows index directly, while columns count from 1: column 11 is element 10.
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col - 1)];
}

void PrintArray::Put(int row, int col, char ch) {
    if (Inside(row, col))
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col - 1)] = ch;
}

void PrintArray::PutText(int row, int col, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        Put(row, col + static_cast<int>(i), text[i]);
}

void PrintArray::Fill(int row, int from, int to, char ch) {
    for (int c = from; c <= to; ++c)
        Put(row, c, ch);
}

std::string PrintArray::Columns(int row, int from, int to) const {
    std::string out;
    // Columns outside the grid add blanks, so 64 to 67 gives two cells and two blanks.
    for (int c = from; c <= to; ++c)
        out += At(row, c);
    return out;
}

// The view points into the grid, so later writes show through it.
std::string_view PrintArray::Row(int row) const {
    if (row < 0 || row >= kPrintArrayRows)
        return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return std::string_view(cells.data(), cells.size());
}

}  // namespace boxchart
