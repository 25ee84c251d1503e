// Reporting an output that failed.
#include "boxchart/output_failure.h"

#include "console/fault_text.h"
#include "database/fixed_text.h"
#include "options/chosen_printer_port.h"

namespace boxchart {
namespace {

// Turns a failed status into one line of text and shows it on a fixed screen row. ReportIfFailed
// lets successes pass silently; failures go to ReportOutputFailure, which gets its wording from
// OutputFailureText. That wording follows the device mode and the options as they stand at that
// moment, so the run must report before it chooses another device.
constexpr int kMessageRow = 24;
constexpr int kMessageColumn = 2;
// From column 2, 78 characters end in column 79, which leaves the last column of the 80-column row
// unused.
constexpr std::size_t kMessageWidth = 78;
constexpr std::size_t kScreenWidth = 80;
constexpr int kMessagePause = 3;

}  // namespace

std::string OutputFailureText(const SwBox& box, const platform::Error& error) {
    if (box.output.ToPrinter()) {
        const int port = options::ChosenPrinterPort(box.options);
        return options::PrinterPortName(port) +
               " cannot be used: " + options::PrinterFaultText(error.fault);
    }
    return "File " + std::string(database::Trim(box.OutputFileName)) +
           " cannot be written: " + console::FaultText(error.fault);
}

void ReportOutputFailure(SwBox& box, const platform::Error& error) {
    console::Console& con = box.con;
    std::string message = OutputFailureText(box, error);
    if (message.size() > kMessageWidth)
        message.resize(kMessageWidth);
    // The row is blanked first: it may hold the end of a printing message.
    con.Locate(kMessageRow, 1);
    con.Print(std::string(kScreenWidth, ' '));
    // Printing the blanks moved the cursor, so it has to be placed again.
    con.Locate(kMessageRow, kMessageColumn);
    con.Print(message);
    con.Beep();
    con.Pause(kMessagePause);
}

void ReportIfFailed(SwBox& box, const platform::Status& status) {
    if (!status.ok())
        ReportOutputFailure(box, status.error());
}

}  // namespace boxchart
