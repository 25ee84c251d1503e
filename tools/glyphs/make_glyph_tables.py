#!/usr/bin/env python3
"""Writes the two character bitmap tables of SWBOX from the misc-fixed fonts.

    python3 tools/glyphs/make_glyph_tables.py [--font-dir DIR] [--check]

The fonts are the public-domain misc-fixed fonts of Debian's package xfonts-base
(apt-get install xfonts-base puts them in /usr/share/fonts/X11/misc/). The build
does not need them: this script is run by hand and its output is committed.

It writes
  boxchart/glyph_table.cpp           the 148 cells of sideways printing (GlyphTable)
  options/epson_character_set.cpp    the Epson FX download (EpsonCharacterSet)
With --check it writes nothing and fails when the committed files differ from
what it would write.

Standard library only.
"""

import argparse
import os
import sys
import textwrap

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fonts"))

from cp437 import unicode_of  # noqa: E402
from pcf_font import PcfFont  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_FONT_DIR = "/usr/share/fonts/X11/misc"
COMMAND = "python3 tools/glyphs/make_glyph_tables.py"

SIDEWAYS_FONT = "6x13.pcf.gz"
EPSON_FONT = "6x10.pcf.gz"


# --------------------------------------------------------------------------
# Fitting a font glyph into a window of rows and columns
# --------------------------------------------------------------------------


def ink_rows(cell):
    rows = [y for y, row in enumerate(cell) if any(row)]
    return (rows[0], rows[-1]) if rows else (None, None)


def ink_cols(cell):
    cols = [x for x in range(len(cell[0])) if any(row[x] for row in cell)]
    return (cols[0], cols[-1]) if cols else (None, None)


def transpose(cell):
    return [list(col) for col in zip(*cell)]


def fit_rows(cell, top, bottom, baseline, report, unit="row"):
    """Brings the ink of `cell` (rows top first) into rows top..bottom.

    A glyph that floats above the baseline row (an accent, a superscript) is
    moved into the window as long as it stays at or above the baseline. Any other
    glyph is squeezed: one row at a time, the blank row or the repeated row (equal
    to its neighbour on the baseline side) nearest to the overflowing edge is
    removed and the rows beyond it close up. A glyph with no such row is moved
    by one row, and what then falls out of the window is lost (and reported).
    """
    cell = [list(row) for row in cell]
    height, width = len(cell), len(cell[0])
    blank = [0] * width
    while True:
        first, last = ink_rows(cell)
        if first is None or (first >= top and last <= bottom):
            return cell
        if first < top:
            need = top - first
            if last + need <= min(bottom, baseline) and last < baseline:
                cell = [list(blank) for _ in range(need)] + cell[: height - need]
                report.append("moved by %d" % need)
                continue
            # Rows above the baseline, from the top down; a row is repeated
            # when it equals the row below it.
            victim = None
            for y in range(first, baseline):
                if not any(cell[y]) or cell[y] == cell[y + 1]:
                    victim = y
                    break
            if victim is None:
                victim = height - 1
                report.append("moved down" + (", ink lost" if any(cell[victim]) else ""))
            else:
                report.append("%s %d removed" % (unit, victim))
            del cell[victim]
            cell.insert(0, list(blank))
        else:
            victim = None
            for y in range(last, top, -1):
                if not any(cell[y]) or cell[y] == cell[y - 1]:
                    victim = y
                    break
            if victim is None:
                victim = 0
                report.append("moved up" + (", ink lost" if any(cell[victim]) else ""))
            else:
                report.append("%s %d removed" % (unit, victim))
            del cell[victim]
            cell.append(list(blank))


def fit_cols(cell, left, right, report):
    """The same squeeze across: a blank or repeated column nearest the
    overflowing side is removed until the ink lies in columns left..right."""
    columns = transpose(cell)
    # Columns have no baseline: squeezing only, never a move.
    fitted = fit_rows(columns, left, right, len(columns), report, "column")
    return transpose(fitted)


def font_cell(font, code):
    cell = font.cell(unicode_of(code))
    if cell is None:
        raise SystemExit("font %s has no glyph for code %d (U+%04X)" %
                         (font.name(), code, unicode_of(code)))
    if font.cell_width != 6:
        raise SystemExit("font %s is %d pixels wide, not 6" % (font.name(), font.cell_width))
    return cell


# --------------------------------------------------------------------------
# GlyphTable: 148 cells of 11 dot columns for sideways printing
# --------------------------------------------------------------------------

GLYPH_CELLS = 148
FIRST_LINE_CELL = 137

