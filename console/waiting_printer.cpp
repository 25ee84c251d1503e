// Waiting with the user for a printer that does not take data.
#include "console/waiting_printer.h"

#include <string>
#include <utility>

namespace console {
namespace {

constexpr int kMessageRow = 24;
constexpr int kMessageColumn = 2;

platform::Error CancelledError() {
    return platform::Error{platform::Fault::IoError,
                           "printing cancelled while the printer was not ready"};
}

platform::Error ClosedError() {
    return platform::Error{platform::Fault::IoError, "printer closed"};
}

}  // namespace

WaitingPrinter::WaitingPrinter(Console& con, std::unique_ptr<platform::ByteSink> port)
    : con_(con), port_(std::move(port)) {}

// Offers the bytes in steps of kStepMs until the port has taken them all. The message is taken
// down on each way out, so it stands only while this loop or the one in Close is running.
platform::Status WaitingPrinter::Write(std::string_view bytes) {
    if (cancelled_)
        return CancelledError();
    if (!port_)
        return ClosedError();
    long stalled_ms = 0;
    while (!bytes.empty()) {
        auto taken = port_->WriteSome(bytes, kStepMs);
        if (!taken.ok()) {
            HideMessage();
            return taken.error();
        }
        // A port may take only part of an offer: with 200 of 500 bytes taken, the next offer
        // starts at the 201st. Progress also restarts the count, so a slow printer that takes
        // something every second does not bring the message up.
        if (taken.value() > 0) {
            bytes.remove_prefix(taken.value());
            stalled_ms = 0;
            HideMessage();
            continue;
        }
        if (!KeepWaiting(stalled_ms)) {
            cancelled_ = true;
            HideMessage();
            return CancelledError();
        }
    }
    return platform::Status::Ok();
}

platform::Status WaitingPrinter::Close() {
    if (!port_)
        return platform::Status::Ok();
    // After a cancel nothing is waited for, since the destination may still be stuck.
    if (cancelled_) {
        Abandon();
        return platform::Status::Ok();
    }
    long stalled_ms = 0;
    for (;;) {
        auto finished = port_->FinishWithin(kStepMs);
        // A failure ends the wait just as finishing does; the port goes either way, so a second
        // Close finds none and returns Ok.
        if (!finished.ok() || finished.value()) {
            HideMessage();
            port_.reset();
            if (!finished.ok())
                return finished.error();
            return platform::Status::Ok();
        }
        if (!KeepWaiting(stalled_ms)) {
            cancelled_ = true;
            HideMessage();
            Abandon();
            return platform::Status::Ok();
        }
    }
}

platform::Result<std::size_t> WaitingPrinter::WriteSome(std::string_view bytes, int wait_ms) {
    if (cancelled_)
        return CancelledError();
    if (!port_)
        return ClosedError();
    // One plain offer without message or key reading: the caller does the waiting itself.
    return port_->WriteSome(bytes, wait_ms);
}

platform::Result<bool> WaitingPrinter::FinishWithin(int wait_ms) {
    if (!port_)
        return true;
    auto finished = port_->FinishWithin(wait_ms);
    if (!finished.ok() || finished.value())
        port_.reset();
    return finished;
}

void WaitingPrinter::Abandon() {
    if (!port_)
        return;
    port_->Abandon();
    port_.reset();
}

// Counts steps, not clock time: at 100 ms a step the message comes up on the 15th in a row without
// progress. Until then typed keys stay unread, left for the program; afterwards they are read up
// to the first Esc, and those typed behind it stay waiting.
bool WaitingPrinter::KeepWaiting(long& stalled_ms) {
    stalled_ms += kStepMs;
    if (!message_shown_ && stalled_ms >= kMessageAfterMs)
        ShowMessage();
    if (!message_shown_)
        return true;
    while (con_.KeyWaiting()) {
        if (con_.ReadKey().IsChar(platform::kEsc))
            return false;
    }
    return true;
}

// The message replaces the whole row; the row's cells are kept and the
// cursor is not moved, so that the screen can go on where it was.
void WaitingPrinter::ShowMessage() {
    platform::Screen& screen = con_.screen();
    for (int col = 1; col <= platform::kCols; ++col)
        saved_row_[static_cast<std::size_t>(col - 1)] = screen.At(kMessageRow, col);
    const std::uint8_t attr = screen.attribute();
    screen.PutText(kMessageRow, 1, std::string(platform::kCols, ' '), attr);
    screen.PutText(kMessageRow, kMessageColumn, kPrinterNotReadyText, attr);
    message_shown_ = true;
    con_.Beep();
    con_.pc().Changed();
    con_.pc().Present();
}

void WaitingPrinter::HideMessage() {
    // Progress calls this whether or not a message is up; without one, saved_row_ holds outdated
    // or never filled cells that must not reach the screen.
    if (!message_shown_)
        return;
    platform::Screen& screen = con_.screen();
    for (int col = 1; col <= platform::kCols; ++col) {
        const platform::Cell cell = saved_row_[static_cast<std::size_t>(col - 1)];
        screen.Put(kMessageRow, col, cell.ch, cell.attr);
    }
    message_shown_ = false;
    con_.pc().Changed();
    con_.pc().Present();
}

}  // namespace console
