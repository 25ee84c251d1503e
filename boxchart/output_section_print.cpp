// The print dialogue and the routes of the printed and disk output.
#include "boxchart/output_section_print.h"

#include <string>

#include "boxchart/graphic_question.h"
#include "boxchart/print_channel.h"
#include "boxchart/print_landscape.h"
#include "boxchart/print_long_lines.h"
#include "boxchart/print_pages.h"
#include "boxchart/print_sideways.h"
#include "options/printer_codes.h"

namespace boxchart {
namespace {

// "  Regular": the graphic question, the regular codes and the size.
PrintEnd PrintRegular(SwBox& box, ChartState& chart, OutputDevice& device) {
    console::Console& con = box.con;
    PrintChannel& out = device.out();
    con.NewLine();
    con.Print("  Regular");
    // Stored before the questions, so that the next section goes straight to printing in
    // PrintByRoute.
    chart.output.print_route = PrintRoute::Regular;
    // Disk output has its answer from PrintSection by now, so this question is left for the
    // printer.
    if (chart.output.graphic_answer.empty()) {
        con.NewLine();
        AskGraphicLinesForPrinter(con, chart);
    }
    con.NewLine();
    // The regular codes go out before the size is known; the compress codes, if chosen, follow
    // them.
    out.SendPrinterCodes(box.options, options::kRegularPrint);
    // Only a cancelled channel ends the dialogue here; ok() is not consulted until the size has
    // been answered.
    if (out.cancelled())
        return PrintEnd::Failed;
    con.Print("  (N)ormal size or (C)ompressed or (W)ide carriage compressed ");
    const std::string size = con.ReadLine();
    if (size == "C" || size == "c") {
        // The width stays in chart.output, and PrintSection replaces it only when it is zero or
        // less, so the next section is cut into the same strips.
        chart.output.strip_width = chart.settings.compressed_width;
        out.SendPrinterCodes(box.options, options::kCompressPrint);
    } else if (size == "W" || size == "w") {
        chart.output.strip_width = chart.settings.wide_width;
        con.Print("Wide carriage printer - compress print");
        out.SendPrinterCodes(box.options, options::kCompressPrint);
    } else {
        // Any other answer, a bare Enter included, means normal size. No codes are needed, since
        // the regular ones have been sent.
        con.NewLine();
        con.Print(" Normal size");
        chart.output.strip_width = chart.settings.normal_width;
    }
    if (!out.ok())
        return PrintEnd::Failed;
    return PrintByPages(box, chart, device);
}

// "  Sideways": the regular codes, the set-up and the first section.
PrintEnd PrintFirstSideways(SwBox& box, ChartState& chart, OutputDevice& device) {
    console::Console& con = box.con;
    con.NewLine();
    con.Print("  Sideways");
    con.NewLine();
    chart.output.print_route = PrintRoute::Sideways;
    con.NewLine();
    device.out().SendPrinterCodes(box.options, options::kRegularPrint);
    if (device.out().cancelled())
        return PrintEnd::Failed;
    // The set-up belongs to the first section alone; for later ones PrintByRoute calls
    // PrintSideways directly.
    SetUpSideways(box, chart);
    return PrintSideways(box, chart, device.out());
}

// The section by the route chosen for the first one, or the print prompt.
PrintEnd PrintByRoute(SwBox& box, ChartState& chart, OutputDevice& device) {
    console::Console& con = box.con;
    ChartOutput& output = chart.output;
    switch (output.print_route) {
        case PrintRoute::Regular:
            con.Print("-Printing-");
            // Long lines need both a DiskLines device and a Pause option other than 1. With Pause
            // at 1 the same device is printed by pages.
            if (box.options[options::Setting::Pause] == 1 || !device.LongLines())
                return PrintByPages(box, chart, device);
            return PrintLongLines(box, chart, device.out());
        case PrintRoute::Sideways:
            return PrintSideways(box, chart, device.out());
        case PrintRoute::NotChosen:
            break;
    }
    con.NewLine();
    con.Print("  (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit ");
    const std::string answer = con.ReadLine();
    // Quitting leaves the route at NotChosen.
    if (answer == "Q" || answer == "q")
        return PrintEnd::Quit;
    if (answer == "S" || answer == "s")
        return PrintFirstSideways(box, chart, device);
    if (answer == "H" || answer == "h" || answer == "HP" || answer == "hp") {
        // Landscape is remembered as Regular, so a second section is not asked about and goes
        // through the Regular case above. It also keeps landscape clear of the form feed that ends
        // a sideways chart.
        output.print_route = PrintRoute::Regular;
        return PrintLandscape(box, chart, device);
    }
    // Every answer not matched above, an empty one included, means regular print.
    return PrintRegular(box, chart, device);
}

}  // namespace

PrintEnd PrintSection(SwBox& box, ChartState& chart, OutputDevice& device) {
    ChartOutput& output = chart.output;
    // The graphic question for disk output comes before anything else of
    // the first section.
    if (chart.drawn_section == 0 && device.ToDisk() && output.graphic_answer.empty())
        AskGraphicLinesForDisk(box.con, chart);
    // Zero or less means no width has been chosen yet. The default is set before the route runs
    // because the dialogue may then replace it.
    if (output.strip_width <= 0)
        output.strip_width = chart.settings.normal_width;
    // The route is examined only after this call, since the dialogue inside it may just have
    // chosen Sideways. A chart that is sideways and complete in one section thus still gets its
    // form feed, while a failed or quit print gets none.
    const PrintEnd end = PrintByRoute(box, chart, device);
    // A sideways chart ends with a form feed after its last section.
    if (end == PrintEnd::Done && chart.LastSectionDrawn() &&
        output.print_route == PrintRoute::Sideways) {
        device.out().Send(kFormFeed);
        if (!device.out().ok())
            return PrintEnd::Failed;
    }
    return end;
}

}  // namespace boxchart
