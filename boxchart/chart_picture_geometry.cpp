// Reading boxes, lines and texts out of a page image window.
#include "boxchart/chart_picture_geometry.h"

#include <cstdint>

#include "boxchart/chart_line_chars.h"
#include "platform/cp437.h"

namespace boxchart {
namespace {

// The edges of its cell that a line character reaches.
enum Arm : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// Zero doubles as the answer for a character that is no line, which IsLineChar relies on.
unsigned ArmsOf(char ch) {
    switch (ch) {
        case line::kHorizontal: return kLeft | kRight;
        case line::kVertical: return kUp | kDown;
        case line::kTopLeft: return kRight | kDown;
        case line::kTopRight: return kLeft | kDown;
        case line::kBottomLeft: return kUp | kRight;
        case line::kBottomRight: return kUp | kLeft;
        case line::kTeeRight: return kUp | kDown | kRight;
        case line::kTeeLeft: return kUp | kDown | kLeft;
        case line::kTeeDown: return kLeft | kRight | kDown;
        case line::kTeeUp: return kLeft | kRight | kUp;
        case line::kCross: return kUp | kDown | kLeft | kRight;
        default: return 0;
    }
}

bool IsLineChar(char ch) {
    return ArmsOf(ch) != 0;
}

// Where a cell belongs once the boxes are found.
enum class Part : std::uint8_t { Free, TopEdge, BottomEdge, LeftSide, RightSide, Inside, Used };

// Takes one window of a page image apart into boxes, lines and texts. Every cell carries a Part
// beside its character; the passes claim cells by changing it, so that nothing is reported twice.
// Positions in the result are in half cells: cell c spans 2c - 2 to 2c and its centre, where line
// characters run, is 2c - 1. Cell 5 thus spans 8 to 10 with its centre at 9. Texts keep plain cell
// numbers counted from 1.
class Reader {
public:
    // Copies the window so that its columns count from 1: with first_column 81, page column 81
    // becomes column 1.
    Reader(const PageImage& page, int first_column, int columns)
        : columns_(columns), lines_(page.line_count()) {
        cells_.resize(static_cast<std::size_t>(lines_ * columns_));
        parts_.assign(cells_.size(), Part::Free);
        for (int l = 1; l <= lines_; ++l)
            for (int c = 1; c <= columns_; ++c)
                Cell(l, c) = page.At(l, first_column + c - 1);
    }

    // The order matters. FindBoxes marks the frames the other passes go by, and BoxTexts must mark
    // its cells Used before OtherTexts looks for what is left.
    PictureGeometry Read() {
        PictureGeometry g;
        g.columns = columns_;
        g.lines = lines_;
        FindBoxes(g);
        BoxTexts(g);
        Lines(g);
        OtherTexts(g);
        return g;
    }

private:
    char& Cell(int l, int c) { return cells_[Index(l, c)]; }
    // Outside the window everything reads as blank, so scans may look one cell past an edge. Cell,
    // PartOf and Index do no such check and need a position within the window.
    char At(int l, int c) const {
        if (l < 1 || l > lines_ || c < 1 || c > columns_)
            return ' ';
        return cells_[Index(l, c)];
    }
    Part& PartOf(int l, int c) { return parts_[Index(l, c)]; }
    std::size_t Index(int l, int c) const {
        return static_cast<std::size_t>((l - 1) * columns_ + (c - 1));
    }

    // The bottom line of a box whose top edge runs from (l, c0) to (l, c1),
    // or 0.
    int BottomOf(int l, int c0, int c1) const {
        // The tallest box has seven text lines.
        for (int l2 = l + 2; l2 <= l + 9 && l2 <= lines_; ++l2) {
            // A blank in the left column means the side is broken and this is no box. Other
            // characters pass, since a text may cover the side.
            if (At(l2, c0) == ' ')
                return 0;
            if (At(l2, c0) != line::kBottomLeft || At(l2, c1) != line::kBottomRight)
                continue;
            bool edge = true;
            // Besides ─ only ┬ may stand in the bottom edge, where a line leaves downward. If the
            // edge fails, the search goes on further down.
            for (int c = c0 + 1; c < c1 && edge; ++c)
                edge = At(l2, c) == line::kHorizontal || At(l2, c) == line::kTeeDown;
            if (edge)
                return l2;
        }
        return 0;
    }

