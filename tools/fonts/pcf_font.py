"""X11 PCF bitmap fonts (plain or gzip-compressed), read with the standard library.

The misc-fixed fonts of Debian's package xfonts-base (/usr/share/fonts/X11/misc/) are
PCF files. A font here gives, for a Unicode code point, the glyph placed on the font's
character cell: a list of rows, top row first, each a list of 0/1 of the cell's width.
Its properties (FONT, COPYRIGHT, ...) are read too. The glyph table generator
(tools/glyphs) and the screenshot renderer (tools/screenshots) both read fonts here.

The file: a header ("\\x01fcp" and a table count), a table of contents (type, format,
size, offset of each table, little-endian), then the tables. Each table starts with its
own format word, which says the byte order of the numbers that follow, the bit order of
the bitmap bytes, the padding of bitmap rows and whether metrics are compressed.
"""

import gzip
import struct

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_COMPRESSED_METRICS = 0x00000100
PCF_GLYPH_PAD_MASK = 3
PCF_BYTE_MASK = 1 << 2  # numbers (and bitmap scan units) most significant byte first
PCF_BIT_MASK = 1 << 3  # bitmap bytes most significant bit first (leftmost pixel)
PCF_SCAN_UNIT_MASK = 3 << 4

NO_GLYPH = 0xFFFF


class PcfError(Exception):
    pass


class _Table:
    """Reads the numbers of one table in the byte order its format word names."""

    def __init__(self, data, offset):
        (self.format,) = struct.unpack_from("<I", data, offset)
        self.data = data
        self.pos = offset + 4
        self.order = ">" if self.format & PCF_BYTE_MASK else "<"

    def read(self, code):
        fmt = self.order + code
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


class Metrics:
    def __init__(self, left, right, width, ascent, descent):
        self.left = left  # left side bearing: first ink column from the origin
        self.right = right  # right side bearing: one after the last ink column
        self.width = width  # advance width
        self.ascent = ascent  # ink rows above the baseline
        self.descent = descent  # ink rows below it


