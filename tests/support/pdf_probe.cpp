// Running the poppler tools on PDFs, and reading PNGs back into pixels.
#include "support/pdf_probe.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

// The exit status is dropped, so a command that fails shows only in what it printed, often
// nothing. A pipe that cannot be opened gives an empty string too.
std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    (void)::pclose(pipe);
    return out;
}

PdfProbe ProbePdfFile(const std::string& path) {
    PdfProbe probe;
    const std::string quoted = "'" + path + "'";
    // Given a page range, pdfinfo prints a size line for each page rather than one for the
    // document; the high upper bound takes in the last page.
    const std::string info = CommandOutput("pdfinfo -f 1 -l 100000 " + quoted + " 2>/dev/null");
    std::istringstream lines(info);
    std::string line;
    int pages = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            probe.opened = true;
            pages = std::atoi(line.c_str() + 6);
        }
        int number = 0;
        double w = 0;
        double h = 0;
        // A blank in the format matches any run of blanks, so "Page    1 size: 595 x 842 pts"
        // yields 1, 595 and 842. The "Pages:" line stops at the "s" and yields nothing.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &w, &h) == 3)
            probe.sizes.emplace_back(w, h);
    }
    // One pdftotext run per page keeps the texts apart. When pdfinfo gave no page count, `pages`
    // is still 0 and nothing is run here.
    for (int page = 1; page <= pages; ++page) {
        probe.page_texts.push_back(CommandOutput("pdftotext -layout -f " + std::to_string(page) +
                                                 " -l " + std::to_string(page) + " " + quoted +
                                                 " - 2>/dev/null"));
    }
    probe.fonts = CommandOutput("pdffonts " + quoted + " 2>/dev/null");
    return probe;
}

// The scratch directory lives until the probe has been filled; the result holds only copies of the
// tools' output, so it outlasts the file.
PdfProbe ProbePdf(const std::string& bytes) {
    TempDir dir;
    dir.Write("probe.pdf", bytes);
    return ProbePdfFile(dir / "probe.pdf");
}

std::vector<std::string> TextLines(const std::string& page_text) {
    std::vector<std::string> out;
    std::istringstream in(page_text);
    std::string line;
    while (std::getline(in, line, '\n')) {
        // pdftotext ends each page with a form feed.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f'))
            line.pop_back();
        if (!line.empty() && line.front() == '\f')
            line.erase(0, 1);
        out.push_back(line);
    }
    // Only the outer empty lines go: "", "a", "", "b", "" becomes "a", "", "b". If all are empty,
    // this loop leaves nothing and the erase below does nothing.
    while (!out.empty() && out.back().empty())
        out.pop_back();
    std::size_t first = 0;
    while (first < out.size() && out[first].empty())
        ++first;
    out.erase(out.begin(), out.begin() + static_cast<long>(first));
    return out;
}

namespace {
// The read position cairo's callback carries from call to call; the PNG string is borrowed and
// must outlive the decoding.
struct PngBytes {
    const std::string* bytes;
    std::size_t at = 0;
};
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngBytes*>(closure);
    // Cairo expects exactly `length` bytes, so a truncated PNG is reported as an error instead of
    // being filled in part.
    if (source->at + length > source->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

GreyImage DecodePng(const std::string& png) {
    GreyImage image;
    PngBytes source{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &source);
    // On failure cairo returns a surface in an error state, not null, so it can be asked for its
    // status and destroyed below. The image then stays 0 by 0, and At gives 255 everywhere.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        image.grey.resize(static_cast<std::size_t>(image.width) *
                          static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t pixel = 0;
                // A pixel is a 32-bit word in the machine's own byte order, so it is read whole
                // and shifted. Rows are `stride` bytes apart, which may be more than width * 4.
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                const int r = static_cast<int>(pixel >> 16 & 0xFF);
                const int g = static_cast<int>(pixel >> 8 & 0xFF);
                const int b = static_cast<int>(pixel & 0xFF);
                image.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)] =
                    static_cast<unsigned char>((r + g + b) / 3);
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}
