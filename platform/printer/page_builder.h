// The sheet the virtual printer is filling: text cells and dot columns
// added one at a time, joined into runs, bounded by the caps, handed to the
// page sink when the sheet is ejected.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/printer/emulation_limits.h"
#include "platform/printer/page_sink.h"
#include "platform/printer/printed_page.h"
#include "platform/result.h"

namespace platform {

// What the caps dropped in one job.
struct DroppedByCaps {
    long long pages = 0;       // sheets after the job's last allowed one
    long long characters = 0;  // characters past a sheet's text caps
    long long dot_columns = 0; // dot columns past a sheet's cap
};

class PageBuilder {
public:
    explicit PageBuilder(PageSink& sink) : sink_(sink) {}

    // One character cell whose top left corner is at (x, y). A character
    // that continues the last run (same line, pitch and style, right after
    // it) joins it; a blank that continues no run only leaves its cell
    // empty.
    void AddCharacter(double x, double y, double cell_width, double cell_height,
                      double font_size, bool bold, unsigned char code);
    // One column of dots (bit 0 the top dot, centred at (x, y)); a column
    // without dots adds nothing.
    void AddDots(double x, double y, double pitch, double diameter, std::uint16_t dots);

    // Something is on the sheet.
    bool marked() const { return !page_.texts.empty() || !page_.dots.empty(); }
    // The right edge of what is on the sheet, in points from its left edge.
    double right_edge() const { return right_edge_; }

    // Hands the sheet to the sink as `width` by `height` points and starts
    // an empty one. A sheet whose contents reach past `width` is handed
    // over `wide_width` wide instead, when that is wider.
    void Eject(double width, double height, double wide_width = 0);

    int pages() const { return pages_; }
    const DroppedByCaps& dropped() const { return dropped_; }
    // The first failure of the sink; once it failed, nothing more is
    // handed to it.
    const Status& status() const { return status_; }

private:
    void Clear();

    PageSink& sink_;
    PrintedPage page_;
    std::size_t characters_ = 0;
    double right_edge_ = 0;
    int pages_ = 0;
    DroppedByCaps dropped_;
    Status status_;
};

}  // namespace platform
