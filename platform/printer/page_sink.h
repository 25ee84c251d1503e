// Where the virtual printer hands each finished sheet.
#pragma once

#include "platform/printer/printed_page.h"
#include "platform/result.h"

namespace platform {

// Receives each finished sheet, in order. A failure (a PDF that cannot be
// written, a command that stopped reading) stops the job: no later page is
// handed over and the job reports that failure.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual Status Page(PrintedPage page) = 0;
};

}  // namespace platform
