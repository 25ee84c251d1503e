#!/usr/bin/env python3
"""Draws SWBOX's two character tables to PNG files, so that a person can look at them.

    python3 tools/glyphs/render_glyphs.py [OUTPUT_DIR]     (default: the current directory)

It reads the committed tables (boxchart/glyph_table.cpp and
options/epson_character_set.cpp), not the font, and writes

  glyph_table_cells.png       the 148 sideways cells turned upright, 16 to a row,
                              each labelled with its index in hexadecimal; the two
                              descender columns (dot columns 1 and 2) are shaded,
                              and a thin line marks the left edge of bits 4 to 0
  glyph_table_printed.png     a sample page image printed sideways as the printer
                              puts it on the paper (regular width, 120 dots an inch
                              across, line spacing 18/216 inch): turn it a quarter
                              turn to the left to read it
  glyph_table_turned.png      the same paper turned so that it reads
  epson_character_set.png     the 144 download glyphs as the printer draws them
                              (11 half-dot columns, 9 pins), 16 to a row, labelled
                              with their code in hexadecimal, then sample boxes
                              drawn with the box-drawing glyphs at 8-pin lines

Dots are drawn to scale: a pin is 1/72 inch, a column 1/120 inch (1/60 inch
for the Epson glyphs' full dots, which stand on the 1/120 inch half-dot grid).
Standard library only (PNG written with zlib and struct).
"""

import os
import re
import struct
import sys
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# --------------------------------------------------------------------------
# Reading the tables back from the generated sources
# --------------------------------------------------------------------------


def table_numbers(path, start_marker):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index(start_marker):]
    body = body[: body.index("}};") + 3]
    body = re.sub(r"//[^\n]*", "", body)
    body = body[body.index("{{"):]
    return [int(n, 0) for n in re.findall(r"\b(0x[0-9A-Fa-f]+|\d+)\b", body)]


def read_glyph_table():
    numbers = table_numbers(os.path.join(REPO, "boxchart", "glyph_table.cpp"), "GlyphTable{{")
    assert len(numbers) == 148 * 11, len(numbers)
    return [numbers[i * 11 : (i + 1) * 11] for i in range(148)]


def read_epson_set():
    data = table_numbers(os.path.join(REPO, "options", "epson_character_set.cpp"),
                         "EpsonCharacterSet{{")
    assert len(data) == 2471, len(data)
    glyphs = []
    for k in range(144):
        at = 16 + 17 * k
        assert data[at : at + 3] == [0x1B, 0x26, 0x00]
        glyphs.append((data[at + 3], data[at + 5], data[at + 6 : at + 17]))
    return glyphs


# --------------------------------------------------------------------------
# A grey-scale canvas and a PNG writer
# --------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height, shade=255):
        self.width, self.height = width, height
        self.pixels = bytearray([shade]) * (width * height)

    def rect(self, x, y, w, h, shade):
        for yy in range(max(0, y), min(self.height, y + h)):
            row = yy * self.width
            for xx in range(max(0, x), min(self.width, x + w)):
                self.pixels[row + xx] = shade

    def turned_left(self):
        """The canvas turned a quarter turn anticlockwise."""
        out = Canvas(self.height, self.width)
        for y in range(self.height):
            for x in range(self.width):
                out.pixels[(self.width - 1 - x) * out.width + y] = self.pixels[y * self.width + x]
        return out

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            raw += self.pixels[y * self.width : (y + 1) * self.width]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 0, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# A 3x5 font for the labels: hexadecimal digits.
LABEL_FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111",
    "F": "111100110100100",
}


