// Painting a sheet: paper, dots, text, lines and fills.
#include "platform/printer/page_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer/box_lines.h"
#include "platform/printer/mono_font.h"

namespace platform {
namespace {


// The width of a character of the monospaced face, as a fraction of its
// size, measured once per face.
double AdvancePerPoint(cairo_t* cr) {
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, "M", &extents);
    return extents.x_advance > 0 ? extents.x_advance : 0.6;
}

// The dots as filled squares of their diameter at their centres. Dots that
// touch or overlap (one above the other no further apart than they are
// wide, or side by side in neighbouring columns with the same rows) make
// one rectangle together, exactly the squares' union, so that a page of
// bit images is a few thousand rectangles rather than a million shapes.
struct DotRectangle {
    double left, right, top, bottom;
};

void PaintDots(cairo_t* cr, const std::vector<PrintedDots>& columns) {
    if (columns.empty())
        return;
    std::vector<DotRectangle> runs;
    for (const PrintedDots& column : columns) {
        const double half = column.diameter / 2;
        if (half <= 0)
            continue;
        const bool touching = column.pitch <= column.diameter;
        int bit = 0;
        while (bit < 16) {
            if ((column.dots >> bit & 1) == 0) {
                ++bit;
                continue;
            }
            int last = bit;
            while (touching && last + 1 < 16 && (column.dots >> (last + 1) & 1) != 0)
                ++last;
            runs.push_back(DotRectangle{column.x - half, column.x + half,
                                        column.y + bit * column.pitch - half,
                                        column.y + last * column.pitch + half});
            bit = last + 1;
        }
    }
    // Runs of the same rows that touch across are joined.
    std::sort(runs.begin(), runs.end(), [](const DotRectangle& a, const DotRectangle& b) {
        if (a.top != b.top)
            return a.top < b.top;
        if (a.bottom != b.bottom)
            return a.bottom < b.bottom;
        return a.left < b.left;
    });
    cairo_new_path(cr);
    std::size_t i = 0;
    while (i < runs.size()) {
        DotRectangle joined = runs[i];
        std::size_t next = i + 1;
        while (next < runs.size() && runs[next].top == joined.top &&
               runs[next].bottom == joined.bottom && runs[next].left <= joined.right) {
            joined.right = std::max(joined.right, runs[next].right);
            ++next;
        }
        cairo_rectangle(cr, joined.left, joined.top, joined.right - joined.left,
                        joined.bottom - joined.top);
        i = next;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// The geometry of the line-drawing strokes of one run: the width of a
// single line, and the distance of each line of a double pair from the
// middle of the cell.
struct Strokes {
    double line;     // width of one line
    double spacing;  // half the distance between the two lines of a pair
};

Strokes StrokesFor(const PrintedText& run) {
    const double basis = std::min(run.cell_width, run.cell_height);
    return Strokes{basis * 0.1, basis * 0.2};
}

// One arm from the middle (cx, cy) toward the edge in direction (dx, dy),
// as a rectangle `half_width` to either side of its axis, beginning `back`
// before the middle.
void ArmRectangle(cairo_t* cr, double cx, double cy, int dx, int dy, double to_edge,
                  double half_width, double back) {
    const double from = -back;
    const double to = to_edge;
    if (dx != 0) {
        const double a = cx + dx * from;
        const double b = cx + dx * to;
        cairo_rectangle(cr, std::min(a, b), cy - half_width, std::fabs(b - a), 2 * half_width);
    } else {
        const double a = cy + dy * from;
        const double b = cy + dy * to;
        cairo_rectangle(cr, cx - half_width, std::min(a, b), 2 * half_width, std::fabs(b - a));
    }
}

// The arms of one cell. A double arm is a wide black band with a narrower
// white band in it, which leaves its two lines; where double arms meet at a
// corner, tee or cross, each band starts a little before the middle, so the
// outer lines turn the corner and the white bands open the inner ones.
// Single arms are drawn last, over the white of a double pair they meet.
void PaintBoxCell(cairo_t* cr, double x, double y, double w, double h, const BoxArms& arms,
                  const Strokes& strokes) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    struct Way {
        BoxArm kind;
        int dx;
        int dy;
        double to_edge;
    };
    const Way ways[4] = {{arms.up, 0, -1, h / 2},
                         {arms.down, 0, 1, h / 2},
                         {arms.left, -1, 0, w / 2},
                         {arms.right, 1, 0, w / 2}};
    const bool vertical_double = arms.up == BoxArm::Double || arms.down == BoxArm::Double;
    const bool horizontal_double = arms.left == BoxArm::Double || arms.right == BoxArm::Double;
    const double outer = strokes.spacing + strokes.line / 2;
    const double inner = strokes.spacing - strokes.line / 2;
    auto perpendicular_double = [&](const Way& way) {
        return way.dx != 0 ? vertical_double : horizontal_double;
    };
    auto opposite = [&](const Way& way) {
        for (const Way& other : ways)
            if (other.dx == -way.dx && other.dy == -way.dy)
                return other.kind;
        return BoxArm::None;
    };

    cairo_new_path(cr);
    for (const Way& way : ways)
        if (way.kind == BoxArm::Double)
            ArmRectangle(cr, cx, cy, way.dx, way.dy, way.to_edge, outer,
                         perpendicular_double(way) ? outer : 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    for (const Way& way : ways)
        if (way.kind == BoxArm::Double)
            ArmRectangle(cr, cx, cy, way.dx, way.dy, way.to_edge, inner,
                         perpendicular_double(way) ? inner : 0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);

    for (const Way& way : ways) {
        if (way.kind != BoxArm::Single)
            continue;
        double back = strokes.line / 2;
        if (perpendicular_double(way)) {
            // A single arm off a double pair that goes straight through
            // starts at the nearer line of the pair; one that meets the
            // pair's end reaches across to its far line.
            const bool through = way.dx != 0
                                     ? arms.up == BoxArm::Double && arms.down == BoxArm::Double
                                     : arms.left == BoxArm::Double && arms.right == BoxArm::Double;
            back = through && opposite(way) == BoxArm::None ? -inner : outer;
        }
        ArmRectangle(cr, cx, cy, way.dx, way.dy, way.to_edge, strokes.line / 2, back);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

void PaintFill(cairo_t* cr, double x, double y, double w, double h, const CellFill& fill) {
    const double grey = 1 - fill.ink;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x + fill.left * w, y + fill.top * h, (fill.right - fill.left) * w,
                    (fill.bottom - fill.top) * h);
    cairo_fill(cr);
}

// The fonts of the sheet: the regular and the bold face of the family, and
// how wide each one's character is per point of size.
class Faces {
public:
    explicit Faces(cairo_t* cr) {
        for (int bold = 0; bold < 2; ++bold) {
            faces_[bold] = CreateMonoFontFace(bold != 0);
            cairo_set_font_face(cr, faces_[bold]);
            advance_[bold] = AdvancePerPoint(cr);
        }
    }
    ~Faces() {
        for (cairo_font_face_t* face : faces_)
            cairo_font_face_destroy(face);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    cairo_font_face_t* face(bool bold) const { return faces_[bold ? 1 : 0]; }
    double advance(bool bold) const { return advance_[bold ? 1 : 0]; }

private:
    cairo_font_face_t* faces_[2] = {nullptr, nullptr};
    double advance_[2] = {0.6, 0.6};
};

struct GlyphsHolder {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    ~GlyphsHolder() {
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
    }
};

// The characters of one run as text, each glyph placed in its own cell.
void PaintRunText(cairo_t* cr, const Faces& faces, const PrintedText& run,
                  const std::string& utf8) {
    if (run.font_size <= 0 || run.cell_width <= 0)
        return;
    cairo_set_font_face(cr, faces.face(run.bold));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, run.cell_width / faces.advance(run.bold), run.font_size);
    cairo_set_font_matrix(cr, &matrix);
    cairo_font_extents_t extents{};
    cairo_font_extents(cr, &extents);
    // The face's height from its ascent to its descent, centred in the cell.
    const double baseline =
        run.y + (run.cell_height - (extents.ascent + extents.descent)) / 2 + extents.ascent;

    GlyphsHolder held;
    cairo_text_cluster_flags_t flags{};
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_text_to_glyphs(
            scaled, run.x, baseline, utf8.data(), static_cast<int>(utf8.size()), &held.glyphs,
            &held.count, &held.clusters, &held.cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // Each cluster is one character of the run: its glyphs go into that
    // character's cell.
    int glyph = 0;
    for (int cell = 0; cell < held.cluster_count; ++cell) {
        const int glyphs = held.clusters[cell].num_glyphs;
        for (int k = 0; k < glyphs && glyph < held.count; ++k, ++glyph) {
            held.glyphs[glyph].x = run.x + cell * run.cell_width;
            held.glyphs[glyph].y = baseline;
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), held.glyphs, held.count,
                           held.clusters, held.cluster_count, flags);
}

void PaintRun(cairo_t* cr, const Faces& faces, const PrintedText& run) {
    std::string utf8;
    utf8.reserve(run.text.size());
    bool any_text = false;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(run.text[i]);
        const double x = run.x + static_cast<double>(i) * run.cell_width;
        if (const auto arms = BoxArmsOf(code)) {
            PaintBoxCell(cr, x, run.y, run.cell_width, run.cell_height, *arms, StrokesFor(run));
            utf8 += ' ';
        } else if (const auto fill = CellFillOf(code)) {
            PaintFill(cr, x, run.y, run.cell_width, run.cell_height, *fill);
            utf8 += ' ';
        } else {
            AppendUtf8(Cp437ToUnicode(code), utf8);
            any_text = any_text || (code != ' ' && code != 0 && code != 0xFF);
        }
    }
    if (any_text)
        PaintRunText(cr, faces, run, utf8);
}

}  // namespace

void PaintPage(cairo_t* cr, const PrintedPage& page) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PaintDots(cr, page.dots);
    Faces faces(cr);
    for (const PrintedText& run : page.texts)
        PaintRun(cr, faces, run);
    cairo_restore(cr);
}

}  // namespace platform
