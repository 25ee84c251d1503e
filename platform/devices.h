// The PC's printer ports and named output devices.
//
// "LPT1:" and "LPT2:" are byte streams without automatic line breaks. Each
// port is mapped by the host settings to a destination:
//   * a path: the bytes are appended to that file or device (LPT1 defaults
//     to LPT1.PRN in the start directory);
//   * "|command": the bytes are piped into the command's standard input (for
//     example a raw print job for the system spooler);
//   * "pdf:PATH", "pdf|COMMAND", "png:PATH": the bytes go into the virtual
//     printer, and each job's pages become a PDF file, a PDF piped into a
//     command, or PNG files (platform/printer/page_destination.h);
//   * nothing: the port is absent (LPT2 by default).
// The standard printer is LPT1. "NUL:" swallows everything; "SCRN:" is the
// screen, written as teletype text (see Pc::OpenOutputDevice).
//
// Tests capture what a port receives instead (`CapturePort`).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/host_settings.h"
#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/paper.h"
#include "platform/result.h"

namespace platform {

// Where output bytes go. Write and Close hand over everything and finish;
// for a printer port they stop waiting after a bound and report the port as
// not ready. A caller that keeps the user informed while a printer is not
// taking data uses the three calls below, none of which waits longer than
// it is told.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual Status Write(std::string_view bytes) = 0;
    virtual Status Close() = 0;

    // Hands over as much of `bytes` as the destination takes, waiting up to
    // `wait_ms` for it when it takes nothing at the moment. The count taken;
    // 0 means "not ready yet, try again". Sinks that never make the program
    // wait take everything.
    virtual Result<std::size_t> WriteSome(std::string_view bytes, int wait_ms);
    // Closes, waiting up to `wait_ms` for the destination to finish (a print
    // command to end). True when closed: a failure of the destination is the
    // error. False while it is still busy: call again, or Abandon.
    virtual Result<bool> FinishWithin(int wait_ms);
    // Gives up at once on whatever the destination has not finished: closes
    // it, and stops a print command that is still running.
    virtual void Abandon() { (void)Close(); }
    // True when whoever waited on the destination gave up on it (Esc while
    // the printer was not ready); every later write then fails.
    virtual bool Cancelled() const { return false; }
};

enum class DeviceName { None, Lpt1, Lpt2, Scrn, Nul };

// Which device a file name names: "LPT1:", "LPT2:", "SCRN:", "NUL:", also
// without the colon and in any case ("lpt1", "nul:"). Anything else is None.
DeviceName ParseDeviceName(std::string_view name);

class Devices {
public:
    // Status values of PrinterPortStatus.
    static constexpr int kPortAbsent = 2;
    static constexpr int kPortReady = 144;     // selected, not busy
    static constexpr int kPortNotReady = 8;    // I/O error: cannot be opened

    Devices(const HostSettings& settings, HostIo& io);

    // Port 1 or 2. A destination that is a path is opened for appending; a
    // command is started with a pipe to its standard input. Neither ever
    // waits: a FIFO that nobody reads yet opens as a port that is not ready
    // (it is opened when a reader comes), and writes to FIFOs, devices and
    // commands do not block (see ByteSink::WriteSome).
    Result<std::unique_ptr<ByteSink>> OpenPort(int port);
    Result<std::unique_ptr<ByteSink>> OpenStandardPrinter() { return OpenPort(1); }

    // 2 when the port is absent, kPortReady when its destination can be
    // opened, kPortNotReady when it cannot.
    int PortStatus(int port) const;
    bool PortPresent(int port) const;

    // Tests: the port's bytes are kept in memory instead; returns the buffer
    // that receives them (owned by this object).
    const std::string& CapturePort(int port);
    const std::string& Captured(int port) const;

private:
    struct Port {
        std::string destination;  // path, "|command", a page destination, or empty = absent
        bool capture = false;
        std::shared_ptr<std::string> captured = std::make_shared<std::string>();
        // What the virtual printer on this port was sent to keep (characters
        // downloaded into it), for the life of the process.
        std::shared_ptr<DownloadedGlyphs> glyphs = std::make_shared<DownloadedGlyphs>();
    };

    HostIo& io_;
    PaperSize paper_;
    std::array<Port, 2> ports_;
};

// Starts `command` with /bin/sh -c and a pipe to its standard input: the
// sink of a "|command" port.
Result<std::unique_ptr<ByteSink>> StartPrintCommand(HostIo& io, const std::string& command);

// A sink that swallows everything ("NUL:").
std::unique_ptr<ByteSink> MakeNullSink();
// A sink that appends to a string.
std::unique_ptr<ByteSink> MakeStringSink(std::shared_ptr<std::string> target);

}  // namespace platform
