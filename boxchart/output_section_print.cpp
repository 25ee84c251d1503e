// The print dialogue and the routes of the printed and disk output.
#include "boxchart/output_section_print.h"

#include <string>

#include "boxchart/graphic_question.h"
#include "boxchart/output_failure.h"
#include "boxchart/print_channel.h"
#include "boxchart/print_landscape.h"
#include "boxchart/print_long_lines.h"
#include "boxchart/print_pages.h"
#include "boxchart/print_sideways.h"
#include "options/printer_codes.h"

namespace boxchart {
namespace {

constexpr int kRegularRoute = 1;
constexpr int kSidewaysRoute = 2;

bool DiskOutput(const SwBox& box) {
    return box.OutputMode == kOutputDiskPages || box.OutputMode == kOutputDiskLines;
}

bool LastSection(const ChartState& chart) {
    return chart.drawn_section + 1 >= static_cast<int>(chart.sections.size());
}

// "  Regular": the graphic question, the regular codes and the size.
PrintEnd PrintRegular(SwBox& box, ChartState& chart, PrintChannel& out) {
    console::Console& con = box.con;
    con.NewLine();
    con.Print("  Regular");
    chart.output.print_route = kRegularRoute;
    if (chart.output.graphic_answer.empty()) {
        con.NewLine();
        AskGraphicLinesForPrinter(con, chart);
    }
    con.NewLine();
    out.SendPrinterCodes(box.options, options::kRegularPrint);
    if (out.cancelled())
        return PrintEnd::Failed;
    con.Print("  (N)ormal size or (C)ompressed or (W)ide carriage compressed ");
    const std::string size = con.ReadLine();
    if (size == "C" || size == "c") {
        chart.output.strip_width = chart.settings.compressed_width;
        out.SendPrinterCodes(box.options, options::kCompressPrint);
    } else if (size == "W" || size == "w") {
        chart.output.strip_width = chart.settings.wide_width;
        con.Print("Wide carriage printer - compress print");
        out.SendPrinterCodes(box.options, options::kCompressPrint);
    } else {
        con.NewLine();
        con.Print(" Normal size");
        chart.output.strip_width = chart.settings.normal_width;
    }
    if (!out.ok())
        return PrintEnd::Failed;
    return PrintByPages(box, chart, out);
}

// "  Sideways": the regular codes, the set-up and the first section.
PrintEnd PrintFirstSideways(SwBox& box, ChartState& chart, PrintChannel& out) {
    console::Console& con = box.con;
    con.NewLine();
    con.Print("  Sideways");
    con.NewLine();
    chart.output.print_route = kSidewaysRoute;
    con.NewLine();
    out.SendPrinterCodes(box.options, options::kRegularPrint);
    if (out.cancelled())
        return PrintEnd::Failed;
    SetUpSideways(box, chart);
    return PrintSideways(box, chart, out);
}

// How the section's printing ended decides how the run goes on.
SectionOutcome AfterPrinting(SwBox& box, ChartState& chart, PrintChannel& out, PrintEnd end) {
    switch (end) {
        case PrintEnd::Cancelled:
            CancelRun(box, chart);
            return SectionOutcome::RunEnds;
        case PrintEnd::Failed:
            // Esc while the printer was not ready gave the print up: back to
            // the menu as after any cancelled print, without a failure report.
            if (!out.cancelled())
                ReportOutputFailure(box, out.status().error());
            CloseOutput(box, /*report=*/false);
            return SectionOutcome::RunEnds;
        case PrintEnd::Done:
            break;
    }
    if (!LastSection(chart))
        return SectionOutcome::NextSection;
    // After the last section.
    if (chart.output.print_route == kSidewaysRoute) {
        out.Send(kFormFeed);
        if (!out.ok()) {
            if (!out.cancelled())
                ReportOutputFailure(box, out.status().error());
            CloseOutput(box, /*report=*/false);
            return SectionOutcome::RunEnds;
        }
    }
    CloseOutput(box, /*report=*/true);
    return SectionOutcome::RunEnds;
}

}  // namespace

SectionOutcome PrintSection(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    ChartOutput& output = chart.output;
    // The graphic question for disk output, before step 1 of the first
    // section.
    if (chart.drawn_section == 0 && DiskOutput(box) && output.graphic_answer.empty())
        AskGraphicLinesForDisk(con, chart);
    if (output.strip_width <= 0)
        output.strip_width = chart.settings.normal_width;
    PrintChannel out(box.OutputChannel.get(), output.line_end);

    PrintEnd end = PrintEnd::Done;
    if (output.print_route == kRegularRoute) {
        // 1.
        con.Print("-Printing-");
        if (box.options[options::Setting::Pause] == 1 || box.OutputMode != kOutputDiskLines)
            end = PrintByPages(box, chart, out);
        else
            end = PrintLongLines(box, chart, out);
    } else if (output.print_route == kSidewaysRoute) {
        // 2.
        end = PrintSideways(box, chart, out);
    } else {
        // 3.
        con.NewLine();
        con.Print("  (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit ");
        const std::string answer = con.ReadLine();
        if (answer == "Q" || answer == "q")
            return SectionOutcome::RunEnds;
        if (answer == "S" || answer == "s") {
            end = PrintFirstSideways(box, chart, out);
        } else if (answer == "H" || answer == "h" || answer == "HP" || answer == "hp") {
            output.print_route = kRegularRoute;
            end = PrintLandscape(box, chart, out);
        } else {
            end = PrintRegular(box, chart, out);
        }
    }
    return AfterPrinting(box, chart, out, end);
}

}  // namespace boxchart
