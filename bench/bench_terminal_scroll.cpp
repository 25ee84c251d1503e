// Scrolling through the terminal display into a pseudo-terminal: 5000 lines
// written at the bottom of the screen, each followed by the screen's
// "changed" call as the console makes it, then a final Present. A thread
// reads the other side of the pseudo-terminal as a terminal would.
//
// Three ways of running:
//   batched, flat out   the lines as fast as the program can make them
//   batched, paced      50 microseconds of other work per line (a record
//                       read, say), so the run spans many batch periods
//   unbatched           Present after every line: what drawing each line
//                       at once would cost, for comparison
// For each: bytes written per scrolled line, write() calls, wall time
// (median of several runs).
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/terminal_display.h"

namespace {

constexpr int kLines = 5000;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

enum class Mode { kFlatOut, kPaced, kUnbatched };

struct Outcome {
    double ms = 0;
    std::uint64_t bytes = 0;
    std::uint64_t writes = 0;
    std::uint64_t received = 0;
};

void Work(std::chrono::microseconds how_long) {
    const auto until = Clock::now() + how_long;
    while (Clock::now() < until) {
    }
}

Outcome RunOnce(Mode mode) {
    int master = -1;
    int slave = -1;
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        std::exit(1);
    }
    struct termios raw {};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);  // as the terminal back end sets it: bytes go out as written
    ::tcsetattr(slave, TCSANOW, &raw);

    std::atomic<bool> done{false};
    std::atomic<std::uint64_t> received{0};
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                received += static_cast<std::uint64_t>(n);
                continue;
            }
            if (done)
                return;  // the slave side closed: EIO
        }
    });

    Outcome outcome;
    {
        platform::terminal::TerminalDisplay display(slave, nullptr, {});
        platform::Screen screen;
        display.Present(screen);
        const std::uint64_t bytes_before = display.bytes_written();
        const std::uint64_t writes_before = display.writes();
        const auto start = Clock::now();
        for (int i = 1; i <= kLines; ++i) {
            screen.Write("Reading person " + std::to_string(i) + "  SMITH, John William  " +
                         std::to_string(1800 + i % 200));
            screen.NewLine();
            if (mode == Mode::kUnbatched) {
                display.Present(screen);
            } else {
                display.Changed(screen);
            }
            if (mode == Mode::kPaced)
                Work(std::chrono::microseconds(50));
        }
        display.Present(screen);
        outcome.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        outcome.bytes = display.bytes_written() - bytes_before;
        outcome.writes = display.writes() - writes_before;
    }
    // Let the reader take everything, then end it.
    while (true) {
        const std::uint64_t seen = received;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (received == seen)
            break;
    }
    done = true;
    ::close(slave);
    reader.join();
    ::close(master);
    outcome.received = received;
    return outcome;
}

void Report(const char* name, Mode mode) {
    std::vector<Outcome> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(RunOnce(mode));
    std::sort(runs.begin(), runs.end(),
              [](const Outcome& a, const Outcome& b) { return a.ms < b.ms; });
    const Outcome& median = runs[runs.size() / 2];
    std::printf("%-22s %8.1f bytes/line  %6llu writes  %9.2f ms  (%llu bytes)\n", name,
                static_cast<double>(median.bytes) / kLines,
                static_cast<unsigned long long>(median.writes), median.ms,
                static_cast<unsigned long long>(median.bytes));
}

}  // namespace

int main() {
    std::printf(
        "%d lines scrolled through the terminal display into a pseudo-terminal, "
        "median of %d runs\n",
        kLines, kRuns);
    Report("batched, flat out", Mode::kFlatOut);
    Report("batched, paced 50us", Mode::kPaced);
    Report("unbatched (per line)", Mode::kUnbatched);
    return 0;
}
