// Writing a chart to the output device's channel: the printer port, a disk
// file or the null device. Everything is bytes; a "line" is its text followed
// by the line end of the run (PrinterLineEnd: CR LF, LF CR, CR or LF).
//
// The first failure of the channel (a full disk, a printer command that
// stopped reading) is kept, and nothing more is sent after it, so that a
// printing loop can stop at the next line and report it once.
#pragma once

#include <string>
#include <string_view>

#include "options/options_file.h"
#include "platform/devices.h"
#include "platform/result.h"

namespace boxchart {

inline constexpr char kFormFeed = '\f';
inline constexpr char kEscape = '\x1b';

// How a printing route, or the printing of a section, ended.
enum class PrintEnd {
    Done,
    Cancelled,  // Esc: the caller writes the interruption text
    Failed,     // the channel failed; PrintChannel::status() says how
    Quit,       // (Q)uit at the print prompt: nothing was printed
};

class PrintChannel {
public:
    // `channel` may be null: then every write fails.
    PrintChannel(platform::ByteSink* channel, std::string line_end);

    void Send(std::string_view bytes);
    void Send(char byte) { Send(std::string_view(&byte, 1)); }
    void EndLine() { Send(line_end_); }
    // SendPrinterCodes of sequence k (1 regular, 2 compress, ...).
    void SendPrinterCodes(const options::OptionsFile& options, int k);

    const std::string& line_end() const { return line_end_; }
    bool ok() const { return status_.ok(); }
    // True when the user gave the print up with Esc while the printer was
    // not ready.
    bool cancelled() const { return channel_ != nullptr && channel_->Cancelled(); }
    const platform::Status& status() const { return status_; }

private:
    platform::ByteSink* channel_;
    std::string line_end_;
    platform::Status status_;
};

}  // namespace boxchart
