// Wall time of the virtual printer on the largest sideways job: a chart of
// six generations of box type 1 (57 page lines of 1950 columns, two
// sections) printed sideways in regular width, about 3 MB of bit-image
// bytes, sent to a printer port four ways:
//
//   ToFile     a plain file destination: the bytes appended to a file
//   Emulation  the bytes read by the virtual printer into sheets, which are
//              dropped (the printer's own work)
//   ToPdf      a pdf: destination: the sheets drawn into a PDF, written at
//              the closing
//   ToPng      a png: destination: one PNG picture at 150 dots per inch per
//              sheet
//
// The job's bytes are made once, before the timing, from a page image
// filled with boxes of names and the lines between them, by the sideways
// route's own column printing; each run opens the port, writes the job in
// pieces of 4 KB as a program does, and closes it. The files are removed
// between runs, out of the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/scratch_dir.h"
#include "boxchart/page_image.h"
#include "boxchart/print_sideways.h"
#include "platform/devices.h"
#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/printer_emulation.h"

namespace {

constexpr int kLines = 57;
constexpr int kColumns = 1950;
constexpr int kBoxWidth = 30;

// One section's page: every position a box of type 1 (a frame and seven
// lines of text), boxes one below the other every 10 lines, each joined to
// the next by a line.
boxchart::PageImage SectionPage(int section) {
    boxchart::PageImage page;
    page.Clear(kLines);
    const std::string across(kBoxWidth - 5, '\xC4');
    for (int position = 0; position < kColumns / kBoxWidth; ++position) {
        const int col = position * kBoxWidth + 1;
        for (int top = 1 + (position + section) % 3 * 2; top + 8 <= kLines; top += 10) {
            page.Put(top, col, "\xDA" + across + "\xBF");
            for (int n = 1; n <= 7; ++n) {
                std::string text = n == 1   ? " SMITH, John William"
                                   : n == 2 ? " b. 1901  d. 1970"
                                            : " m. 5 MAY 1925";
                text.resize(kBoxWidth - 5, ' ');
                page.Put(top + n, col, "\xB3" + text + "\xB3");
            }
            page.Put(top + 8, col, "\xC0" + across + "\xD9");
            page.Put(top + 4, col + kBoxWidth - 3, "\xC4\xC4\xC4");
        }
    }
    return page;
}

// The bytes of the route: the regular codes and the line spacing, a print
// line per page column of each section, ESC 2 and CR after each section,
// and the form feed.
const std::string& SidewaysJob() {
    static const std::string job = [] {
        std::string bytes("\x12\0\0\0\0\0\0", 7);
        bytes +=
            "\x1b"
            "3\x12";
        const boxchart::SidewaysChoices choices{true, 1, boxchart::kShortLetters};
        for (int section = 0; section < 2; ++section) {
            const boxchart::PageImage page = SectionPage(section);
            for (int c = 1; c <= kColumns; ++c) {
                if (boxchart::BlankPageColumn(page, c, kLines))
                    bytes += "\r\n";
                else
                    boxchart::AppendSidewaysColumn(bytes, page, c, choices, 18, "\r\n");
            }
            bytes +=
                "\x1b"
                "2\r";
        }
        bytes += '\f';
        return bytes;
    }();
    return job;
}

// Emptied between runs, out of the timing.
class Scratch : public bench::ScratchDir {
public:
    Scratch() : ScratchDir("bench_virtual_printer") {}
    void Empty(benchmark::State& state, std::uintmax_t& bytes) {
        state.PauseTiming();
        bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            bytes += entry.file_size();
            std::filesystem::remove(entry.path());
        }
        state.ResumeTiming();
    }
};

void PrintThrough(benchmark::State& state, const std::string& destination, Scratch& scratch) {
    platform::HostSettings settings = platform::HostSettings::Defaults(scratch.dir());
    settings.printers[0] = destination;
    settings.paper = "letter";
    platform::Devices devices(settings, platform::RealHostIo());
    const std::string& job = SidewaysJob();
    std::uintmax_t written = 0;
    for (auto _ : state) {
        auto port = devices.OpenPort(1);
        if (!port.ok()) {
            state.SkipWithError("the port does not open");
            return;
        }
        for (std::size_t at = 0; at < job.size(); at += 4096) {
            if (!port.value()->Write(std::string_view(job).substr(at, 4096)).ok()) {
                state.SkipWithError("the port does not take the job");
                return;
            }
        }
        if (!port.value()->Close().ok()) {
            state.SkipWithError("the port does not close");
            return;
        }
        scratch.Empty(state, written);
    }
    state.counters["job_bytes"] = static_cast<double>(job.size());
    state.counters["written_bytes"] = static_cast<double>(written);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.size()));
}

void ToFile(benchmark::State& state) {
    Scratch scratch;
    PrintThrough(state, scratch.dir() + "/LPT1.PRN", scratch);
}

void ToPdf(benchmark::State& state) {
    Scratch scratch;
    PrintThrough(state, "pdf:" + scratch.dir() + "/chart.pdf", scratch);
}

void ToPng(benchmark::State& state) {
    Scratch scratch;
    PrintThrough(state, "png:" + scratch.dir() + "/chart.png", scratch);
}

class DroppedSheets final : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage page) override {
        benchmark::DoNotOptimize(page.dots.data());
        ++sheets;
        return platform::Status::Ok();
    }
    int sheets = 0;
};

void Emulation(benchmark::State& state) {
    const std::string& job = SidewaysJob();
    int sheets = 0;
    for (auto _ : state) {
        platform::DownloadedGlyphs glyphs;
        DroppedSheets dropped;
        platform::PrinterEmulation printer(platform::kLetter, glyphs, dropped);
        for (std::size_t at = 0; at < job.size(); at += 4096)
            (void)printer.Feed(std::string_view(job).substr(at, 4096));
        (void)printer.Finish();
        sheets = dropped.sheets;
    }
    state.counters["sheets"] = sheets;
    state.counters["job_bytes"] = static_cast<double>(job.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.size()));
}

}  // namespace

BENCHMARK(ToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Emulation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToPng)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
