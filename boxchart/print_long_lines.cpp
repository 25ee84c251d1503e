// Long lines: the whole width of each page line.
#include "boxchart/print_long_lines.h"

#include "boxchart/chart_escape.h"
#include "boxchart/graphic_question.h"
#include "boxchart/plain_characters.h"
#include "boxchart/print_pages.h"

namespace boxchart {

// Sends each page line, cut to the section width, until the page, the channel or the user ends it.
PrintEnd PrintLongLines(SwBox& box, ChartState& chart, PrintChannel& out) {
    // The conversion changes the page image itself, not a copy.
    if (WantsPlainCharacters(chart.output))
        ToPlainCharacters(chart.page);
    const int W = DrawnSectionWidth(chart);
    for (int n = 1; n <= chart.page.line_count(); ++n) {
        out.Send(chart.page.Columns(n, 1, W));
        out.EndLine();
        // Tested before Esc, so a failed channel is reported as Failed.
        if (!out.ok())
            return PrintEnd::Failed;
        if (EscPressed(box.con))
            return PrintEnd::Cancelled;
    }
    return PrintEnd::Done;
}

}  // namespace boxchart
