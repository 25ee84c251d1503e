// The sheet in the printer.
#include "platform/printer/page_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Two positions closer than this are the same place (the positions are sums
// of cell widths, which need not add up exactly).
constexpr double kSamePlace = 1e-6;

bool Near(double a, double b) {
    return std::fabs(a - b) < kSamePlace;
}

}  // namespace

// Only the last run is compared, so text that goes back to an earlier line or changes style starts
// a new run.
void PageBuilder::AddCharacter(double x, double y, double cell_width, double cell_height,
                               double font_size, bool bold, unsigned char code) {
    if (!page_.texts.empty()) {
        PrintedText& last = page_.texts.back();
        // The run's end is computed from its start: three characters 7.2 wide from x = 72 end at
        // 93.6, where the next one has to begin to join.
        const double end = last.x + static_cast<double>(last.text.size()) * last.cell_width;
        if (Near(last.y, y) && Near(end, x) && Near(last.cell_width, cell_width) &&
            Near(last.cell_height, cell_height) && Near(last.font_size, font_size) &&
            last.bold == bold) {
            // Joining adds no run, so the run cap does not matter here, only the character cap.
            if (characters_ >= kMaxCharactersPerPage) {
                ++dropped_.characters;
                return;
            }
            last.text += static_cast<char>(code);
            ++characters_;
            right_edge_ = std::max(right_edge_, x + cell_width);
            return;
        }
    }
    // Tested after the join, so blanks inside a run are kept and hold its later characters in
    // their cells.
    if (code == ' ')
        return;
    // A dropped character returns before `right_edge_` moves, so it cannot make the sheet wider.
    if (page_.texts.size() >= kMaxTextRunsPerPage || characters_ >= kMaxCharactersPerPage) {
        ++dropped_.characters;
        return;
    }
    PrintedText run;
    run.x = x;
    run.y = y;
    run.cell_width = cell_width;
    run.cell_height = cell_height;
    run.font_size = font_size;
    run.bold = bold;
    run.text.assign(1, static_cast<char>(code));
    page_.texts.push_back(std::move(run));
    ++characters_;
    right_edge_ = std::max(right_edge_, x + cell_width);
}

void PageBuilder::AddDots(double x, double y, double pitch, double diameter,
                          std::uint16_t dots) {
    if (dots == 0)
        return;
    if (page_.dots.size() >= kMaxDotColumnsPerPage) {
        ++dropped_.dot_columns;
        return;
    }
    page_.dots.push_back(PrintedDots{x, y, pitch, diameter, dots});
    // `x` is the centre of the dots, so half a diameter reaches their edge.
    right_edge_ = std::max(right_edge_, x + diameter / 2);
}

void PageBuilder::Eject(double width, double height, double wide_width) {
    // Sheets after a sink failure are discarded without being counted as dropped; only the page
    // cap counts them.
    if (pages_ >= kMaxPagesPerJob || !status_.ok()) {
        if (status_.ok())
            ++dropped_.pages;
        Clear();
        return;
    }
    // Must be read before Clear() zeroes `right_edge_`. With contents to 700, a width of 600 and a
    // wide width of 1000 the sheet becomes 1000 wide; with the default 0 it stays 600.
    page_.width = right_edge_ > width && wide_width > width ? wide_width : width;
    page_.height = height;
    PrintedPage finished = std::move(page_);
    Clear();
    ++pages_;
    status_ = sink_.Page(std::move(finished));
}

void PageBuilder::Clear() {
    page_ = PrintedPage{};
    characters_ = 0;
    right_edge_ = 0;
}

}  // namespace platform
