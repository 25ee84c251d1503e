// The port sink of the page destinations.
#include "platform/printer/page_port_sink.h"

#include <utility>

#include "platform/printer/page_writer.h"
#include "platform/printer/printer_emulation.h"
#include "platform/replace_host_file.h"

namespace platform {
namespace {

// Feeds a job's bytes to a printer emulation as they arrive and turns the resulting sheets into
// output when the port closes. The constructor ties the emulation to one of two page sinks, PNG or
// PDF, and Close later collects the result from that same sink. Close does its work once, whether
// it is called directly or by the destructor. Abandon sets the same flag, so a later Close writes
// nothing and a later Write fails.
class PagePortSink final : public ByteSink {
public:
    PagePortSink(HostIo& io, PageDestination destination, PaperSize paper, DownloadedGlyphs& glyphs)
        : io_(io), destination_(std::move(destination)) {
        if (destination_.kind == PageDestination::Kind::PngFiles)
            emulation_ = std::make_unique<PrinterEmulation>(paper, glyphs, png_);
        else
            emulation_ = std::make_unique<PrinterEmulation>(paper, glyphs, pdf_);
    }
    // A destructor cannot report the result, so a caller who wants to know of a failed closing
    // calls Close first.
    ~PagePortSink() override { (void)Close(); }

    Status Write(std::string_view bytes) override {
        if (closed_)
            return Error{Fault::IoError, "printer closed"};
        return emulation_->Feed(bytes);
    }

    Status Close() override {
        if (closed_)
            return Status::Ok();
        // Set before the work starts, so a failure is reported once: a second Close returns Ok and
        // tries nothing again.
        closed_ = true;
        // The emulation is finished before its pages are counted or a sink is read, so a sheet
        // handed over at the very end still counts.
        if (Status finished = emulation_->Finish(); !finished.ok())
            return finished;
        // A job that printed nothing (a download of characters) leaves no
        // file and runs no command.
        if (emulation_->pages() == 0)
            return Status::Ok();
        if (destination_.kind == PageDestination::Kind::PngFiles)
            return WritePictures();
        auto document = pdf_.Finish();
        if (!document.ok())
            return document.error();
        if (destination_.kind == PageDestination::Kind::PdfFile)
            return ReplaceHostFile(io_, FirstFreePdfName(io_, destination_.target), document.value());
        // For the remaining kind, the target is a command and not a file name.
        return Pipe(document.value());
    }

    void Abandon() override { closed_ = true; }

private:
    Status WritePictures() {
        const auto& pictures = png_.pictures();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // Names count from 1, so pictures[0] is page 1. A failure at the third picture leaves
            // the first two written and skips the rest.
            const std::string name = PngPageName(destination_.target, static_cast<int>(i + 1));
            if (Status written = ReplaceHostFile(io_, name, pictures[i]); !written.ok())
                return written;
        }
        return Status::Ok();
    }

    Status Pipe(const std::string& document) {
        auto command = StartPrintCommand(io_, destination_.target);
        if (!command.ok())
            return command.error();
        ByteSink& sink = *command.value();
        // The result is kept and not returned at once, because the command has to be closed even
        // after a failed write.
        const Status written = sink.Write(document);
        // The command's own failure says more than the broken pipe it left.
        const Status closed = sink.Close();
        if (!closed.ok())
            return closed;
        return written;
    }

    HostIo& io_;
    PageDestination destination_;
    // Both sinks stand before emulation_, which works on one of them: members are destroyed in
    // reverse order, so the emulation goes first.
    PdfDocument pdf_;
    PngSheets png_;
    std::unique_ptr<PrinterEmulation> emulation_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<ByteSink> MakePagePortSink(HostIo& io, PageDestination destination, PaperSize paper,
                                           DownloadedGlyphs& glyphs) {
    return std::make_unique<PagePortSink>(io, std::move(destination), paper, glyphs);
}

}  // namespace platform
