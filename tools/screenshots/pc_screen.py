"""The PC text screen as sw_screendump writes it, and its picture.

A screen file holds the 80 x 25 cells row by row as pairs of a code page 437 character
and an attribute byte (4000 bytes, as in the PC's text memory), then the border colour,
the cursor row and column (1-based), whether the cursor is shown, and the cursor's first
and last scan line: 4006 bytes.

An attribute byte is background x 16 + foreground; with blinking on (the PC's default),
bit 7 makes the foreground blink and leaves the backgrounds 0-7. A picture shows a
blinking character in its visible phase.
"""

from png_writer import palette_png

ROWS = 25
COLS = 80
SCREEN_FILE_SIZE = ROWS * COLS * 2 + 6

# The 16 text colours of a colour display (CGA/EGA/VGA), by colour number.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x00, 0x00, 0xAA),  # 1 blue
    (0x00, 0xAA, 0x00),  # 2 green
    (0x00, 0xAA, 0xAA),  # 3 cyan
    (0xAA, 0x00, 0x00),  # 4 red
    (0xAA, 0x00, 0xAA),  # 5 magenta
    (0xAA, 0x55, 0x00),  # 6 brown
    (0xAA, 0xAA, 0xAA),  # 7 light grey
    (0x55, 0x55, 0x55),  # 8 dark grey
    (0x55, 0x55, 0xFF),  # 9 light blue
    (0x55, 0xFF, 0x55),  # 10 light green
    (0x55, 0xFF, 0xFF),  # 11 light cyan
    (0xFF, 0x55, 0x55),  # 12 light red
    (0xFF, 0x55, 0xFF),  # 13 light magenta
    (0xFF, 0xFF, 0x55),  # 14 yellow
    (0xFF, 0xFF, 0xFF),  # 15 white
]

# Glyphs of the control codes 1-31, which the PC's character generator draws
# as symbols (0 is blank), and of 127.
_CONTROL_GLYPHS = [
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]  # fmt: skip


def unicode_of(byte):
    """The Unicode code point of the glyph of code page 437 byte `byte`."""
    if byte < 32:
        return _CONTROL_GLYPHS[byte]
    if byte == 127:
        return 0x2302
    return ord(bytes([byte]).decode("cp437"))


def colours_of(attr):
    """(foreground, background, blinking) of an attribute byte."""
    return attr & 0x0F, (attr >> 4) & 0x07, bool(attr & 0x80)


class PcScreen:
    def __init__(self, data):
        if len(data) != SCREEN_FILE_SIZE:
            raise ValueError(f"a screen file has {SCREEN_FILE_SIZE} bytes, not {len(data)}")
        self.cells = [
            [(data[2 * (r * COLS + c)], data[2 * (r * COLS + c) + 1]) for c in range(COLS)]
            for r in range(ROWS)
        ]
        tail = data[ROWS * COLS * 2 :]
        self.border = tail[0] & 0x0F
        self.cursor_row, self.cursor_col = tail[1], tail[2]
        self.cursor_visible = bool(tail[3])
        self.cursor_start, self.cursor_end = tail[4], tail[5]

    @classmethod
    def load(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    def row_text(self, row):
        """Row `row` (1-based) as text, trailing blanks (and NULs) removed."""
        chars = [ch for ch, _ in self.cells[row - 1]]
        while chars and chars[-1] in (0x20, 0x00):
            chars.pop()
        return "".join(chr(unicode_of(ch)) for ch in chars)

    def lines(self):
        """The rows up to the last one that is not blank, as a headless run
        prints the final screen."""
        lines = [self.row_text(r) for r in range(1, ROWS + 1)]
        while lines and not lines[-1]:
            lines.pop()
        return lines


def cursor_pixel_rows(start, end, cell_height):
    """The pixel rows of a cell that the cursor covers, from its scan lines.

    Scan lines count in the adapter's own cell: 8 lines on a colour display
    (cursor 6-7), 14 on a monochrome one (12-13)."""
    lines = 14 if end > 7 else 8
    if start > end or start >= lines:
        return range(0)
    first = start * cell_height // lines
    last = ((end + 1) * cell_height + lines - 1) // lines
    return range(first, min(last, cell_height))


def render(screen, font, border_x=12, border_y=10):
    """The screen as a PNG (bytes): every cell's glyph in its colours, the
    cursor where it is shown, and a margin in the border colour."""
    cw, ch = font.cell_width, font.cell_height
    width = COLS * cw + 2 * border_x
    height = ROWS * ch + 2 * border_y
    pixels = [bytearray([screen.border]) * width for _ in range(height)]
    glyphs = {}
    for r in range(ROWS):
        for c in range(COLS):
            code, attr = screen.cells[r][c]
            fg, bg, _blink = colours_of(attr)
            if code not in glyphs:
                glyphs[code] = font.cell(unicode_of(code)) or font.cell(0xFFFD) or [[0] * cw] * ch
            glyph = glyphs[code]
            x0, y0 = border_x + c * cw, border_y + r * ch
            for y in range(ch):
                line = pixels[y0 + y]
                bits = glyph[y]
                for x in range(cw):
                    line[x0 + x] = fg if bits[x] else bg
    if screen.cursor_visible and 1 <= screen.cursor_row <= ROWS and 1 <= screen.cursor_col <= COLS:
        _, attr = screen.cells[screen.cursor_row - 1][screen.cursor_col - 1]
        fg, _, _ = colours_of(attr)
        x0 = border_x + (screen.cursor_col - 1) * cw
        y0 = border_y + (screen.cursor_row - 1) * ch
        for y in cursor_pixel_rows(screen.cursor_start, screen.cursor_end, ch):
            for x in range(cw):
                pixels[y0 + y][x0 + x] = fg
    return palette_png(width, height, PALETTE, [bytes(p) for p in pixels])
