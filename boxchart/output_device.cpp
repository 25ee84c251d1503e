// Opening, cancelling and closing the chart's output channel.
#include "boxchart/output_device.h"

#include <utility>

#include "console/file_exists.h"
#include "console/printer_port.h"
#include "database/fixed_text.h"
#include "platform/dos_files.h"

namespace boxchart {
namespace {

constexpr int kInterruptedPause = 2;

// The disk file `name`, created empty when it does not exist and opened for
// appending; "NUL" in any case is the null device.
platform::Result<std::unique_ptr<platform::ByteSink>> OpenDisk(platform::Pc& pc,
                                                               console::Console& con,
                                                               std::string_view file_name) {
    // The trimmed name is used for the device check, the existence check and the opening alike, so
    // blanks around the typed name do not matter to them.
    const std::string name(database::Trim(file_name));
    if (database::ToCapitals(database::TrimRight(file_name)) == "NUL")
        return pc.OpenOutputDevice("NUL:");
    // Only a name that is no device is looked for and created as a file. The new file is closed
    // again at once, because the channel itself is opened by name further down.
    const platform::DeviceName kind = platform::ParseDeviceName(name);
    if (kind == platform::DeviceName::None &&
        console::FileExists(pc.files(), name) != console::kFileFound) {
        auto created = pc.files().CreateText(name);
        if (!created.ok())
            return created.error();
        const platform::Status closed = created->Close();
        if (!closed.ok())
            return closed.error();
    }
    // A printer port named as the file waits for the printer as the printer
    // route does, with Esc to give up.
    switch (kind) {
        case platform::DeviceName::Lpt1:
            return console::OpenPrinterPort(con, 1);
        case platform::DeviceName::Lpt2:
            return console::OpenPrinterPort(con, 2);
        default:
            return pc.OpenOutputDevice(name);
    }
}

}  // namespace

// Until something is opened, out_ has no sink behind it and carries CR LF as its line end.
OutputDevice::OutputDevice(platform::Pc& pc, console::Console& con)
    : pc_(pc), con_(con), out_(nullptr, "\r\n") {}

// The old channel is closed before the port is opened, so that two channels are never held at
// once. The result of that closing is dropped and does not stop the new opening.
platform::Status OutputDevice::OpenPrinter(int port, std::string line_end) {
    (void)Close();
    return Open(console::OpenPrinterPort(con_, port), std::move(line_end));
}

platform::Status OutputDevice::OpenDiskFile(std::string_view file_name, std::string line_end) {
    (void)Close();
    // A picture file gets no byte channel: out_ stays without a sink and only the format and the
    // resolved path are remembered. Both are set after Resolve has succeeded, so a failure leaves
    // no picture pending.
    if (const std::optional<PictureFormat> format = PictureFormatOf(file_name)) {
        out_ = PrintChannel(nullptr, std::move(line_end));
        auto host = pc_.files().Resolve(database::Trim(file_name), true);
        if (!host.ok())
            return host.error();
        picture_path_ = std::move(host).value();
        picture_ = format;
        return {};
    }
    return Open(OpenDisk(pc_, con_, file_name), std::move(line_end));
}

void OutputDevice::OpenScreen(std::string line_end) {
    (void)Close();
    (void)Open(pc_.OpenOutputDevice("SCRN:"), std::move(line_end));
}

// The callers run Close first, so channel_ is empty here and a failed opening leaves out_ without
// a sink, though with the new line end. out_ holds a bare pointer to what channel_ owns, so the
// two must change together.
platform::Status OutputDevice::Open(platform::Result<std::unique_ptr<platform::ByteSink>> opened,
                                    std::string line_end) {
    if (opened.ok())
        channel_ = std::move(opened).value();
    out_ = PrintChannel(channel_.get(), std::move(line_end));
    if (!opened.ok())
        return opened.error();
    return {};
}

// On the printer the notice gets a line of its own and a form feed ends the page; if sending
// fails, Abandon closes up instead. Otherwise the notice goes to the screen, and only a disk
// output is closed.
platform::Status OutputDevice::Cancel() {
    if (ToPrinter()) {
        if (!channel_)
            return {};
        out_.EndLine();
        out_.Send("- PRINTOUT INTERRUPTED -");
        out_.EndLine();
        out_.Send(kFormFeed);
        return out_.ok() ? Close() : Abandon();
    }
    con_.Beep();
    con_.NewLine();
    con_.Print(" - INTERRUPTED - ");
    con_.Pause(kInterruptedPause);
    return ToDisk() ? Close() : platform::Status{};
}

// Both values are read before Close, which replaces out_ and with it the record of what went
// wrong. A wait the user gave up counts as success; otherwise the sending failure is reported, not
// the result of closing.
platform::Status OutputDevice::Abandon() {
    const bool given_up = out_.cancelled();
    const platform::Status failure = out_.status();
    (void)Close();
    return given_up ? platform::Status{} : failure;
}

// The picture request is dropped even when no channel is open. Calling this again does no harm:
// without a channel it returns success. The closing status is kept until channel_ and out_ have
// been reset, so a failed close still leaves the device ready for another opening.
platform::Status OutputDevice::Close() {
    picture_.reset();
    picture_path_.clear();
    if (!channel_)
        return {};
    const platform::Status closed = channel_->Close();
    channel_.reset();
    // The line end is carried over, while the pointer to the channel just destroyed is not.
    out_ = PrintChannel(nullptr, out_.line_end());
    return closed;
}

}  // namespace boxchart
