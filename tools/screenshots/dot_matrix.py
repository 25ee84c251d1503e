"""What an Epson-compatible 8-pin dot-matrix printer puts on paper, from the bytes sent
to it: bit-image graphics (ESC K, ESC L, ESC Y, ESC Z, ESC *), line spacing (ESC 3 n,
ESC A n, ESC 0, ESC 1, ESC 2), line feeds, carriage returns and form feeds.

Positions are kept in 1/240 inch across the paper and 1/216 inch down it. The print
head's top pin prints at the current line; the eight pins are 1/72 inch (3/216) apart,
bit 7 of a graphics byte being the top pin. Text characters are not drawn: they are
counted, and move the head by 1/10 inch (sideways printing sends none).
"""

from png_writer import grey_png

ESC = 0x1B

# Horizontal dot spacing of the bit-image densities, in 1/240 inch.
_DENSITY_STEP = {"K": 4, "L": 2, "Y": 2, "Z": 1}
_STAR_MODE_STEP = {0: 4, 1: 2, 2: 2, 3: 1, 4: 3, 5: 3, 6: 8 / 3, 7: 2}

# ESC commands without graphics data and the number of parameter bytes each takes.
_ESC_PARAMETERS = {
    "@": 0, "E": 0, "F": 0, "G": 0, "H": 0, "4": 0, "5": 0, "M": 0, "P": 0, "O": 0,
    "T": 0, "8": 0, "9": 0, "<": 0,
    "!": 1, "-": 1, "W": 1, "S": 1, "N": 1, "Q": 1, "l": 1, "x": 1, "k": 1, "U": 1, "p": 1,
    "J": 1, "3": 1, "A": 1,
}  # fmt: skip

PAGE_LENGTH = 11 * 216  # 11-inch continuous forms


class PrinterError(Exception):
    pass


class Paper:
    """The dots the printer made, and what it met on the way."""

    def __init__(self):
        self.dots = []  # (x in 1/240 inch, y in 1/216 inch) of each dot's centre
        self.text_bytes = 0  # printable characters, not drawn
        self.form_feeds = 0
        self.line_feeds = 0


def interpret(data):
    """Runs the printer on `data` (bytes) and returns the Paper."""
    paper = Paper()
    x = 0.0
    y = 0
    spacing = 36  # 1/6 inch
    i = 0
    n = len(data)

    def need(count):
        if i + count > n:
            raise PrinterError(f"command at byte {i - 1} cut short")

    while i < n:
        b = data[i]
        i += 1
        if b == 13:
            x = 0.0
        elif b == 10:
            y += spacing
            paper.line_feeds += 1
        elif b == 12:
            x = 0.0
            y = (y // PAGE_LENGTH + 1) * PAGE_LENGTH
            paper.form_feeds += 1
        elif b in (0, 7, 14, 15, 17, 18, 19, 20, 24, 127):
            pass  # NUL, bell, width and select codes: nothing on the paper
        elif b == 8:
            x = max(0.0, x - 24)
        elif b == 9:
            x = (int(x) // 192 + 1) * 192  # tab stops every 8 characters
        elif b == ESC:
            need(1)
            command = chr(data[i])
            i += 1
            if command in _DENSITY_STEP or command == "*":
                step = _DENSITY_STEP.get(command)
                if command == "*":
                    need(1)
                    mode = data[i]
                    i += 1
                    if mode not in _STAR_MODE_STEP:
                        raise PrinterError(f"ESC * mode {mode} is not an 8-pin mode")
                    step = _STAR_MODE_STEP[mode]
                need(2)
                count = data[i] + 256 * data[i + 1]
                i += 2
                need(count)
                for k in range(count):
                    column = data[i + k]
                    for pin in range(8):
                        if column & (0x80 >> pin):
                            paper.dots.append((x, y + 3 * pin))
                    x += step
                i += count
            elif command == "2":
                spacing = 36
            elif command == "0":
                spacing = 27
            elif command == "1":
                spacing = 21
            elif command in _ESC_PARAMETERS:
                count = _ESC_PARAMETERS[command]
                need(count)
                if command == "3":
                    spacing = data[i]
                elif command == "A":
                    spacing = 3 * data[i]
                elif command == "J":
                    y += data[i]
                i += count
            else:
                raise PrinterError(f"ESC {command!r} at byte {i - 2} is not an Epson command")
        elif b >= 32:
            paper.text_bytes += 1
            x += 24
        else:
            raise PrinterError(f"control code {b} at byte {i - 1}")
    return paper


def render(paper, dpi=144, margin=0.25, page_width=8.5, turned=False, trim=False):
    """The paper as a greyscale PNG (bytes): the printed length plus a margin,
    the paper's width across, every dot a round pin mark. `turned`: the paper
    given a quarter turn to the left, so that a chart printed sideways reads
    as it does on the screen. `trim`: the blank paper beyond the margin at the
    top and bottom of the picture is cut off."""
    if not paper.dots:
        raise PrinterError("nothing was printed")
    scale = 2  # drawn at twice the resolution, then averaged
    ppi = dpi * scale
    radius = ppi / 72 * 0.55  # a pin mark is a little wider than the pin pitch / 2
    margin_px = int(margin * ppi)
    last_y = max(d[1] for d in paper.dots) + 21
    width = int(page_width * ppi)
    height = int(last_y / 216 * ppi) + 2 * margin_px
    height -= height % scale
    width -= width % scale
    ink = [bytearray(width) for _ in range(height)]
    r = int(radius + 1)
    disc = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= radius * radius]
    for dot_x, dot_y in paper.dots:
        cx = int(margin_px + dot_x / 240 * ppi)
        cy = int(margin_px + dot_y / 216 * ppi)
        for dx, dy in disc:
            px, py = cx + dx, cy + dy
            if 0 <= px < width and 0 <= py < height:
                ink[py][px] = 1
    rows = []
    for y in range(0, height, scale):
        top, bottom = ink[y], ink[y + 1]
        row = bytearray(width // scale)
        for x in range(0, width, scale):
            covered = top[x] + top[x + 1] + bottom[x] + bottom[x + 1]
            row[x // scale] = 255 - covered * 255 // 4 * 9 // 10  # ribbon ink is not quite black
        rows.append(bytes(row))
    if turned:
        rows = turn_left(rows)
    if trim:
        rows = trim_rows(rows, margin_px // scale)
    return grey_png(len(rows[0]), len(rows), rows)


def trim_rows(rows, margin):
    """The rows from `margin` rows above the first inked one to `margin` rows
    below the last, within the picture."""
    inked = [y for y, row in enumerate(rows) if min(row) < 255]
    if not inked:
        return rows
    return rows[max(0, inked[0] - margin) : min(len(rows), inked[-1] + 1 + margin)]


def turn_left(rows):
    """Rows of pixels turned a quarter turn to the left (anticlockwise)."""
    width = len(rows[0])
    return [bytes(row[width - 1 - x] for row in rows) for x in range(width)]
