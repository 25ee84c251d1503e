// A printer port that waits with the user when the printer stops taking data.
//
// A destination that takes nothing (a FIFO that nobody reads, a print command
// that does not read its input, a full pipe) never freezes the program: the
// bytes are offered in short steps, and once nothing has been taken for a
// moment "Printer not ready - press Esc to cancel" stands on the message row
// (row 24) with a beep. Esc then gives the print up; any other key is
// dropped. As soon as the printer takes data again the message goes, the row
// shows what it held before, and the print goes on. Closing waits the same
// way for a print command to finish.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "platform/devices.h"
#include "platform/screen.h"

namespace console {

inline constexpr std::string_view kPrinterNotReadyText = "Printer not ready - press Esc to cancel";

class WaitingPrinter final : public platform::ByteSink {
public:
    // How long one offer waits, and how long nothing may be taken before
    // the message shows.
    static constexpr int kStepMs = 100;
    static constexpr long kMessageAfterMs = 1500;

    WaitingPrinter(Console& con, std::unique_ptr<platform::ByteSink> port);

    // Everything, or an error: the port's failure, or "cancelled" after Esc
    // (Cancelled() then says so, and every later write fails at once).
    platform::Status Write(std::string_view bytes) override;
    // Waits for the destination to finish; Esc stops a command that does not
    // end. Neither that nor closing after a cancel is a failure.
    platform::Status Close() override;
    platform::Result<std::size_t> WriteSome(std::string_view bytes, int wait_ms) override;
    platform::Result<bool> FinishWithin(int wait_ms) override;
    void Abandon() override;
    bool Cancelled() const override { return cancelled_; }

private:
    // One step without progress: shows the message when it is time, and
    // once it shows, reads the keys typed. False when Esc was among them.
    bool KeepWaiting(long& stalled_ms);
    void ShowMessage();
    void HideMessage();

    Console& con_;
    std::unique_ptr<platform::ByteSink> port_;
    bool cancelled_ = false;
    bool message_shown_ = false;
    std::array<platform::Cell, platform::kCols> saved_row_{};
};

}  // namespace console
