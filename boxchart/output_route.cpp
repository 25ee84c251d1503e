// Opening the output, the printer check, the output of a section and
// cancelling.
#include "boxchart/output_route.h"

#include <algorithm>
#include <array>

#include "boxchart/screen_viewer.h"
#include "console/printer_port.h"

namespace boxchart {
namespace {

constexpr std::array<int, 7> kReadyStatuses = {0, 16, 80, 88, 144, 200, 208};

int PrinterPort(const SwBox& box) {
    return box.options[options::Setting::LPT] == 2 ? 2 : 1;
}

// The routes that this version does not have yet.
void SayRouteMissing(SwBox& box) {
    console::Console& con = box.con;
    con.Locate(20, 2);
    con.Print(box.OutputMode == kOutputPrinter
                  ? "Printing is not available in this version yet"
                  : "Disk output is not available in this version yet");
    con.Locate(21, 2);
    con.Print("Press F9 on the menu to choose the SCREEN");
    con.Pause(3);
}

void CloseChannel(SwBox& box) {
    if (box.OutputChannel) {
        (void)box.OutputChannel->Close();
        box.OutputChannel.reset();
    }
}

}  // namespace

bool PrinterReady(int status) {
    return std::find(kReadyStatuses.begin(), kReadyStatuses.end(), status) != kReadyStatuses.end();
}

void CheckPrinter(SwBox& box) {
    console::Console& con = box.con;
    if (PrinterReady(console::PrinterPortStatus(box.pc, PrinterPort(box))))
        return;
    con.Locate(20, 24);
    con.Print("Be sure printer is ready - push Enter ");
    (void)con.ReadLine();
    con.Locate(20, 2);
    con.Print(std::string(78, ' '));
}

bool OpenOutput(SwBox& box, ChartState& chart) {
    if (box.OutputMode == kOutputPrinter || box.OutputMode == kOutputDiskPages ||
        box.OutputMode == kOutputDiskLines) {
        SayRouteMissing(box);
        return false;
    }
    // "D": the screen device; the chart itself goes to the viewer.
    CloseChannel(box);
    auto screen = box.pc.OpenOutputDevice("SCRN:");
    if (screen.ok())
        box.OutputChannel = std::move(screen).value();
    chart.output.line_end = "\r";
    return true;
}

SectionOutcome OutputSection(SwBox& box, ChartState& chart) {
    box.con.Clear();
    // 1.
    if (chart.output.print_route == 1 && box.OutputMode == kOutputScreen) {
        RunScreenViewer(box, chart);
        return SectionOutcome::RunEnds;
    }
    SayRouteMissing(box);
    return SectionOutcome::RunEnds;
}

void CancelRun(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    if (box.OutputMode == kOutputPrinter) {
        if (box.OutputChannel) {
            const std::string& end = chart.output.line_end;
            (void)box.OutputChannel->Write(end + "- PRINTOUT INTERRUPTED -" + end + "\f");
        }
        return;
    }
    con.Beep();
    con.NewLine();
    con.Print(" - INTERRUPTED - ");
    con.Pause(2);
}

}  // namespace boxchart
