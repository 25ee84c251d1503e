// The virtual printer on arbitrary bytes.
//
// The input: one control byte, then one or two jobs (parts of the input,
// see input_parts.h) printed one after the other on the same port, so the
// second job sees what the first downloaded. The control byte's low two
// bits choose the paper (Letter, A4, Legal), the next four how many bytes
// each write hands over (1 to 16).
// Invariants:
//   - nothing crashes, and every job ends;
//   - at most kMaxPagesPerJob sheets a job, each within the per-sheet caps
//     of text runs, characters and dot columns, and the printer's count of
//     sheets is what the sink received;
//   - every sheet is as wide as one of the papers (either way up) or the
//     wide carriage, with a positive height no longer than 22 inches, and
//     everything on it is at finite places that start on the sheet's width;
//   - where the writes split a job does not matter: fed in one piece it
//     prints the same sheets.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/input_parts.h"
#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/emulation_limits.h"
#include "platform/printer/page_sink.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_emulation.h"

namespace {

using platform::PrintedPage;

class KeepingSink : public platform::PageSink {
public:
    platform::Status Page(PrintedPage page) override {
        pages.push_back(std::move(page));
        return platform::Status::Ok();
    }
    std::vector<PrintedPage> pages;
};

bool Finite(double v) {
    return std::isfinite(v);
}

void CheckPage(const PrintedPage& page, platform::PaperSize paper) {
    // A PCL job may choose any of the three papers.
    bool known_width = page.width == platform::kWideCarriage.width || page.width == paper.width;
    for (const platform::PaperSize& other : {platform::kLetter, platform::kA4, platform::kLegal})
        known_width = known_width || page.width == other.width || page.width == other.height;
    fuzz::Check(known_width, "a sheet neither a paper's width nor the wide carriage's");
    fuzz::Check(Finite(page.height) && page.height > 0 && page.height <= 22 * 72.0 + 1e-6,
                "a sheet's height out of range");
    fuzz::Check(page.texts.size() <= platform::kMaxTextRunsPerPage, "too many text runs");
    fuzz::Check(page.dots.size() <= platform::kMaxDotColumnsPerPage, "too many dot columns");
    std::size_t characters = 0;
    for (const auto& run : page.texts) {
        characters += run.text.size();
        fuzz::Check(!run.text.empty(), "an empty text run");
        fuzz::Check(Finite(run.x) && Finite(run.y) && Finite(run.cell_width) &&
                        Finite(run.cell_height) && Finite(run.font_size),
                    "a text run at no finite place");
        fuzz::Check(run.x >= 0 && run.x < page.width && run.cell_width > 0,
                    "a text run off the sheet's width");
        fuzz::Check(run.x + static_cast<double>(run.text.size()) * run.cell_width <=
                        page.width + 1e-6,
                    "a text run past the sheet's right edge");
    }
    fuzz::Check(characters <= platform::kMaxCharactersPerPage, "too many characters");
    for (const auto& dots : page.dots) {
        fuzz::Check(dots.dots != 0, "a dot column without dots");
        fuzz::Check(Finite(dots.x) && Finite(dots.y), "dots at no finite place");
        fuzz::Check(dots.x > 0 && dots.x < page.width, "dots off the sheet's width");
    }
}

std::string Describe(const std::vector<PrintedPage>& pages) {
    std::string text;
    for (const auto& page : pages) {
        text += "page " + std::to_string(page.width) + " " + std::to_string(page.height) + "\n";
        for (const auto& run : page.texts)
            text += std::to_string(run.x) + " " + std::to_string(run.y) + " " +
                    std::to_string(run.cell_width) + " " + std::to_string(run.cell_height) +
                    (run.bold ? " bold " : " ") + fuzz::Escaped(run.text) + "\n";
        for (const auto& dots : page.dots)
            text += std::to_string(dots.x) + " " + std::to_string(dots.y) + " " +
                    std::to_string(dots.dots) + "\n";
    }
    return text;
}

// One job fed `stride` bytes at a time.
std::vector<PrintedPage> PrintJob(std::string_view job, platform::PaperSize paper,
                                  platform::DownloadedGlyphs& port, std::size_t stride) {
    KeepingSink sink;
    platform::PrinterEmulation printer(paper, port, sink);
    for (std::size_t at = 0; at < job.size(); at += stride)
        fuzz::Check(printer.Feed(job.substr(at, stride)).ok(), "a write failed");
    fuzz::Check(printer.Finish().ok(), "the end of the job failed");
    fuzz::Check(printer.pages() <= platform::kMaxPagesPerJob, "too many sheets");
    fuzz::Check(static_cast<std::size_t>(printer.pages()) == sink.pages.size(),
                "the count of sheets is not what the sink received");
    return std::move(sink.pages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    if (input.empty())
        return 0;
    const auto control = static_cast<unsigned char>(input[0]);
    const platform::PaperSize papers[] = {platform::kLetter, platform::kA4, platform::kLegal,
                                          platform::kLetter};
    const platform::PaperSize paper = papers[control & 3];
    const std::size_t stride = ((control >> 2) & 15) + 1;
    const auto jobs = fuzz::SplitInput(input.substr(1), 2);

    platform::DownloadedGlyphs in_pieces;
    platform::DownloadedGlyphs in_one;
    for (const auto& job : jobs) {
        if (!job)
            continue;
        const auto pieces = PrintJob(*job, paper, in_pieces, stride);
        for (const auto& page : pieces)
            CheckPage(page, paper);
        const auto whole = PrintJob(*job, paper, in_one, job->size() + 1);
        const std::string a = Describe(pieces);
        const std::string b = Describe(whole);
        if (a != b)
            fuzz::Fail("the sheets depend on where the writes split the job",
                       "in pieces:\n" + a + "in one piece:\n" + b);
        fuzz::Check(in_pieces.defined() == in_one.defined() &&
                        in_pieces.selected() == in_one.selected(),
                    "the downloaded characters depend on where the writes split the job");
    }
    return 0;
}