# The cells whose bytes are fixed: the blank, "!", "A" and "B", and the eleven
# line characters.
GIVEN_GLYPH_CELLS = {
    0: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    1: [0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 4],
    33: [0, 0, 17, 17, 17, 31, 17, 17, 17, 10, 4],
    34: [0, 0, 30, 17, 17, 17, 30, 18, 17, 17, 30],
    137: [0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0],
    138: [8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8],
    139: [0, 0, 0, 0, 0, 15, 8, 8, 8, 8, 8],
    140: [8, 8, 8, 8, 8, 15, 8, 8, 8, 8, 8],
    141: [8, 8, 8, 8, 8, 255, 0, 0, 0, 0, 0],
    142: [8, 8, 8, 8, 8, 15, 0, 0, 0, 0, 0],
    143: [8, 8, 8, 8, 8, 248, 0, 0, 0, 0, 0],
    144: [0, 0, 0, 0, 0, 248, 8, 8, 8, 8, 8],
    145: [8, 8, 8, 8, 8, 255, 8, 8, 8, 8, 8],
    146: [8, 8, 8, 8, 8, 248, 8, 8, 8, 8, 8],
    147: [0, 0, 0, 0, 0, 255, 8, 8, 8, 8, 8],
}
LINE_CELL_CODES = [196, 179, 192, 195, 194, 218, 191, 217, 197, 180, 193]

# 6x13 has a cap height of 9 and a descent of 2: cell rows 2 to 12 are the
# eleven dot columns, row 10 the baseline. Its ink is five columns wide.
SIDEWAYS_TOP, SIDEWAYS_BOTTOM, SIDEWAYS_BASELINE = 2, 12, 10

SIDEWAYS_RULE = """\
Cells 0-136 are the codes 32-168. Each comes from the font's glyph for the
code page 437 character, on the font's 6x13 cell (rows and pixel columns
counted from 0 at the top left): the cell rows 2 to 12 (the cap height of 9
down to the baseline in row 10, then the two rows of the descent) become the
11 dot columns, row 12 first, and the pixel columns 0 to 4 become bits 4 to 0
(the left of the character is bit 4, the upper pin on the paper). A glyph whose
ink reaches above row 2 or into pixel column 5 is fitted: a glyph that floats
above the baseline is moved down; any other loses the blank or repeated row
(or column) nearest the overflowing edge, one at a time, and the rest closes
up.

The blank, "!", "A", "B" and the eleven line cells 137-147 are fixed bytes,
not taken from the font."""


def sideways_cell(font, code, report):
    cell = font_cell(font, code)
    cell = fit_cols(cell, 0, 4, report)
    cell = fit_rows(cell, SIDEWAYS_TOP, SIDEWAYS_BOTTOM, SIDEWAYS_BASELINE, report)
    column_bytes = []
    for y in range(SIDEWAYS_BOTTOM, SIDEWAYS_TOP - 1, -1):
        value = 0
        for x in range(5):
            if cell[y][x]:
                value |= 1 << (4 - x)
        column_bytes.append(value)
    return column_bytes


def build_glyph_table(font, log):
    cells = []
    for index in range(GLYPH_CELLS):
        if index in GIVEN_GLYPH_CELLS:
            cells.append(list(GIVEN_GLYPH_CELLS[index]))
            continue
        report = []
        cells.append(sideways_cell(font, index + 32, report))
        if report:
            log.append("sideways %d (code %d): %s" % (index, index + 32, "; ".join(report)))
    return cells


def glyph_cell_label(index):
    if index >= FIRST_LINE_CELL:
        code = LINE_CELL_CODES[index - FIRST_LINE_CELL]
        return "line character %d %s" % (code, chr(unicode_of(code)))
    code = index + 32
    return "code %d %s" % (code, printable(code))


def printable(code):
    ch = chr(unicode_of(code))
    return {" ": "blank", "\\": "backslash"}.get(ch, ch)


def generated_header(font, font_file, rule):
    """The opening comment of a generated file: by what, from which font, by which rule."""
    paragraphs = [
        "Generated by `%s`; do not edit by hand: change the script and run it again. Font: %s, "
        "the misc-fixed font %s (\"%s\") of Debian's package xfonts-base, read from %s."
        % (COMMAND, os.path.basename(font_file), font.name(),
           font.properties.get("COPYRIGHT", ""), font_file)
    ] + [" ".join(p.split()) for p in rule.split("\n\n")]
    out = []
    for k, paragraph in enumerate(paragraphs):
        if k:
            out.append("//")
        out += ["// " + line for line in textwrap.wrap(paragraph, 96, break_on_hyphens=False)]
    return out


