// Printed sheets as files: one PDF document of any number of sheets, each
// page the size of its sheet, or one PNG picture of a sheet. The bytes are
// made in memory; writing them to a file or a command is the caller's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer/page_sink.h"
#include "platform/printer/printed_page.h"
#include "platform/result.h"

namespace platform {

// A PDF document drawn page by page as the sheets come.
class PdfDocument final : public PageSink {
public:
    PdfDocument();
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Draws the sheet as the document's next page.
    Status Page(PrintedPage page) override;
    int pages() const;
    // Ends the document and gives its bytes; no page can follow.
    Result<std::string> Finish();

private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

// The resolution of the PNG pictures of sheets, in dots per inch.
inline constexpr double kPngDotsPerInch = 150.0;

// One sheet as a PNG picture at `dots_per_inch`, white paper and black ink.
Result<std::string> SheetPng(const PrintedPage& page, double dots_per_inch = kPngDotsPerInch);

// Each sheet as it comes drawn as a PNG picture at kPngDotsPerInch.
class PngSheets final : public PageSink {
public:
    Status Page(PrintedPage page) override;
    const std::vector<std::string>& pictures() const { return pictures_; }

private:
    std::vector<std::string> pictures_;
};

}  // namespace platform
