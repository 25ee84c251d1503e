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
    // 1.
    int s = 1;
    con.NewLine();
    con.Print("-printing-");
    if (device.ToPrinter()) {
        con.NewLine();
        con.Print("Push Esc to cancel printing");
    }
    for (;;) {
        // 2.
        if (WantsPlainCharacters(chart.output))
            ToPlainCharacters(chart.page);
        // 3. The strip, fewer columns at the end of the page line.
        const int count = std::min(strip, kPageWidth - s + 1);
        for (int n = 1; n <= chart.page.line_count(); ++n) {
            out.Send(chart.page.Columns(n, s, count));
            out.EndLine();
            if (!out.ok())
                return PrintEnd::Failed;
            if (EscPressed(con))
                return PrintEnd::Cancelled;
        }
        // 4.
        out.Send(kFormFeed);
        if (!out.ok())
            return PrintEnd::Failed;
        // 5.
        if (chart.loading_complete && s + strip >= W)
            return PrintEnd::Done;
        // 6.
        if (box.options[options::Setting::Pause] == 1 && device.ToPrinter()) {
            con.Print("Load next page and push <enter> ");
            (void)con.ReadLine();
        }
        // 7.
        if (s + strip >= W)
            return PrintEnd::Done;
        s += strip;
    }
}

}  // namespace boxchart