def write_glyph_table(cells, font, font_file):
    out = generated_header(font, font_file, SIDEWAYS_RULE)
    out.append("#include \"boxchart/glyph_table.h\"")
    out.append("")
    out.append("namespace boxchart {")
    out.append("")
    out.append("// clang-format off")
    out.append("constexpr std::array<GlyphCell, kGlyphCellCount> GlyphTable{{")
    for index, cell in enumerate(cells):
        values = ", ".join("%3d" % v for v in cell)
        out.append("    {{%s}},  // %3d: %s" % (values, index, glyph_cell_label(index)))
    out.append("}};")
    out.append("// clang-format on")
    out.append("")
    out.append("const GlyphCell& GlyphCellAt(int index) {")
    out.append("    if (index < 0 || index >= kGlyphCellCount) {")
    out.append("        index = 0;")
    out.append("    }")
    out.append("    return GlyphTable[static_cast<std::size_t>(index)];")
    out.append("}")
    out.append("")
    out.append("}  // namespace boxchart")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------
# EpsonCharacterSet: the 2471-byte download for an Epson FX
# --------------------------------------------------------------------------

EPSON_CODES = [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x11, 0x15, 0x16, 0x17, 0x19,
               0x1C, 0x1D, 0x1E, 0x1F, 0x5F] + list(range(0x80, 0xFF))
EPSON_HEADER = [0x1B, 0x40, 0x1B, 0x3A, 0x00, 0x00, 0x00, 0x1B, 0x25, 0x01, 0x00, 0x1B, 0x36,
                0x1B, 0x49, 0x01]
EPSON_TRAILER = [0x1B, 0x49, 0x01, 0x1A, 0x00, 0x00, 0x00]
EPSON_LENGTH = 2471
DESCENDER_CODES = {0x5F, 0x87, 0xA6, 0xA7}

# The glyphs whose bytes are fixed: attribute byte, then columns 1 to 11.
GIVEN_EPSON = {
    0xB3: (0x87, [0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00]),
    0xB4: (0x87, [0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x00]),
    0xBF: (0x87, [0x10, 0x00, 0x10, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00]),
    0xC0: (0x8B, [0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x10, 0x00, 0x10]),
    0xC2: (0x8B, [0x10, 0x00, 0x10, 0x00, 0x10, 0x0F, 0x10, 0x00, 0x10, 0x00, 0x10]),
    0xC3: (0x8B, [0x00, 0x00, 0x00, 0x00, 0x00, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10]),
    0xC4: (0x8B, [0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10]),
    0xC5: (0x8B, [0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10]),
    0xD9: (0x87, [0x10, 0x00, 0x10, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00]),
    0xDA: (0x8B, [0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x10, 0x00, 0x10]),
    0x5F: (0x0B, [0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01]),
}

# Box-drawing characters as arms (up, down, left, right), 1 single, 2 double.
BOX_ARMS = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}

# Where the lines run: columns 1-11, bits 7 (top pin) to 0.
V_SINGLE, V_DOUBLE = [6], [4, 8]
H_SINGLE, H_DOUBLE = [4], [5, 3]

EPSON_RULE = """\
Structure: ESC @, ESC : NUL NUL NUL, ESC % 1 NUL, ESC 6, ESC I 1, then 144
definitions ESC & NUL c c a d1..d11 (bit 7 of a column byte is the top pin),
ESC I 1, and the four closing bytes 1A 00 00 00.

The underline 5F and the
box-drawing characters B3 B4 BF C0 C2 C3 C4 C5 D9 DA are fixed bytes, and the
other box-drawing characters (B3-DA) are drawn by the same rule, which gives
those ten exactly: a single
horizontal line is pin bit 4 in the odd columns 1, 3 ... 11, a double one bits
5 and 3; a single vertical line is column 6 on all eight pins, a double one
columns 4 and 8. A single line crosses a double one, double lines meet in
corners. Where two dots would stand side by side in one row, the dot of the
vertical line goes when it has neighbours on both sides or runs on above and
below, otherwise the dot of the horizontal line goes.

Shades and blocks (B0-B2, DB-DF) use the odd columns: B0 88/22, B1 AA/55,
B2 EE/BB alternating, DB FF, DC 0F, DF F0, DD columns 1-5, DE columns 7-11.

Every other glyph comes from the font's glyph for the code page 437
character, on the font's 6x10 cell (rows and pixel columns counted from 0 at
the top left; cap height 7 in rows 1 to 7, baseline row 7): cell rows 1 to 8
become pins 1 to 8, bits 7 to 0 (rows 2 to 9 for the descender codes 87, A6,
A7); pixel column k goes to column 2k + 2 (2, 4 ... 10), or, when the glyph
uses pixel column 5, to column 2k + 1 (1, 3 ... 11), so that no two dots of a
row are neighbours. A glyph whose ink leaves the eight rows is fitted: a glyph
that floats above the baseline is moved; any other loses the blank or
repeated row nearest the overflowing edge, one at a time, and the rest closes
up; a glyph without such a row is moved by one row.

Attribute byte: 80 hexadecimal (0 for 5F, 87, A6, A7) plus the last column
with a dot, plus one, kept within 6 to 11. No byte of the set is 23
hexadecimal: a column that would be 23 loses its lowest dot."""


