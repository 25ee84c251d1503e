// A printer port whose destination prints pages (see page_destination.h):
// the bytes of a job go into the virtual printer as they come, without ever
// waiting, and when the port is closed the job's sheets are written, as a
// PDF file, PNG files or a PDF piped into a command. A file that cannot be
// written, or a command that fails, is the error of the closing.
#pragma once

#include <memory>

#include "platform/devices.h"
#include "platform/host_io.h"
#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/page_destination.h"
#include "platform/printer/paper.h"

namespace platform {

// `glyphs` are the port's downloaded characters; they outlive the sink.
std::unique_ptr<ByteSink> MakePagePortSink(HostIo& io, PageDestination destination, PaperSize paper,
                                           DownloadedGlyphs& glyphs);

}  // namespace platform
