// Drawing a chart picture with cairo.
#include "boxchart/chart_picture_cairo.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/printer/mono_font.h"

namespace boxchart {
namespace {

// Draws the pages of a plan with cairo, either as a PDF with a page for each or as one PNG with
// the pages stacked, and returns the file as a string of bytes. Both share one page drawing, which
// works in points and expects the caller to have put the origin at the page's top left corner.
// Cairo hands its output piece by piece to a callback that appends to the string, so the string
// has to outlive the surface. Cairo keeps the first error it meets, so one status check after the
// drawing covers the calls before it.
struct SurfaceGone {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextGone {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceGone>;
using Context = std::unique_ptr<cairo_t, ContextGone>;

// The closure is the std::string named when the stream was set up. Pieces arrive in file order, so
// appending is enough.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

platform::Error CairoFailure(const char* what, cairo_status_t status) {
    return platform::Error{platform::Fault::IoError,
                           std::string(what) + ": " + cairo_status_to_string(status)};
}

// Paints in layers: white sheet, title, boxes, joining lines, texts. A text on a frame first
// clears its background, so texts must come after the frames are stroked. Font, colour and line
// width are set afresh, so nothing carries over from the page before.
void DrawPage(cairo_t* cr, const PicturePlan& plan, const PicturePage& page) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_font_face_t* face = platform::CreateMonoFontFace(false);
    cairo_set_font_face(cr, face);
    // The context holds its own reference, so only the one created here is given up.
    cairo_font_face_destroy(face);
    cairo_set_font_size(cr, plan.title_size);
    cairo_move_to(cr, page.title_x, page.title_y);
    cairo_show_text(cr, plan.title.c_str());

    cairo_set_line_width(cr, plan.line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (const PictureBox& box : page.geometry.boxes) {
        cairo_rectangle(cr, plan.X(page, box.x0), plan.Y(page, box.y0),
                        plan.X(page, box.x1) - plan.X(page, box.x0),
                        plan.Y(page, box.y1) - plan.Y(page, box.y0));
    }
    // Stroking also empties the path, so the boxes are not drawn again with the joining lines.
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const PictureLine& line : page.geometry.lines_drawn) {
        cairo_move_to(cr, plan.X(page, line.x0), plan.Y(page, line.y0));
        cairo_line_to(cr, plan.X(page, line.x1), plan.Y(page, line.y1));
    }
    cairo_stroke(cr);

    cairo_set_font_size(cr, plan.font_size);
    for (const PictureText& text : page.geometry.texts) {
        // Text columns count from 1 and X takes half cells, so column 5 starts at 8, the left edge
        // of its cell.
        const double x = plan.X(page, 2 * (text.column - 1));
        if (text.on_frame) {
            // White out the cells first, or the frame line would run through the text.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, x, plan.Y(page, 2 * (text.line - 1)),
                            text.length * plan.cell_width, plan.cell_height);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
        }
        cairo_move_to(cr, x, plan.Baseline(page, text.line));
        cairo_show_text(cr, text.text.c_str());
    }
}

std::string PdfDate(platform::Date date) {
    char buffer[32];
    // The limits keep an incomplete date well formed and within the buffer: year 2026 with month 0
    // and day 0 gives 2026-01-01.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT00:00:00", std::clamp(date.year, 0, 9999),
                  std::clamp(date.month, 1, 12), std::clamp(date.day, 1, 31));
    return buffer;
}

}  // namespace

platform::Result<std::string> ChartPicturePdf(const PicturePlan& plan, platform::Date date) {
    std::string bytes;
    const double first_width = plan.pages.empty() ? 612 : plan.pages.front().width;
    const double first_height = plan.pages.empty() ? 792 : plan.pages.front().height;
    {
        Surface surface(
            cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, first_width, first_height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return CairoFailure("PDF", cairo_surface_status(surface.get()));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, plan.title.c_str());
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "swbox");
        // The chart's day, so that the same chart on the same day gives the
        // same file.
        const std::string day = PdfDate(date);
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, day.c_str());
        Context cr(cairo_create(surface.get()));
        for (const PicturePage& page : plan.pages) {
            // Pages may differ in size, and cairo wants the size set before anything is drawn on
            // the page.
            cairo_pdf_surface_set_size(surface.get(), page.width, page.height);
            DrawPage(cr.get(), plan, page);
            cairo_show_page(cr.get());
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return CairoFailure("PDF", cairo_status(cr.get()));
        cr.reset();
        // Finishing writes the rest of the document through AppendBytes. The bytes are complete
        // only after it, and an error can still turn up here.
        cairo_surface_finish(surface.get());
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return CairoFailure("PDF", cairo_surface_status(surface.get()));
    }
    return bytes;
}

double PngScale(const PicturePlan& plan) {
    const StackedSize size = StackedSizeOf(plan);
    // A stack 1,000 points wide and 40,000 high gives 1.25, 32 and 0.8. The smallest wins, for 800
    // by 32,000 pixels. Sides count as at least 1, so an empty stack does not divide by zero.
    return std::min({kPngPixelsPerPoint, kLargestPngSide / std::max(size.width, 1.0),
                     kLargestPngSide / std::max(size.height, 1.0)});
}

platform::Result<std::string> ChartPicturePng(const PicturePlan& plan) {
    const double scale = PngScale(plan);
    const StackedSize size = StackedSizeOf(plan);
    // Rounded down, so that a side that reaches the limit stays within it.
    const int pixels_wide = std::max(1, static_cast<int>(std::floor(size.width * scale)));
    const int pixels_high = std::max(1, static_cast<int>(std::floor(size.height * scale)));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels_wide, pixels_high));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return CairoFailure("PNG", cairo_surface_status(surface.get()));
    Context cr(cairo_create(surface.get()));
    // The gaps between the pages are grey, so that the sheets show.
    cairo_set_source_rgb(cr.get(), 0.85, 0.85, 0.85);
    cairo_paint(cr.get());
    // Set after the grey paint; from here on coordinates are points, as DrawPage expects.
    cairo_scale(cr.get(), scale, scale);
    double top = 0;
    for (const PicturePage& page : plan.pages) {
        // Restoring undoes the shift. Without it each page's shift would add to the earlier ones,
        // while top is already measured from the top of the image.
        cairo_save(cr.get());
        cairo_translate(cr.get(), 0, top);
        DrawPage(cr.get(), plan, page);
        cairo_restore(cr.get());
        top += page.height + kPageGap;
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return CairoFailure("PNG", cairo_status(cr.get()));
    cr.reset();
    std::string bytes;
    const cairo_status_t written = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
    if (written != CAIRO_STATUS_SUCCESS)
        return CairoFailure("PNG", written);
    return bytes;
}

}  // namespace boxchart