def box_glyph(arms):
    """The eleven columns of a box-drawing character drawn from its arms."""
    up, down, left, right = arms
    grid = [[0] * 8 for _ in range(12)]  # grid[column][bit], columns 1..11

    def hline(bit, x_from, x_to):
        for x in range(x_from, x_to + 1):
            if x % 2 == 1:
                grid[x][bit] = 1

    def vline(x, bit_from, bit_to):
        for bit in range(bit_to, bit_from + 1):
            grid[x][bit] = 1

    vw = max(up, down)
    hw = max(left, right)
    vcols = V_DOUBLE if vw == 2 else V_SINGLE
    hbits = H_DOUBLE if hw == 2 else H_SINGLE
    if vw == 2 and hw == 2:
        # Two double lines meet as a pipe: each arm is a pair of walls out of
        # the centre square, and a side without an arm closes the square.
        x0, x1 = V_DOUBLE
        b0, b1 = H_DOUBLE  # upper, lower
        if up:
            vline(x0, 7, b0)
            vline(x1, 7, b0)
        else:
            hline(b0, x0, x1)
        if down:
            vline(x0, b1, 0)
            vline(x1, b1, 0)
        else:
            hline(b1, x0, x1)
        if left:
            hline(b0, 1, x0)
            hline(b1, 1, x0)
        else:
            vline(x0, b0, b1)
        if right:
            hline(b0, x1, 11)
            hline(b1, x1, 11)
        else:
            vline(x1, b0, b1)
    else:
        # At least one line is single: it runs through or ends at the other.
        through_v = bool(up and down)
        through_h = bool(left and right)
        for bit in hbits:
            if left:
                hline(bit, 1, (min(vcols) if through_v else max(vcols)) if vw else 11)
            if right:
                hline(bit, (max(vcols) if through_v else min(vcols)) if vw else 1, 11)
        for x in vcols:
            if up:
                vline(x, 7, (max(hbits) if through_h else min(hbits)) if hw else 0)
            if down:
                vline(x, (min(hbits) if through_h else max(hbits)) if hw else 7, 0)
    # No two dots side by side in one row.
    drop = set()
    for x in range(2, 11, 2):
        for bit in range(8):
            if not grid[x][bit]:
                continue
            left_dot = grid[x - 1][bit]
            right_dot = grid[x + 1][bit]
            if not (left_dot or right_dot):
                continue
            runs_on = 0 < bit < 7 and grid[x][bit + 1] and grid[x][bit - 1]
            if (left_dot and right_dot) or runs_on:
                drop.add((x, bit))
            else:
                drop.add((x - 1 if left_dot else x + 1, bit))
    for x, bit in drop:
        grid[x][bit] = 0
    return [sum(grid[x][bit] << bit for bit in range(8)) for x in range(1, 12)]


def shade_glyph(code):
    odd = {
        0xB0: [0x88, 0x22],
        0xB1: [0xAA, 0x55],
        0xB2: [0xEE, 0xBB],
        0xDB: [0xFF, 0xFF],
        0xDC: [0x0F, 0x0F],
        0xDF: [0xF0, 0xF0],
    }
    columns = [0] * 11
    if code in odd:
        for k, x in enumerate(range(1, 12, 2)):
            columns[x - 1] = odd[code][k % 2]
    elif code == 0xDD:
        for x in (1, 3, 5):
            columns[x - 1] = 0xFF
    elif code == 0xDE:
        for x in (7, 9, 11):
            columns[x - 1] = 0xFF
    return columns


def font_epson_glyph(font, code, report):
    descender = code in DESCENDER_CODES
    top, bottom = (2, 9) if descender else (1, 8)
    baseline = font.ascent - 1
    cell = fit_rows(font_cell(font, code), top, bottom, baseline, report)
    wide = any(row[5] for row in cell)
    columns = [0] * 11
    for y in range(top, bottom + 1):
        bit = 7 - (y - top)
        for x in range(6 if wide else 5):
            if cell[y][x]:
                columns[(2 * x + 1 if wide else 2 * x + 2) - 1] |= 1 << bit
    return columns


