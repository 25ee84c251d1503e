// The strip of paper of a job as one PNG picture.
#include "platform/printer/paper_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/printer/page_painter.h"

namespace platform {
namespace {

// Draws the sheets of a job one below the other on a single cairo image and encodes it as a PNG.
// The strip is as wide as the widest sheet and as long as all of them together, and a transform
// set before drawing turns it if asked. Trimming works on the finished pixels: the box round the
// ink is found, widened by the margin and copied to a smaller image.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Owns a cairo image surface.
struct Image {
    explicit Image(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}
    ~Image() { cairo_surface_destroy(surface); }
    // A copy would destroy the same surface a second time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    cairo_surface_t* surface;
};

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive; empty when left >= right
};

// The smallest box round every pixel that is not white.
Box InkedBox(cairo_surface_t* surface) {
    // Drawing cairo still holds back must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Starts inside out, so the first inked pixel sets all four sides. If there is none, left
    // stays at width and right at 0, which reads as empty.
    Box box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            // Rows are stride bytes apart, which can be more than four times the width.
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            // The top byte of an RGB24 pixel is unused and is masked off. Even the palest grey
            // counts as ink.
            if ((pixel & 0xFFFFFF) == 0xFFFFFF)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

Result<std::string> Encode(cairo_surface_t* surface) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{Fault::IoError, std::string("PNG: ") + cairo_status_to_string(status)};
    return bytes;
}

}  // namespace

Result<std::string> PaperPicture(const std::vector<PrintedPage>& sheets,
                                 const PaperPictureStyle& style) {
    if (sheets.empty())
        return Error{Fault::IoError, "nothing was printed"};
    double width = 0;
    double length = 0;
    for (const PrintedPage& sheet : sheets) {
        width = std::max(width, sheet.width);
        length += sheet.height;
    }
    const double scale = style.dots_per_inch / 72.0;
    // At 144 dots per inch the scale is 2, so two Letter sheets, 612 by 1584 points, give 1224 by
    // 3168 pixels.
    const int across = static_cast<int>(std::lround(width * scale));
    const int down = static_cast<int>(std::lround(length * scale));
    Image strip(style.turned ? down : across, style.turned ? across : down);
    cairo_t* cr = cairo_create(strip.surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (style.turned) {
        // (x, y) on the paper goes to (y, width - x).
        cairo_translate(cr, 0, across);
        // In a strip 1224 pixels across, the paper's top left corner lands at (0, 1224), the
        // bottom left of the picture, and its top right corner at (0, 0).
        cairo_rotate(cr, -M_PI / 2);
    }
    cairo_scale(cr, scale, scale);
    double top = 0;
    for (const PrintedPage& sheet : sheets) {
        // Save and restore undo the shift and the clip, so each sheet is placed from the strip's
        // own origin.
        cairo_save(cr);
        cairo_translate(cr, 0, top);
        cairo_rectangle(cr, 0, 0, sheet.width, sheet.height);
        // Keeps a mark that runs over a sheet's edge off its neighbours.
        cairo_clip(cr);
        PaintPage(cr, sheet);
        cairo_restore(cr);
        top += sheet.height;
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        return Error{Fault::IoError, std::string("picture: ") + cairo_status_to_string(status)};
    if (!style.trimmed)
        return Encode(strip.surface);

    const Box ink = InkedBox(strip.surface);
    // A blank strip has no ink to trim to and is encoded whole.
    if (ink.left >= ink.right)
        return Encode(strip.surface);
    const int margin = static_cast<int>(std::lround(style.margin * scale));
    const int full_width = cairo_image_surface_get_width(strip.surface);
    const int full_height = cairo_image_surface_get_height(strip.surface);
    // The margin stops at the strip's edges: with a margin of 36 pixels, ink starting at 20 gives
    // a cut from 0.
    const Box cut{std::max(0, ink.left - margin), std::max(0, ink.top - margin),
                  std::min(full_width, ink.right + margin),
                  std::min(full_height, ink.bottom + margin)};
    Image trimmed(cut.right - cut.left, cut.bottom - cut.top);
    cairo_t* copy = cairo_create(trimmed.surface);
    // The negative offset brings the cut's top left corner to the origin of the smaller image.
    cairo_set_source_surface(copy, strip.surface, -cut.left, -cut.top);
    cairo_paint(copy);
    cairo_destroy(copy);
    return Encode(trimmed.surface);
}

}  // namespace platform
