// The page of the drawn chart.
#include "boxchart/page_image.h"

#include <algorithm>

namespace boxchart {

// Keeps a chart page as a fixed grid of characters: Clear sets how many lines count, Put writes
// and clips, and the readers take the text back out. The count may fall below zero here (depth 0
// and type 1 give -3), which Clear raises to 0; depth 7 gives 67, cut to 59.
int PageLineCount(int deepest, int box_type) {
    return std::min(kPageLines, 10 * deepest - (box_type == 2 ? 1 : 3));
}

PageImage::PageImage()
    : lines_(static_cast<std::size_t>(kPageLines + 1),
             std::string(static_cast<std::size_t>(kPageWidth), ' ')) {}

void PageImage::Clear(int line_count) {
    line_count_ = std::clamp(line_count, 0, kPageLines);
    // All lines are blanked, not just those counted, so nothing of a longer earlier page remains.
    for (std::string& line : lines_)
        std::fill(line.begin(), line.end(), ' ');
}

void PageImage::Put(int line, int col, std::string_view text) {
    if (line < 0 || line > kPageLines)
        return;
    std::string& target = lines_[static_cast<std::size_t>(line)];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long c = static_cast<long>(col) + static_cast<long>(i);
        // Text may start left of the page: "ABCD" at column -1 loses A and B, and C lands in
        // column 1.
        if (c < 1)
            continue;
        if (c > kPageWidth)
            break;
        target[static_cast<std::size_t>(c - 1)] = text[i];
    }
}

std::string PageImage::Columns(int line, int col, int count) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out += At(line, col + i);
    return out;
}

std::string_view PageImage::Line(int line) const {
    if (line < 0 || line > kPageLines)
        return {};
    // The view looks into the stored line, so a later Put or Clear shows through it.
    return lines_[static_cast<std::size_t>(line)];
}

}  // namespace boxchart
