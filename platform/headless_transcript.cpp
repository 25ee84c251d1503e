// The headless transcript, gathered in a buffer and written in pieces.
#include "platform/headless_transcript.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {
namespace {

// How much is gathered before it is written: a few hundred rows.
constexpr std::size_t kGathered = 32 * 1024;
// The most a row takes: every cell's character at its longest, and the line end.
constexpr std::size_t kRowMost = kCellTextMost * kCols + 1;

}  // namespace

HeadlessTranscript::HeadlessTranscript(int fd)
    : fd_(fd), pending_(std::make_unique_for_overwrite<char[]>(kGathered + kRowMost)) {}

void HeadlessTranscript::AddRow(const Cell* row) {
    char* end = PutCellsText(row, kCols, pending_.get() + used_);
    *end++ = '\n';
    used_ = static_cast<std::size_t>(end - pending_.get());
    if (used_ >= kGathered) Flush();
}

void HeadlessTranscript::AddFinalScreen(const Screen& screen) {
    const int last = screen.LastTextRow();
    for (int row = 1; row <= last; ++row) AddRow(&screen.At(row, 1));
    Flush();
}

void HeadlessTranscript::Flush() {
    std::string_view text(pending_.get(), used_);
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            break;  // the output is gone
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    used_ = 0;
}

}  // namespace platform
