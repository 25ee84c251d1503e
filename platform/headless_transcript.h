// What a headless run writes to standard output: each row that scrolls off
// the top of the screen, and at the end the final screen down to its last
// row with text; every row as UTF-8 with its trailing blanks removed and a
// line end after it.
//
// The rows are gathered and written in large pieces rather than one write
// each. What is gathered must be out before anything else writes to the
// same output or to standard error, and before the program waits for input
// (a reader may be waiting for the lines to decide what to type): Flush
// writes it, and so does the transcript going away.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/screen.h"

namespace platform {

class HeadlessTranscript {
public:
    // Writes to the open descriptor `fd`, which the transcript does not own.
    explicit HeadlessTranscript(int fd);
    HeadlessTranscript(const HeadlessTranscript&) = delete;
    HeadlessTranscript& operator=(const HeadlessTranscript&) = delete;
    ~HeadlessTranscript() { Flush(); }

    // A row of kCols cells, as it scrolls off.
    void AddRow(const Cell* row);
    // The screen's rows down to the last with text, then a flush.
    void AddFinalScreen(const Screen& screen);
    // Writes what is gathered. An output that is gone takes nothing more
    // (there is nowhere left to tell).
    void Flush();

private:
    int fd_;
    // Rows are written straight into the buffer, which has room for the
    // longest row past what is gathered before a write.
    std::unique_ptr<char[]> pending_;
    std::size_t used_ = 0;
};

}  // namespace platform