    void FindBoxes(PictureGeometry& g) {
        for (int l = 1; l <= lines_; ++l) {
            for (int c0 = 1; c0 <= columns_; ++c0) {
                // A corner that an earlier box has claimed does not start another one.
                if (At(l, c0) != line::kTopLeft || PartOf(l, c0) != Part::Free)
                    continue;
                // The top edge: anything but a blank (numbers stand on it)
                // up to the first ┐.
                int c1 = 0;
                for (int c = c0 + 1; c <= columns_ && At(l, c) != ' '; ++c) {
                    if (At(l, c) == line::kTopRight) {
                        c1 = c;
                        break;
                    }
                    // A second ┌ before any ┐ means that the edge from c0 never closed.
                    if (At(l, c) == line::kTopLeft)
                        break;
                }
                // Covers both no ┐ found (c1 is 0) and a box with no column between its sides.
                if (c1 < c0 + 2)
                    continue;
                const int l2 = BottomOf(l, c0, c1);
                if (l2 == 0)
                    continue;
                g.boxes.push_back({2 * c0 - 1, 2 * l - 1, 2 * c1 - 1, 2 * l2 - 1});
                for (int c = c0; c <= c1; ++c) {
                    PartOf(l, c) = Part::TopEdge;
                    PartOf(l2, c) = Part::BottomEdge;
                }
                for (int r = l + 1; r < l2; ++r) {
                    PartOf(r, c0) = Part::LeftSide;
                    PartOf(r, c1) = Part::RightSide;
                    for (int c = c0 + 1; c < c1; ++c)
                        PartOf(r, c) = Part::Inside;
                }
            }
        }
    }

    // Trims blanks at both ends and moves the start along: cells 6 to 12 holding two blanks,
    // "Anna" and a blank give column 8, length 4. A range of blanks adds nothing.
    void AddText(PictureGeometry& g, int l, int from, int to, bool on_frame) {
        while (from <= to && At(l, from) == ' ')
            ++from;
        while (to >= from && At(l, to) == ' ')
            --to;
        if (from > to)
            return;
        std::string bytes;
        for (int c = from; c <= to; ++c)
            bytes += At(l, c);
        // The length counts cells, not the UTF-8 bytes, which can be more. The drawing uses it for
        // the width to clear.
        g.texts.push_back({l, from, to - from + 1, platform::Cp437ToUtf8(bytes), on_frame});
    }

    // Each line inside a box as one text, blanks within it kept; a text
    // that covers a side runs on over it.
    void BoxTexts(PictureGeometry& g) {
        for (const PictureBox& box : g.boxes) {
            // Undoes the 2c - 1 of FindBoxes: 9 gives column 5 again.
            const int c0 = (box.x0 + 1) / 2;
            const int c1 = (box.x1 + 1) / 2;
            const int top = (box.y0 + 1) / 2;
            const int bottom = (box.y1 + 1) / 2;
            for (int l = top + 1; l < bottom; ++l) {
                int from = c0 + 1;
                int to = c1 - 1;
                // The text may run over its own side, the free cells beyond and a neighbour's
                // side, but stops at a blank, a line character, or a cell that is Inside or Used,
                // so it never takes another box's text.
                while (from > 1 && At(l, from - 1) != ' ' && !IsLineChar(At(l, from - 1)) &&
                       (PartOf(l, from - 1) == Part::LeftSide || PartOf(l, from - 1) == Part::Free ||
                        PartOf(l, from - 1) == Part::RightSide))
                    --from;
                while (to < columns_ && At(l, to + 1) != ' ' && !IsLineChar(At(l, to + 1)) &&
                       (PartOf(l, to + 1) == Part::RightSide || PartOf(l, to + 1) == Part::Free ||
                        PartOf(l, to + 1) == Part::LeftSide))
                    ++to;
                AddText(g, l, from, to, false);
                // Blanks in the range are marked too, as are covered side cells, which OtherTexts
                // would otherwise report again.
                for (int c = from; c <= to; ++c)
                    PartOf(l, c) = Part::Used;
            }
        }
    }

