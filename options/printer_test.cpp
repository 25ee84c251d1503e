// The printer test page.
#include "options/printer_test.h"

#include <string>
#include <string_view>

#include "console/printer_port.h"
#include "options/chosen_printer_port.h"
#include "options/printer_codes.h"

namespace options {
namespace {

constexpr std::string_view kBackspaceLine =
    " If this prints in 2 different places, your printer can NOT backspace.";
constexpr std::string_view kCarriageReturnLine =
    " If this line prints as 2 lines, your printer can NOT CR without LF.";
constexpr int kReportPause = 3;
// The row of a failure's message, blanked first to its last column but one
// (the last cell of the screen is never written, so nothing scrolls).
constexpr int kReportRow = 25;
constexpr std::size_t kReportWidth = 79;

// Everything goes to one channel; after the first failure nothing more is
// sent and the failure is kept.
class TestPage {
public:
    TestPage(platform::ByteSink& channel, const OptionsFile& options)
        : channel_(channel), options_(options) {}

    void Send(std::string_view bytes) {
        if (status_.ok())
            status_ = channel_.Write(bytes);
    }
    void Codes(int k) {
        if (status_.ok())
            status_ = SendPrinterCodes(channel_, options_, k);
    }
    // The pair that ends the line and four blank lines.
    void EndTestLine() { Send("\r\n\r\n\r\n\r\n\r\n"); }
    const platform::Status& status() const { return status_; }

private:
    platform::ByteSink& channel_;
    const OptionsFile& options_;
    platform::Status status_;
};

// The message goes on the bottom row, in place of the screen's legend, so
// that it stands on a line of its own and never runs into "T to test
// printer" on the row above; the legend comes back with the next prompt.
void Report(console::Console& con, int port, const platform::Error& error) {
    const std::string message =
        PrinterPortName(port) + " cannot be used: " + PrinterFaultText(error.fault);
    con.Colour(7, 0);
    con.Locate(kReportRow, 1);
    con.Print(std::string(kReportWidth, ' '));
    con.Locate(kReportRow, 2);
    con.Print(message);
    con.Beep();
    con.Pause(kReportPause);
    con.Locate(kReportRow, 2);
    con.Print(std::string(message.size(), ' '));
}

}  // namespace

platform::Status PrinterTest(console::Console& con, const OptionsFile& options,
                             std::unique_ptr<platform::ByteSink>& OutputChannel) {
    // The chosen port becomes the output channel.
    if (OutputChannel) {
        (void)OutputChannel->Close();
        OutputChannel.reset();
    }
    const int port = ChosenPrinterPort(options);
    auto opened = console::OpenPrinterPort(con, port);
    if (!opened.ok()) {
        Report(con, port, opened.error());
        return opened.error();
    }
    OutputChannel = std::move(opened.value());
    TestPage page(*OutputChannel, options);

    // The page starts in regular print.
    page.Codes(kRegularPrint);
    // Backspace: the second text lands exactly on the first one's letters.
    page.Send(kBackspaceLine);
    page.Send(std::string(kBackspaceLine.size() - 1, '\b'));
    page.Send(kBackspaceLine.substr(1));
    page.EndTestLine();
    // Carriage return without a line feed.
    page.Send(kCarriageReturnLine);
    page.Send("\r");
    page.Send(kCarriageReturnLine);
    page.EndTestLine();
    // Bold.
    page.Send(" The word ");
    page.Codes(kBoldPrintOn);
    page.Send("bold");
    page.Codes(kBoldPrintOff);
    page.Send(" should print bold.");
    page.EndTestLine();
    // Compressed.
    page.Codes(kCompressPrint);
    page.Send(" This line should be compressed.");
    page.EndTestLine();
    // Bold and compressed: compress is still on.
    page.Send(" The word ");
    page.Codes(kBoldPrintOn);
    page.Send("bold");
    page.Codes(kBoldPrintOff);
    page.Send(" will print bold and compressed if possible.");
    page.EndTestLine();
    // Back to regular print; the port stays open.
    page.Codes(kRegularPrint);

    if (!page.status().ok()) {
        // Esc while the printer was not ready: the port is given up, and
        // the user knows why.
        if (OutputChannel->Cancelled()) {
            (void)OutputChannel->Close();
            OutputChannel.reset();
        } else {
            Report(con, port, page.status().error());
        }
        return page.status();
    }
    return platform::Status::Ok();
}

}  // namespace options