class PcfFont:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x1f\x8b":  # gzip, whatever the file is called
            data = gzip.decompress(data)
        if data[:4] != b"\x01fcp":
            raise PcfError(f"{path}: not a PCF font")
        (count,) = struct.unpack_from("<i", data, 4)
        tables = {}
        for i in range(count):
            kind, _fmt, _size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
            tables[kind] = offset
        for needed in (PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS):
            if needed not in tables:
                raise PcfError(f"{path}: table {needed} missing")
        self.properties = {}
        if PCF_PROPERTIES in tables:
            self.properties = self._read_properties(data, tables[PCF_PROPERTIES])
        self.metrics = self._read_metrics(data, tables[PCF_METRICS])
        self.bitmaps, self.row_bytes = self._read_bitmaps(data, tables[PCF_BITMAPS])
        self._read_encodings(data, tables[PCF_BDF_ENCODINGS])
        accel = tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS))
        if accel is None:
            raise PcfError(f"{path}: no accelerator table")
        self._read_accelerators(data, accel)

    # --- tables -----------------------------------------------------------

    @staticmethod
    def _read_properties(data, offset):
        table = _Table(data, offset)
        count = table.read("i")
        entries = [table.read("ibi") for _ in range(count)]  # name, is a string, value
        if count & 3:  # the entries are padded to a multiple of four bytes
            table.pos += 4 - (count & 3)
        string_size = table.read("i")
        strings = data[table.pos : table.pos + string_size]

        def text(at):
            return strings[at : strings.index(b"\0", at)].decode("latin-1")

        return {text(name): text(value) if is_string else value for name, is_string, value in entries}

    @staticmethod
    def _read_metrics(data, offset):
        table = _Table(data, offset)
        metrics = []
        if table.format & PCF_COMPRESSED_METRICS:
            count = table.read("h")
            for _ in range(count):
                b = table.read("5B")
                metrics.append(Metrics(*(v - 0x80 for v in b)))
        else:
            count = table.read("i")
            for _ in range(count):
                left, right, width, ascent, descent, _attr = table.read("hhhhhH")
                metrics.append(Metrics(left, right, width, ascent, descent))
        return metrics

    def _read_bitmaps(self, data, offset):
        table = _Table(data, offset)
        fmt = table.format
        count = table.read("i")
        offsets = [table.read("i") for _ in range(count)]
        sizes = [table.read("i") for _ in range(4)]
        pad = 1 << (fmt & PCF_GLYPH_PAD_MASK)
        unit = 1 << ((fmt & PCF_SCAN_UNIT_MASK) >> 4)
        raw = bytearray(data[table.pos : table.pos + sizes[fmt & PCF_GLYPH_PAD_MASK]])
        if not fmt & PCF_BIT_MASK:
            raw = bytearray(int(f"{b:08b}"[::-1], 2) for b in raw)
        # Scan units stored in the other byte order than the bits: swap back.
        if bool(fmt & PCF_BYTE_MASK) != bool(fmt & PCF_BIT_MASK) and unit > 1:
            for i in range(0, len(raw) - unit + 1, unit):
                raw[i : i + unit] = raw[i : i + unit][::-1]
        bitmaps = []
        row_bytes = []
        for i, m in enumerate(self.metrics[:count]):
            ink_width = m.right - m.left
            per_row = ((ink_width + 7) // 8 + pad - 1) // pad * pad
            rows = m.ascent + m.descent
            start = offsets[i]
            bitmaps.append(bytes(raw[start : start + per_row * rows]))
            row_bytes.append(per_row)
        return bitmaps, row_bytes

    def _read_encodings(self, data, offset):
        table = _Table(data, offset)
        self.min2, self.max2, self.min1, self.max1, self.default_char = table.read("hhhhh")
        n = (self.max2 - self.min2 + 1) * (self.max1 - self.min1 + 1)
        self.glyph_index = [table.read("H") for _ in range(n)]

    def _read_accelerators(self, data, offset):
        table = _Table(data, offset)
        table.read("8B")  # flags
        self.ascent, self.descent, _overlap = table.read("iii")
        # The cell width of a character-cell font is its (constant) advance.
        self.cell_width = max(m.width for m in self.metrics)
        self.cell_height = self.ascent + self.descent

    # --- glyphs -----------------------------------------------------------

    def index_of(self, code_point):
        """The glyph index of a code point, or None when the font lacks it."""
        byte1, byte2 = code_point >> 8, code_point & 0xFF
        if not (self.min1 <= byte1 <= self.max1 and self.min2 <= byte2 <= self.max2):
            return None
        i = (byte1 - self.min1) * (self.max2 - self.min2 + 1) + (byte2 - self.min2)
        index = self.glyph_index[i]
        return None if index == NO_GLYPH else index

    def name(self):
        """The font's X logical font description, "" when it has none."""
        return self.properties.get("FONT", "")

    def has(self, code_point):
        return self.index_of(code_point) is not None

    def cell(self, code_point):
        """The glyph of `code_point` on the full character cell (rows of 0/1), or None."""
        index = self.index_of(code_point)
        if index is None:
            return None
        m = self.metrics[index]
        bitmap = self.bitmaps[index]
        per_row = self.row_bytes[index]
        out = [[0] * self.cell_width for _ in range(self.cell_height)]
        for r in range(m.ascent + m.descent):
            y = self.ascent - m.ascent + r
            if not 0 <= y < self.cell_height:
                continue
            row = bitmap[r * per_row : (r + 1) * per_row]
            for c in range(m.right - m.left):
                if row[c // 8] & (0x80 >> (c % 8)):
                    x = m.left + c
                    if 0 <= x < self.cell_width:
                        out[y][x] = 1
        return out
