// sw_paper_picture: the pictures of a job's paper for the user guide, drawn
// by the programs' own virtual printer from the bytes a program sent to a
// printer port.
//
//   sw_paper_picture PRINTER_FILE PICTURE [TURNED_PICTURE]
//
//   PRINTER_FILE     the bytes of one job (as --printer of sw_screendump
//                    writes them)
//   PICTURE          receives the paper as it comes out of the printer: the
//                    job's Letter sheets one below the other, at 144 dots
//                    per inch, trimmed to the ink and a quarter inch
//   TURNED_PICTURE   receives the same paper turned a quarter turn to the
//                    left, so that a chart printed sideways reads as on the
//                    screen, trimmed likewise
//
// Prints the number of sheets and dots. Status 1 when the file cannot be
// read, nothing was printed, or a picture cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/paper.h"
#include "platform/printer/paper_picture.h"
#include "platform/printer/printer_emulation.h"

namespace {

class Sheets final : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage page) override {
        sheets.push_back(std::move(page));
        return platform::Status::Ok();
    }
    std::vector<platform::PrintedPage> sheets;
};

bool WritePicture(const std::vector<platform::PrintedPage>& sheets, bool turned,
                  const std::string& path) {
    auto png = platform::PaperPicture(sheets, platform::PaperPictureStyle{144, turned, true, 18});
    if (!png.ok()) {
        std::cerr << "sw_paper_picture: " << png.error().detail << "\n";
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out << png.value();
    out.close();
    if (!out) {
        std::cerr << "sw_paper_picture: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: sw_paper_picture PRINTER_FILE PICTURE [TURNED_PICTURE]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "sw_paper_picture: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::DownloadedGlyphs glyphs;
    Sheets paper;
    platform::PrinterEmulation printer(platform::kLetter, glyphs, paper);
    if (!printer.Feed(bytes).ok() || !printer.Finish().ok()) {
        std::cerr << "sw_paper_picture: the job could not be printed\n";
        return 1;
    }
    std::size_t dots = 0;
    for (const platform::PrintedPage& sheet : paper.sheets)
        for (const platform::PrintedDots& column : sheet.dots)
            dots += static_cast<std::size_t>(__builtin_popcount(column.dots));
    if (dots == 0 && (paper.sheets.empty() || paper.sheets[0].texts.empty())) {
        std::cerr << "sw_paper_picture: nothing was printed (" << bytes.size() << " bytes)\n";
        return 1;
    }
    if (!WritePicture(paper.sheets, false, argv[2]))
        return 1;
    if (argc == 4 && !WritePicture(paper.sheets, true, argv[3]))
        return 1;
    std::cout << paper.sheets.size() << " sheets, " << dots << " dots\n";
    return 0;
}
