// The Epson FX character download.
#include "options/epson_download.h"

#include <string>

#include "console/printer_port.h"
#include "options/chosen_printer_port.h"
#include "options/epson_character_set.h"

namespace options {
namespace {

constexpr int kStandardPrinterPort = 1;

// The standard printer device: the first printer port, whatever option LPT
// says.
// `cancelled` is set when the user gave the download up with Esc while the
// printer was not ready.
platform::Status SendCharacterSet(console::Console& con, bool& cancelled) {
    auto printer = console::OpenPrinterPort(con, kStandardPrinterPort);
    if (!printer.ok())
        return printer.error();
    platform::Status sent = printer.value()->Write(EpsonCharacterSetBytes());
    platform::Status closed = printer.value()->Close();
    cancelled = printer.value()->Cancelled();
    return sent.ok() ? closed : sent;
}

}  // namespace

void EpsonDownloadDialogue(console::Console& con) {
    // What the download is for, then the question.
    con.Clear();
    con.PrintLine();
    con.PrintLine(" Some Epson printers, such as the FX, can not print the IBM extended graphic");
    con.PrintLine(" character set.  This routine can program the FX so that the box lines will ");
    con.PrintLine(" print properly.  (This is not needed for sideways, only for regular)");
    con.PrintLine();
    con.Print(" Do you want to program the Epson printer now?  Y or N  ");
    const std::string answer = con.ReadLine();
    // Only Y itself: "yes" or an empty line skip the download.
    if (answer == "Y" || answer == "y") {
        bool cancelled = false;
        const platform::Status sent = SendCharacterSet(con, cancelled);
        con.PrintLine();
        if (cancelled) {
            // Given up with Esc: the menu comes back at once.
        } else if (sent.ok()) {
            con.Print("OK");
            con.Pause(1);
        } else {
            con.Print(PrinterPortName(kStandardPrinterPort) +
                      " cannot be used: " + PrinterFaultText(sent.fault()));
            con.Beep();
            con.Pause(3);
        }
    }
    // The menu is drawn again by the caller.
}

}  // namespace options
