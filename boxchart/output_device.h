// The output device of a chart run: the device the menu chose, the channel
// it opened and the writer on that channel, in one place.
//
//   Printer     the printer port (LPT1 or LPT2), which waits with the user
//               when the printer takes nothing
//   Screen      the screen device; the chart itself goes to the viewer
//   DiskPages,  a disk file, created empty when missing and added to; "NUL"
//   DiskLines   is the null device, and a printer port named as the file
//               waits as the printer does. A name ending in .PDF, .SVG or
//               .PNG is a picture of the chart instead: nothing is opened,
//               and the file is replaced whole once the chart is drawn
//
// The run chooses the device once, opens it at every attempt of the person
// prompt and cancels or closes it when the chart ends. What is still open
// after the run is closed by the menu. Failures are handed back as values
// for the caller to report.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "boxchart/chart_picture.h"
#include "boxchart/output_mode.h"
#include "boxchart/print_channel.h"
#include "console/console.h"
#include "platform/devices.h"
#include "platform/pc.h"
#include "platform/result.h"

namespace boxchart {

class OutputDevice {
public:
    OutputDevice(platform::Pc& pc, console::Console& con);
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    // At the start of a chart run.
    void Choose(OutputMode mode) { mode_ = mode; }
    OutputMode mode() const { return mode_; }
    bool ToPrinter() const { return mode_ == OutputMode::Printer; }
    bool ToScreen() const { return mode_ == OutputMode::Screen; }
    bool ToDisk() const { return mode_ == OutputMode::DiskPages || mode_ == OutputMode::DiskLines; }
    bool LongLines() const { return mode_ == OutputMode::DiskLines; }
    // The disk file named is a picture (set by OpenDiskFile until Close).
    bool ToPicture() const { return picture_.has_value(); }
    PictureFormat picture_format() const { return picture_.value_or(PictureFormat::Pdf); }
    const std::string& picture_path() const { return picture_path_; }

    // Each closes what is open first, without a report. Every line written
    // ends with `line_end`. A picture's name is only found on the host:
    // its file is not touched until the picture is written.
    platform::Status OpenPrinter(int port, std::string line_end);
    platform::Status OpenDiskFile(std::string_view file_name, std::string line_end);
    // The screen device cannot fail to the user: without it nothing is open.
    void OpenScreen(std::string line_end);

    bool is_open() const { return channel_ != nullptr; }
    // Where the chart is written; every write fails while nothing is open.
    PrintChannel& out() { return out_; }

    // Esc while loading or printing. The printer gets the line end,
    // "- PRINTOUT INTERRUPTED -", the line end and a form feed; otherwise
    // " - INTERRUPTED - " stands on the screen with a beep for 2 seconds. A
    // printer or disk file is then closed. The result is the failure to
    // report, if any.
    platform::Status Cancel();
    // The printing failed: closes the channel and hands back the failure,
    // unless Esc while the printer was not ready gave the print up.
    platform::Status Abandon();
    // Closes the channel; a failure that only the close brings to light
    // (the rest of a disk file, a print command that ended badly).
    platform::Status Close();

private:
    platform::Status Open(platform::Result<std::unique_ptr<platform::ByteSink>> opened,
                          std::string line_end);

    platform::Pc& pc_;
    console::Console& con_;
    OutputMode mode_ = OutputMode::Printer;
    std::unique_ptr<platform::ByteSink> channel_;
    PrintChannel out_;
    std::optional<PictureFormat> picture_;
    std::string picture_path_;  // the host path of the picture's file
};

}  // namespace boxchart
