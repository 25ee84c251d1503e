// Pages: vertical strips of the page image.
#include "boxchart/print_pages.h"

#include <algorithm>

#include "boxchart/chart_escape.h"
#include "boxchart/graphic_question.h"
#include "boxchart/plain_characters.h"

namespace boxchart {

int DrawnSectionWidth(const ChartState& chart) {
    return chart.sections.at(static_cast<std::size_t>(chart.drawn_section))
        .Width(chart.settings.BoxWidth);
}

PrintEnd PrintByPages(SwBox& box, ChartState& chart, OutputDevice& device) {
    console::Console& con = box.con;
    PrintChannel& out = device.out();
    const int W = DrawnSectionWidth(chart);
    const int strip =
        chart.output.strip_width > 0 ? chart.output.strip_width : chart.settings.normal_width;
    // s is the page image column where the next strip starts.
    int s = 1;
    con.NewLine();
    con.Print("-printing-");
    // The Esc hint's line stays open until a pause prompt needs a line of
    // its own.
    bool hint_line_open = false;
    if (device.ToPrinter()) {
        con.NewLine();
        con.Print("Push Esc to cancel printing");
        hint_line_open = true;
    }
    for (;;) {
        if (WantsPlainCharacters(chart.output))
            ToPlainCharacters(chart.page);
        // The strip, fewer columns at the end of the page line.
        const int count = std::min(strip, kPageWidth - s + 1);
        for (int n = 1; n <= chart.page.line_count(); ++n) {
            out.Send(chart.page.Columns(n, s, count));
            out.EndLine();
            if (!out.ok())
                return PrintEnd::Failed;
            if (EscPressed(con))
                return PrintEnd::Cancelled;
        }
        // Each strip is a page of its own.
        out.Send(kFormFeed);
        if (!out.ok())
            return PrintEnd::Failed;
        // The last strip of a complete chart needs no pause prompt; after a
        // chart cut short by a full grid the prompt follows the last page too.
        if (chart.loading_complete && s + strip >= W)
            return PrintEnd::Done;
        if (box.options[options::Setting::Pause] == 1 && device.ToPrinter()) {
            if (hint_line_open) {
                con.NewLine();
                hint_line_open = false;
            }
            con.Print("Load next page and push <enter> ");
            (void)con.ReadLine();
        }
        if (s + strip >= W)
            return PrintEnd::Done;
        s += strip;
    }
}

}  // namespace boxchart
