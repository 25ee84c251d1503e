// The printer check and opening the output at each attempt.
#include "boxchart/output_route.h"

#include <algorithm>
#include <array>

#include "boxchart/output_failure.h"
#include "boxchart/output_file_name.h"
#include "console/edit_field.h"
#include "console/printer_port.h"
#include "options/chosen_printer_port.h"

namespace boxchart {
namespace {

constexpr std::array<int, 7> kReadyStatuses = {0, 16, 80, 88, 144, 200, 208};

// The disk file's name, edited from the one proposed last.
void AskForFileName(SwBox& box) {
    console::Console& con = box.con;
    con.Clear();
    con.NewLine();
    con.Print(" Output will go to file: ");
    std::string proposed = box.OutputFileName;
    proposed.resize(kOutputFileNameLength, ' ');
    box.OutputFileName = console::EditField(con, box.editor, 2, 26, proposed).text;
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
    OutputDevice& device = box.output;
    if (device.ToScreen()) {
        // One character by count: g++ 12 at -O2 warns falsely (-Wrestrict) on
        // assigning a short literal here.
        chart.output.line_end.assign(1, '\r');
        device.OpenScreen(chart.output.line_end);
        return true;
    }
    if (device.ToDisk())
        AskForFileName(box);
    chart.output.line_end = box.PrinterLineEnd;
    const platform::Status opened =
        device.ToDisk()
            ? device.OpenDiskFile(box.OutputFileName, chart.output.line_end)
            : device.OpenPrinter(options::ChosenPrinterPort(box.options), chart.output.line_end);
    if (!opened.ok()) {
        ReportOutputFailure(box, opened.error());
        return false;
    }
    return true;
}

}  // namespace boxchart
