// PDF documents and PNG pictures of printed sheets, drawn with cairo into
// memory.
#include "platform/printer/page_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <utility>

#include "platform/printer/page_painter.h"

namespace platform {
namespace {

// Renders sheets with cairo into strings in memory, as one growing PDF or as a separate PNG for
// each sheet. cairo hands encoded bytes to the callback here, whose closure is the string to
// extend. The PDF keeps one surface open across its pages and has complete bytes only after
// Finish, while a PNG makes and drops its own surface. cairo remembers the first error of a
// context or surface, so the status is read once after a run of calls.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

Error CairoError(cairo_status_t status, const char* what) {
    return Error{Fault::IoError, std::string(what) + ": " + cairo_status_to_string(status)};
}

}  // namespace

struct PdfDocument::Surface {
    // cairo holds this string's address, so it must not move while the surface lives. The
    // destructor body destroys the surface before the string goes, since cairo may still write
    // then.
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    int pages = 0;
    bool finished = false;
    ~Surface() {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
};

PdfDocument::PdfDocument() : surface_(std::make_unique<Surface>()) {
    // The first page's size is set when it comes; cairo needs one to start.
    surface_->surface =
        cairo_pdf_surface_create_for_stream(AppendBytes, &surface_->bytes, 612.0, 792.0);
    cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATOR, "swbox");
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::pages() const {
    return surface_->pages;
}

Status PdfDocument::Page(PrintedPage page) {
    if (surface_->finished)
        return Error{Fault::IoError, "PDF: page after the end of the document"};
    cairo_surface_t* surface = surface_->surface;
    // An error from creating the surface or from an earlier page sticks to it and is reported
    // here, before anything is drawn.
    if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS)
        return CairoError(status, "PDF");
    // The size has to be set before the page is drawn on, and it would otherwise carry over from
    // the sheet before.
    cairo_pdf_surface_set_size(surface, page.width, page.height);
    cairo_t* cr = cairo_create(surface);
    PaintPage(cr, page);
    cairo_show_page(cr);
    // Read while the context still exists, since the status goes with it.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        return CairoError(status, "PDF");
    ++surface_->pages;
    return Status::Ok();
}

Result<std::string> PdfDocument::Finish() {
    if (surface_->finished)
        return Error{Fault::IoError, "PDF: already finished"};
    // Set even if finishing fails, so no page or second Finish can touch the ended surface.
    surface_->finished = true;
    // Finishing makes cairo write the rest of the document through AppendBytes, so the string is
    // complete only after this call.
    cairo_surface_finish(surface_->surface);
    if (const cairo_status_t status = cairo_surface_status(surface_->surface);
        status != CAIRO_STATUS_SUCCESS)
        return CairoError(status, "PDF");
    return std::move(surface_->bytes);
}

Result<std::string> SheetPng(const PrintedPage& page, double dots_per_inch) {
    const double scale = dots_per_inch / 72.0;
    // At 150 dots per inch, a Letter sheet of 612 by 792 points becomes 1275 by 1650 pixels.
    const int width = static_cast<int>(std::lround(page.width * scale));
    const int height = static_cast<int>(std::lround(page.height * scale));
    if (width <= 0 || height <= 0)
        return Error{Fault::IoError, "PNG: a sheet without a size"};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // With this scale PaintPage can go on drawing in points.
    cairo_scale(cr, scale, scale);
    PaintPage(cr, page);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    std::string bytes;
    // Skipped after a drawing error, so that error is the one reported. The surface is released
    // either way.
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return CairoError(status, "PNG");
    return bytes;
}

Status PngSheets::Page(PrintedPage page) {
    auto picture = SheetPng(page);
    // A sheet that fails adds nothing, so pictures_ holds complete pictures in sheet order.
    if (!picture.ok())
        return picture.error();
    pictures_.push_back(std::move(picture.value()));
    return Status::Ok();
}

}  // namespace platform
