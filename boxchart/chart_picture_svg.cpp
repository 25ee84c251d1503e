// Writing the SVG of a chart picture.
#include "boxchart/chart_picture_svg.h"

#include <cstdio>

namespace boxchart {
namespace {

// A number in points, to the thousandth, without trailing zeros.
std::string Num(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer);
    // The format always writes a decimal point, so the zeros of a whole number are out of reach:
    // 100.000 becomes 100. and then 100.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // A tiny negative value such as -0.0004 is rounded to -0.000 and stripped to -0.
    if (text == "-0")
        text = "0";
    return text;
}

// A size that a reader multiplies by a column: to ten digits.
std::string Exact(double value) {
    // Three decimals would not do here, since the error grows with the column: 7.15556 written as
    // 7.156 is off by almost 0.06 points at column 130.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

// Works byte by byte, which suits UTF-8: the bytes of a longer character are all above the ASCII
// range and are copied unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// Writes one page in painting order, as later SVG elements cover earlier ones: the sheet first,
// the texts last. Places inside the group count from the page's own corner; only the translation
// by `top` knows about the stack.
void Page(std::string& out, const PicturePlan& plan, const PicturePage& page, double top) {
    out += "<g class=\"page\" transform=\"translate(0 " + Num(top) + ")\" data-cell-width=\"" +
           Exact(plan.cell_width) + "\" data-cell-height=\"" + Exact(plan.cell_height) +
           "\" data-origin-x=\"" + Exact(page.origin_x) + "\" data-origin-y=\"" +
           Exact(page.origin_y) + "\">\n";
    out += "<rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" + Num(page.width) + "\" height=\"" +
           Num(page.height) + "\" fill=\"white\" stroke=\"#bbbbbb\" stroke-width=\"0.5\"/>\n";
    out += "<text class=\"title\" x=\"" + Num(page.title_x) + "\" y=\"" + Num(page.title_y) +
           "\" font-family=\"DejaVu Sans Mono\" font-size=\"" + Num(plan.title_size) +
           "\" xml:space=\"preserve\">" + Escaped(plan.title) + "</text>\n";
    // Begins with the quote that closes the attribute before it, so the box and line elements
    // below must end in a bare number.
    const std::string stroke = "\" fill=\"none\" stroke=\"black\" stroke-width=\"" +
                               Num(plan.line_width) + "\"/>\n";
    for (const PictureBox& box : page.geometry.boxes) {
        // The origin drops out of the difference: a box from half cell 1 to 59 is 58 x 3.6 = 208.8
        // points wide with cells of 7.2.
        out += "<rect class=\"box\" x=\"" + Num(plan.X(page, box.x0)) + "\" y=\"" +
               Num(plan.Y(page, box.y0)) + "\" width=\"" +
               Num(plan.X(page, box.x1) - plan.X(page, box.x0)) + "\" height=\"" +
               Num(plan.Y(page, box.y1) - plan.Y(page, box.y0)) + stroke;
    }
    for (const PictureLine& line : page.geometry.lines_drawn) {
        out += "<line class=\"line\" x1=\"" + Num(plan.X(page, line.x0)) + "\" y1=\"" +
               Num(plan.Y(page, line.y0)) + "\" x2=\"" + Num(plan.X(page, line.x1)) +
               "\" y2=\"" + Num(plan.Y(page, line.y1)) + stroke;
    }
    for (const PictureText& text : page.geometry.texts) {
        // Columns count from 1 and a text starts at the left edge of its cell, not the middle:
        // column 3 is half cell 4.
        const double x = plan.X(page, 2 * (text.column - 1));
        // Must come after the boxes and lines, which it covers, and before its own text. The width
        // uses the length in cells, as the UTF-8 string may hold more bytes than characters.
        if (text.on_frame) {
            out += "<rect class=\"clear\" x=\"" + Num(x) + "\" y=\"" +
                   Num(plan.Y(page, 2 * (text.line - 1))) + "\" width=\"" +
                   Num(text.length * plan.cell_width) + "\" height=\"" +
                   Num(plan.cell_height) + "\" fill=\"white\"/>\n";
        }
        out += "<text class=\"text\" x=\"" + Num(x) + "\" y=\"" +
               Num(plan.Baseline(page, text.line)) + "\" font-family=\"DejaVu Sans Mono\" font-size=\"" +
               Num(plan.font_size) + "\" xml:space=\"preserve\">" + Escaped(text.text) +
               "</text>\n";
    }
    out += "</g>\n";
}

}  // namespace

std::string ChartPictureSvg(const PicturePlan& plan) {
    // The opening tag needs the full size before any page is written. The viewBox repeats the size
    // in points, so one unit inside is one point.
    const StackedSize size = StackedSizeOf(plan);
    const double width = size.width;
    const double height = size.height;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(width) +
           "pt\" height=\"" + Num(height) + "pt\" viewBox=\"0 0 " + Num(width) + " " +
           Num(height) + "\">\n";
    out += "<title>" + Escaped(plan.title) + "</title>\n";
    double top = 0;
    for (const PicturePage& page : plan.pages) {
        Page(out, plan, page, top);
        // Has to step by the same gap that StackedSizeOf counts: two pages 792 high start at 0 and
        // 810 in an image 1602 high.
        top += page.height + kPageGap;
    }
    out += "</svg>\n";
    return out;
}

}  // namespace boxchart
