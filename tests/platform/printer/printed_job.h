// Runs a byte stream through the virtual printer and keeps the sheets.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/page_sink.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_emulation.h"

namespace printer_test {

class RecordingSink : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage page) override {
        pages.push_back(std::move(page));
        return platform::Status::Ok();
    }
    std::vector<platform::PrintedPage> pages;
};

// Bytes written as numbers, for streams with NUL and other control bytes.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

inline const std::string kEsc = "\x1b";

// One job: the bytes, then its end.
inline std::vector<platform::PrintedPage> Print(std::string_view bytes,
                                                platform::PaperSize paper = platform::kLetter,
                                                platform::DownloadedGlyphs* glyphs = nullptr) {
    platform::DownloadedGlyphs own;
    RecordingSink sink;
    platform::PrinterEmulation printer(paper, glyphs ? *glyphs : own, sink);
    (void)printer.Feed(bytes);
    (void)printer.Finish();
    return std::move(sink.pages);
}

}  // namespace printer_test
