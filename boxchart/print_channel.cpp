// Sending bytes to the chart's output channel.
#include "boxchart/print_channel.h"

#include <utility>

#include "options/printer_codes.h"

namespace boxchart {

// Keeps the first error in status_ and sends only while that is ok. A null channel starts out
// failed, which is what stops both send methods from dereferencing it.
PrintChannel::PrintChannel(platform::ByteSink* channel, std::string line_end)
    : channel_(channel), line_end_(std::move(line_end)) {
    if (channel_ == nullptr)
        status_ = platform::Error{platform::Fault::IoError, "no output channel is open"};
}

void PrintChannel::Send(std::string_view bytes) {
    if (status_.ok() && !bytes.empty())
        status_ = channel_->Write(bytes);
}

void PrintChannel::SendPrinterCodes(const options::OptionsFile& options, int k) {
    if (status_.ok())
        status_ = options::SendPrinterCodes(*channel_, options, k);
}

}  // namespace boxchart