def epson_attribute(code, columns):
    used = [x + 1 for x, value in enumerate(columns) if value]
    last = used[-1] if used else 0
    end = min(11, max(6, last + 1))
    return (0x00 if code in DESCENDER_CODES else 0x80) | end


def build_epson_glyphs(font, log):
    glyphs = []
    for code in EPSON_CODES:
        if code in GIVEN_EPSON:
            attribute, columns = GIVEN_EPSON[code]
            glyphs.append((code, attribute, list(columns)))
            continue
        report = []
        if code in BOX_ARMS:
            columns = box_glyph(BOX_ARMS[code])
        elif code in (0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF):
            columns = shade_glyph(code)
        else:
            columns = font_epson_glyph(font, code, report)
        for x, value in enumerate(columns):
            if value == 0x23:
                columns[x] = 0x22
                report.append("column %d 23 became 22" % (x + 1))
        if report:
            log.append("epson %02X: %s" % (code, "; ".join(report)))
        glyphs.append((code, epson_attribute(code, columns), columns))
    return glyphs


def check_box_rule():
    """The drawing rule for box characters must give the fixed ones exactly."""
    for code, (attribute, columns) in GIVEN_EPSON.items():
        if code in BOX_ARMS:
            drawn = box_glyph(BOX_ARMS[code])
            if drawn != columns or epson_attribute(code, drawn) != attribute:
                raise SystemExit("box rule gives %02X %s, fixed %s" %
                                 (code, bytes(drawn).hex(" "), bytes(columns).hex(" ")))


def epson_bytes(glyphs):
    data = list(EPSON_HEADER)
    for code, attribute, columns in glyphs:
        data += [0x1B, 0x26, 0x00, code, code, attribute] + columns
    data += EPSON_TRAILER
    return data


def verify_epson(data, glyphs):
    assert len(data) == EPSON_LENGTH, len(data)
    assert 0x23 not in data
    for code, attribute, columns in glyphs:
        for x in range(10):
            assert columns[x] & columns[x + 1] == 0, "%02X has neighbouring dots" % code


def write_epson_set(glyphs, font, font_file):
    out = generated_header(font, font_file, EPSON_RULE)
    out.append("#include \"options/epson_character_set.h\"")
    out.append("")
    out.append("namespace options {")
    out.append("")
    out.append("// clang-format off")
    out.append("constexpr std::array<std::uint8_t, kEpsonCharacterSetLength> EpsonCharacterSet{{")
    out.append("    // ESC @, ESC : NUL NUL NUL, ESC % 1 NUL, ESC 6, ESC I 1")
    out.append("    " + ", ".join("0x%02X" % b for b in EPSON_HEADER) + ",")
    out.append("    // ESC & NUL c c, attribute, columns 1 to 11")
    for code, attribute, columns in glyphs:
        values = [0x1B, 0x26, 0x00, code, code, attribute] + columns
        out.append("    %s,  // %02X %s" % (", ".join("0x%02X" % b for b in values), code,
                                          printable(code)))
    out.append("    // ESC I 1, closing bytes")
    out.append("    " + ", ".join("0x%02X" % b for b in EPSON_TRAILER) + ",")
    out.append("}};")
    out.append("// clang-format on")
    out.append("")
    out.append("std::string_view EpsonCharacterSetBytes() {")
    out.append("    return {reinterpret_cast<const char*>(EpsonCharacterSet.data()), "
               "EpsonCharacterSet.size()};")
    out.append("}")
    out.append("")
    out.append("}  // namespace options")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font-dir", default=DEFAULT_FONT_DIR)
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args()

    log = []
    sideways_path = os.path.join(args.font_dir, SIDEWAYS_FONT)
    epson_path = os.path.join(args.font_dir, EPSON_FONT)
    sideways_font = PcfFont(sideways_path)
    epson_font = PcfFont(epson_path)

    cells = build_glyph_table(sideways_font, log)
    check_box_rule()
    glyphs = build_epson_glyphs(epson_font, log)
    data = epson_bytes(glyphs)
    verify_epson(data, glyphs)

    outputs = {
        os.path.join(REPO, "boxchart", "glyph_table.cpp"):
            write_glyph_table(cells, sideways_font, sideways_path),
        os.path.join(REPO, "options", "epson_character_set.cpp"):
            write_epson_set(glyphs, epson_font, epson_path),
    }
    for line in log:
        print(line)
    stale = False
    for path, text in outputs.items():
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            print("%s %s" % ("up to date" if same else "DIFFERS", os.path.relpath(path, REPO)))
            stale = stale or not same
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote %s" % os.path.relpath(path, REPO))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
