// Opening the output, the printer check, the output of a section and
// cancelling.
#include "boxchart/output_route.h"

#include <algorithm>
#include <array>

#include "boxchart/output_failure.h"
#include "boxchart/output_file_name.h"
#include "boxchart/output_section_print.h"
#include "boxchart/print_channel.h"
#include "boxchart/screen_viewer.h"
#include "console/edit_field.h"
#include "console/file_exists.h"
#include "console/printer_port.h"
#include "database/fixed_text.h"
#include "options/chosen_printer_port.h"

namespace boxchart {
namespace {

constexpr std::array<int, 7> kReadyStatuses = {0, 16, 80, 88, 144, 200, 208};

void CloseChannel(SwBox& box) {
    if (box.OutputChannel) {
        (void)box.OutputChannel->Close();
        box.OutputChannel.reset();
    }
}

bool DiskOutput(const SwBox& box) {
    return box.OutputMode == kOutputDiskPages || box.OutputMode == kOutputDiskLines;
}

// The disk file of OutputFileName, created empty when it does not exist and
// opened for appending; "NUL" in any case is the null device.
platform::Result<std::unique_ptr<platform::ByteSink>> OpenDiskFile(SwBox& box) {
    const std::string name(database::Trim(box.OutputFileName));
    if (database::ToCapitals(database::TrimRight(box.OutputFileName)) == "NUL")
        return box.pc.OpenOutputDevice("NUL:");
    if (platform::ParseDeviceName(name) == platform::DeviceName::None &&
        console::FileExists(box.pc.files(), name) != console::kFileFound) {
        auto created = box.pc.files().CreateText(name);
        if (!created.ok())
            return created.error();
        const platform::Status closed = created->Close();
        if (!closed.ok())
            return closed.error();
    }
    // A printer port named as the file waits for the printer as the printer
    // route does, with Esc to give up.
    switch (platform::ParseDeviceName(name)) {
        case platform::DeviceName::Lpt1:
            return console::OpenPrinterPort(box.con, 1);
        case platform::DeviceName::Lpt2:
            return console::OpenPrinterPort(box.con, 2);
        default:
            return box.pc.OpenOutputDevice(name);
    }
}

}  // namespace

bool PrinterReady(int status) {
    return std::find(kReadyStatuses.begin(), kReadyStatuses.end(), status) != kReadyStatuses.end();
}

void CheckPrinter(SwBox& box) {
    console::Console& con = box.con;
    if (PrinterReady(console::PrinterPortStatus(box.pc, options::ChosenPrinterPort(box.options))))
        return;
    con.Locate(20, 24);
    con.Print("Be sure printer is ready - push Enter ");
    (void)con.ReadLine();
    con.Locate(20, 2);
    con.Print(std::string(78, ' '));
}

bool OpenOutput(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    if (DiskOutput(box)) {
        con.Clear();
        con.NewLine();
        con.Print(" Output will go to file: ");
        std::string proposed = box.OutputFileName;
        proposed.resize(kOutputFileNameLength, ' ');
        box.OutputFileName = console::EditField(con, box.editor, 2, 26, proposed).text;
        CloseChannel(box);
        chart.output.line_end = box.PrinterLineEnd;
        auto opened = OpenDiskFile(box);
        if (!opened.ok()) {
            ReportOutputFailure(box, opened.error());
            return false;
        }
        box.OutputChannel = std::move(opened).value();
        return true;
    }
    if (box.OutputMode == kOutputPrinter) {
        CloseChannel(box);
        chart.output.line_end = box.PrinterLineEnd;
        auto opened = console::OpenPrinterPort(con, options::ChosenPrinterPort(box.options));
        if (!opened.ok()) {
            ReportOutputFailure(box, opened.error());
            return false;
        }
        box.OutputChannel = std::move(opened).value();
        return true;
    }
    // "D": the screen device; the chart itself goes to the viewer.
    CloseChannel(box);
    auto screen = box.pc.OpenOutputDevice("SCRN:");
    if (screen.ok())
        box.OutputChannel = std::move(screen).value();
    // One character by count: g++ 12 at -O2 warns falsely (-Wrestrict) on
    // assigning a short literal here.
    chart.output.line_end.assign(1, '\r');
    return true;
}

SectionOutcome OutputSection(SwBox& box, ChartState& chart) {
    box.con.Clear();
    if (box.OutputMode == kOutputScreen) {
        // 1. The viewer ends the run.
        RunScreenViewer(box, chart);
        return SectionOutcome::RunEnds;
    }
    return PrintSection(box, chart);
}

void CancelRun(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    if (box.OutputMode == kOutputPrinter) {
        if (box.OutputChannel) {
            PrintChannel out(box.OutputChannel.get(), chart.output.line_end);
            out.EndLine();
            out.Send("- PRINTOUT INTERRUPTED -");
            out.EndLine();
            out.Send(kFormFeed);
            if (!out.ok()) {
                // Esc while the printer was not ready: nothing more to say.
                if (!box.OutputChannel->Cancelled())
                    ReportOutputFailure(box, out.status().error());
                CloseOutput(box, /*report=*/false);
                return;
            }
        }
        CloseOutput(box, /*report=*/true);
        return;
    }
    con.Beep();
    con.NewLine();
    con.Print(" - INTERRUPTED - ");
    con.Pause(2);
    if (DiskOutput(box))
        CloseOutput(box, /*report=*/true);
}

void CloseOutput(SwBox& box, bool report) {
    if (!box.OutputChannel)
        return;
    const platform::Status closed = box.OutputChannel->Close();
    box.OutputChannel.reset();
    if (report && !closed.ok())
        ReportOutputFailure(box, closed.error());
}

}  // namespace boxchart
