// The headless transcript, gathered in a buffer and written in pieces.
#include "platform/headless_transcript.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {
namespace {

// How much is gathered before it is written: a few hundred rows.
constexpr std::size_t kGathered = 32 * 1024;

}  // namespace

void HeadlessTranscript::AddRow(const Cell* row) {
    AppendCellsText(row, kCols, pending_);
    pending_.push_back('\n');
    if (pending_.size() >= kGathered) Flush();
}

void HeadlessTranscript::AddFinalScreen(const Screen& screen) {
    const int last = screen.LastTextRow();
    for (int row = 1; row <= last; ++row) AddRow(&screen.At(row, 1));
    Flush();
}

void HeadlessTranscript::Flush() {
    std::string_view text = pending_;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            break;  // the output is gone
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    pending_.clear();
}

}  // namespace platform
