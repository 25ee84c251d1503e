// The two halves of the line path of an import, each alone:
//   reading   the import benchmarks' generated GEDCOM file (6000
//             individuals, 3000 families, about 2.9 MB of short CR LF
//             lines) line by line through the import's line reader, as the
//             import reads it in each of its passes;
//   screen    20,000 lines printed at the bottom of the screen, each one
//             scrolling a row off into the headless transcript, which is
//             written to /dev/null.
// For each: the wall time (best and median of several runs) and the time
// per line.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/generated_gedcom.h"
#include "gedcom/import_line_reader.h"
#include "platform/dos_files.h"
#include "platform/headless_transcript.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/screen.h"

namespace {

constexpr int kScreenLines = 20000;
constexpr int kRuns = 9;

using Clock = std::chrono::steady_clock;

struct Timing {
    double best = 0;
    double median = 0;
};

Timing Time(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

}  // namespace

int main() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_lines.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_line_path: mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const bench::GedcomCounts counts = bench::WriteGeneratedGedcom(dir + "/IN.GED");
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir), platform::RealHostIo());

    long read = 0;
    std::size_t bytes = 0;
    const Timing reading = Time([&] {
        auto reader = gedcom::GedcomLineReader::Open(files, "IN.GED");
        if (!reader) return;
        std::string line;
        read = 0;
        bytes = 0;
        while (reader->ReadLine(line)) {
            ++read;
            bytes += line.size();
        }
    });
    std::filesystem::remove_all(dir);
    if (bytes == 0 || bytes >= counts.bytes) {
        std::fprintf(stderr, "bench_line_path: the file was not read\n");
        return 1;
    }
    const long lines = read;

    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd < 0) {
        std::perror("bench_line_path: /dev/null");
        return 1;
    }
    const Timing screen = Time([&] {
        platform::HeadlessTranscript transcript(null_fd);
        platform::Screen s;
        s.SetScrollListener([&](const platform::Cell* row) { transcript.AddRow(row); });
        s.Clear();
        s.Locate(24, 1);
        for (int i = 1; i <= kScreenLines; ++i) {
            s.Write("Reading person " + std::to_string(i) + "  SMITH, John William  " +
                    std::to_string(1800 + i % 200));
            s.NewLine();
        }
        transcript.AddFinalScreen(s);
    });
    ::close(null_fd);

    std::printf(
        "reading %ld GEDCOM lines (%zu bytes of text), over %d runs:\n"
        "  best %.2f ms, median %.2f ms: %.1f ns a line\n"
        "%d lines scrolled through the screen into the headless transcript (/dev/null):\n"
        "  best %.2f ms, median %.2f ms: %.1f ns a line\n",
        lines, bytes, kRuns, reading.best, reading.median, reading.median * 1e6 / static_cast<double>(lines),
        kScreenLines, screen.best, screen.median, screen.median * 1e6 / kScreenLines);
    return 0;
}