    // The pieces of each cell that stay lines: everything of a free cell,
    // of a frame cell only what leaves the box.
    unsigned KeptArms(int l, int c) {
        const unsigned arms = ArmsOf(At(l, c));
        // The frame itself is drawn as a rectangle, so its own pieces are dropped here. A ┴ in a
        // top edge keeps only its upward arm, a ┤ in a left side only its leftward one.
        switch (PartOf(l, c)) {
            case Part::Free: return arms;
            case Part::TopEdge: return arms & kUp;
            case Part::BottomEdge: return arms & kDown;
            case Part::LeftSide: return arms & kLeft;
            case Part::RightSide: return arms & kRight;
            case Part::Inside:
            case Part::Used: return 0;
        }
        return 0;
    }

    void Lines(PictureGeometry& g) {
        // Half-cell pieces: piece p of a row covers x = p to p + 1.
        std::vector<unsigned> kept(cells_.size(), 0);
        for (int l = 1; l <= lines_; ++l)
            for (int c = 1; c <= columns_; ++c)
                kept[Index(l, c)] = KeptArms(l, c);
        for (int l = 1; l <= lines_; ++l) {
            int start = -1;
            // Even pieces are left halves, odd ones right halves. The extra step past the last
            // piece is always off and closes a run that reaches the window's edge. A ─ in columns
            // 3 to 5 sets pieces 4 to 9, giving one line from 4 to 10.
            for (int p = 0; p <= 2 * columns_; ++p) {
                bool on = false;
                if (p < 2 * columns_) {
                    const int c = p / 2 + 1;
                    on = (kept[Index(l, c)] & (p % 2 == 0 ? kLeft : kRight)) != 0;
                }
                if (on && start < 0)
                    start = p;
                if (!on && start >= 0) {
                    g.lines_drawn.push_back({start, 2 * l - 1, p, 2 * l - 1});
                    start = -1;
                }
            }
        }
        for (int c = 1; c <= columns_; ++c) {
            int start = -1;
            for (int p = 0; p <= 2 * lines_; ++p) {
                bool on = false;
                if (p < 2 * lines_) {
                    const int l = p / 2 + 1;
                    on = (kept[Index(l, c)] & (p % 2 == 0 ? kUp : kDown)) != 0;
                }
                if (on && start < 0)
                    start = p;
                if (!on && start >= 0) {
                    g.lines_drawn.push_back({2 * c - 1, start, 2 * c - 1, p});
                    start = -1;
                }
            }
        }
    }

    // Runs of characters that are neither blanks nor lines, outside the
    // box insides: the numbers on a top edge, a "?" of an unknown junction.
    void OtherTexts(PictureGeometry& g) {
        for (int l = 1; l <= lines_; ++l) {
            int c = 1;
            while (c <= columns_) {
                const auto free_text = [&](int col) {
                    const Part part = PartOf(l, col);
                    // Blanks and line characters end a run, so words with a blank between them
                    // become separate texts.
                    return part != Part::Inside && part != Part::Used && At(l, col) != ' ' &&
                           !IsLineChar(At(l, col));
                };
                if (!free_text(c)) {
                    ++c;
                    continue;
                }
                const int from = c;
                bool on_frame = false;
                // The bound is tested first because PartOf does not check its column.
                while (c <= columns_ && free_text(c)) {
                    // One cell on a frame is enough to have the background of the whole run
                    // cleared when drawn.
                    on_frame = on_frame || PartOf(l, c) != Part::Free;
                    ++c;
                }
                AddText(g, l, from, c - 1, on_frame);
            }
        }
    }

    int columns_;
    int lines_;
    std::vector<char> cells_;
    std::vector<Part> parts_;
};

}  // namespace

// A negative column count is taken as 0 and gives no boxes, lines or texts; as a size it would
// turn into a huge allocation.
PictureGeometry GeometryOf(const PageImage& page, int first_column, int columns) {
    return Reader(page, first_column, columns < 0 ? 0 : columns).Read();
}

}  // namespace boxchart