def label(canvas, x, y, text, scale=2, shade=96):
    for k, ch in enumerate(text):
        bits = LABEL_FONT[ch]
        for i, bit in enumerate(bits):
            if bit == "1":
                canvas.rect(x + (k * 4 + i % 3) * scale, y + (i // 3) * scale, scale, scale, shade)


# --------------------------------------------------------------------------
# The sideways cells
# --------------------------------------------------------------------------

PIN = 5  # pixels per 1/72 inch
HALF = 3  # pixels per 1/120 inch


def draw_cells(cells):
    """The cells turned upright: dot column 11 at the top, bit 4 on the left."""
    scale = 6
    cols, cell_w, cell_h = 16, 8 * scale, 11 * scale
    box_w, box_h = cell_w + 2 * scale, cell_h + 4 * scale
    rows = (len(cells) + cols - 1) // cols
    canvas = Canvas(cols * box_w + scale, rows * box_h + scale)
    for index, cell in enumerate(cells):
        bx = (index % cols) * box_w + scale
        by = (index // cols) * box_h + scale
        label(canvas, bx, by, "%02X" % index)
        top = by + 3 * scale
        canvas.rect(bx, top + 9 * scale, cell_w, 2 * scale, 232)  # descender columns 1-2
        for j, value in enumerate(cell):
            y = top + (10 - j) * scale
            for bit in range(8):
                if value >> bit & 1:
                    x = bx + (7 - bit) * scale
                    canvas.rect(x, y, scale - 1, scale - 1, 0)
        canvas.rect(bx + 3 * scale, top, 1, cell_h, 200)  # left of bits 4..0 starts at x=3
    return canvas


def sample_page_image():
    """Lines of a small page image: every text cell, and a box chart fragment."""
    lines = [bytes(range(32 + 16 * k, min(169, 48 + 16 * k))) for k in range(9)]
    chart = [
        "",
        "┌──────────┐  ┌─┬─┐",
        "│Smith, Ann│  ├─┼─┤",
        "│1890-1950 │  └─┴─┘",
        "└─────┬────┘",
        "      │",
        "  ┌───┴───┐",
        "  │Ben    │",
    ]
    lines += [text.encode("cp437") for text in chart]
    width = max(len(line) for line in lines)
    return [line.ljust(width, b" ") for line in lines]


def cell_index(code):
    line_codes = [196, 179, 192, 195, 194, 218, 191, 217, 197, 180, 193]
    if 32 <= code < 169:
        return code - 32
    if code in line_codes:
        return 137 + line_codes.index(code)
    return 0


def draw_printed(cells, page, spacing_pins=6):
    """The paper of a sideways print: one print line per page column, the page
    lines across it from the bottom line (left) to the top line (right)."""
    lines, width = len(page), len(page[0])
    margin = 10
    canvas = Canvas(lines * 14 * HALF + 2 * margin, (width * spacing_pins + 8) * PIN + 2 * margin)
    for c in range(width):
        y0 = margin + c * spacing_pins * PIN
        x = margin
        for line in range(lines - 1, -1, -1):
            i = cell_index(page[line][c])
            cell = cells[i]
            tail = [cell[10]] * 3 if i >= 137 else [0, 0, 0]
            for value in list(cell) + tail:
                for bit in range(8):
                    if value >> bit & 1:
                        canvas.rect(x - 1, y0 + (7 - bit) * PIN, HALF + 2, PIN, 0)
                x += HALF
    return canvas


# --------------------------------------------------------------------------
# The Epson glyphs
# --------------------------------------------------------------------------


def draw_epson_glyph(canvas, x0, y0, attribute, columns):
    """One glyph: columns 1-11 on the half-dot grid, 9 pins; a descender glyph's
    8 pins are pins 2 to 9."""
    first_pin = 0 if attribute & 0x80 else 1
    for k, value in enumerate(columns):
        for bit in range(8):
            if value >> bit & 1:
                pin = first_pin + 7 - bit
                # A dot is about as wide as a pin is high.
                canvas.rect(x0 + k * HALF - 1, y0 + pin * PIN, 2 * HALF + 1, PIN, 0)


def draw_epson(glyphs):
    by_code = {code: (attribute, columns) for code, attribute, columns in glyphs}
    cols = 16
    cell_w, cell_h = 12 * HALF, 9 * PIN
    box_w, box_h = cell_w + 4 * HALF, cell_h + 28
    rows = (len(glyphs) + cols - 1) // cols
    sample = [
        [0xDA, 0xC4, 0xC4, 0xC2, 0xC4, 0xC4, 0xBF, 0x20, 0xC9, 0xCD, 0xCD, 0xCB, 0xCD, 0xCD, 0xBB,
         0x20, 0xD5, 0xCD, 0xD1, 0xCD, 0xB8, 0x20, 0xD6, 0xC4, 0xD2, 0xC4, 0xB7, 0x20, 0xB0, 0xB1,
         0xB2, 0xDB],
        [0xB3, 0x20, 0x20, 0xB3, 0x20, 0x20, 0xB3, 0x20, 0xBA, 0x20, 0x20, 0xBA, 0x20, 0x20, 0xBA,
         0x20, 0xB3, 0x20, 0xB3, 0x20, 0xB3, 0x20, 0xBA, 0x20, 0xBA, 0x20, 0xBA, 0x20, 0xB0, 0xB1,
         0xB2, 0xDB],
        [0xC3, 0xC4, 0xC4, 0xC5, 0xC4, 0xC4, 0xB4, 0x20, 0xCC, 0xCD, 0xCD, 0xCE, 0xCD, 0xCD, 0xB9,
         0x20, 0xC6, 0xCD, 0xD8, 0xCD, 0xB5, 0x20, 0xC7, 0xC4, 0xD7, 0xC4, 0xB6, 0x20, 0xDC, 0xDC,
         0xDF, 0xDF],
        [0xB3, 0x20, 0x20, 0xB3, 0x20, 0x20, 0xB3, 0x20, 0xBA, 0x20, 0x20, 0xBA, 0x20, 0x20, 0xBA,
         0x20, 0xB3, 0x20, 0xB3, 0x20, 0xB3, 0x20, 0xBA, 0x20, 0xBA, 0x20, 0xBA, 0x20, 0xDD, 0xDE,
         0xDD, 0xDE],
        [0xC0, 0xC4, 0xC4, 0xC1, 0xC4, 0xC4, 0xD9, 0x20, 0xC8, 0xCD, 0xCD, 0xCA, 0xCD, 0xCD, 0xBC,
         0x20, 0xD4, 0xCD, 0xCF, 0xCD, 0xBE, 0x20, 0xD3, 0xC4, 0xD0, 0xC4, 0xBD, 0x20, 0x5F, 0x5F,
         0x5F, 0x5F],
        [0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x20, 0xA0, 0xA1, 0xA2,
         0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0x20, 0xE0, 0xE1, 0xE2, 0xE3, 0x20, 0xF1, 0xF2, 0xF3, 0xF6,
         0xF8, 0xFB],
    ]
    sample_h = len(sample) * 8 * PIN + 2 * 9 * PIN
    sample_w = max(len(line) for line in sample) * 12 * HALF + 16
    canvas = Canvas(max(cols * box_w + 8, sample_w), rows * box_h + 8 + sample_h + 40)
    for k, (code, attribute, columns) in enumerate(glyphs):
        bx = (k % cols) * box_w + 8
        by = (k // cols) * box_h + 8
        label(canvas, bx, by, "%02X" % code)
        top = by + 14
        canvas.rect(bx, top, 11 * HALF + HALF, 9 * PIN, 236)
        draw_epson_glyph(canvas, bx, top, attribute, columns)
    # Sample boxes, 8 pins to a line so that vertical lines meet; text line at 12 pins.
    y = rows * box_h + 24
    for r, line in enumerate(sample):
        for k, code in enumerate(line):
            if code in by_code:
                attribute, columns = by_code[code]
                draw_epson_glyph(canvas, 8 + k * 12 * HALF, y, attribute, columns)
        y += 8 * PIN if r < len(sample) - 2 else 12 * PIN
    return canvas


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out_dir, exist_ok=True)
    cells = read_glyph_table()
    draw_cells(cells).save(os.path.join(out_dir, "glyph_table_cells.png"))
    printed = draw_printed(cells, sample_page_image())
    printed.save(os.path.join(out_dir, "glyph_table_printed.png"))
    printed.turned_left().save(os.path.join(out_dir, "glyph_table_turned.png"))
    draw_epson(read_epson_set()).save(os.path.join(out_dir, "epson_character_set.png"))
    for name in ("glyph_table_cells", "glyph_table_printed", "glyph_table_turned",
                 "epson_character_set"):
        print(os.path.join(out_dir, name + ".png"))


if __name__ == "__main__":
    main()
