"""Reads an X11 PCF bitmap font (optionally gzip-compressed) with the standard library.

Only what the glyph generators need is read: the metrics, the bitmaps and the
encoding table. A glyph comes back as a list of rows, top row first, each row a
list of 0/1 of the glyph's ink width, with its bearings so that it can be placed
on the font's character cell.
"""

import gzip
import struct

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_FORMAT_MASK = 0xFFFFFF00
PCF_DEFAULT_FORMAT = 0x00000000
PCF_COMPRESSED_METRICS = 0x00000100
PCF_GLYPH_PAD_MASK = 3
PCF_BYTE_MASK = 1 << 2  # most significant byte first
PCF_BIT_MASK = 1 << 3  # most significant bit first
PCF_SCAN_UNIT_MASK = 3 << 4


class Glyph:
    """One glyph: bitmap rows (top first) and its metrics in the font's cell."""

    def __init__(self, rows, left, ascent, descent, width):
        self.rows = rows  # list of lists of 0/1, ink box only
        self.left = left  # left side bearing
        self.ascent = ascent  # rows above the baseline
        self.descent = descent  # rows below the baseline
        self.width = width  # advance width

    def cell(self, cell_width, cell_ascent, cell_descent):
        """The glyph placed on a full character cell: rows top first, each of cell_width."""
        height = cell_ascent + cell_descent
        out = [[0] * cell_width for _ in range(height)]
        for r, row in enumerate(self.rows):
            y = cell_ascent - self.ascent + r
            for c, bit in enumerate(row):
                x = self.left + c
                if bit and 0 <= y < height and 0 <= x < cell_width:
                    out[y][x] = 1
        return out


class PcfFont:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x1f\x8b":
            data = gzip.decompress(data)
        if data[:4] != b"\x01fcp":
            raise ValueError("%s is not a PCF font" % path)
        self._data = data
        (count,) = struct.unpack_from("<i", data, 4)
        self._tables = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
            self._tables[kind] = (fmt, size, offset)
        self.properties = self._read_properties()
        self._metrics = self._read_metrics()
        self._bitmaps = self._read_bitmaps()
        self._encoding = self._read_encodings()
        self.ascent, self.descent = self._read_accelerators()

    # --- table access -------------------------------------------------------

    def _table(self, kind):
        fmt, size, offset = self._tables[kind]
        (own_fmt,) = struct.unpack_from("<i", self._data, offset)
        big = bool(own_fmt & PCF_BYTE_MASK)
        return own_fmt, offset + 4, (">" if big else "<")

    def _read_properties(self):
        fmt, pos, order = self._table(PCF_PROPERTIES)
        (n,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        entries = []
        for _ in range(n):
            name, is_string, value = struct.unpack_from(order + "ibi", self._data, pos)
            entries.append((name, is_string, value))
            pos += 9
        if n & 3:
            pos += 4 - (n & 3)
        (string_size,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        strings = self._data[pos : pos + string_size]

        def text(at):
            end = strings.index(b"\0", at)
            return strings[at:end].decode("latin-1")

        props = {}
        for name, is_string, value in entries:
            props[text(name)] = text(value) if is_string else value
        return props

    def _read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self._tables else PCF_ACCELERATORS
        fmt, pos, order = self._table(kind)
        # Seven flag bytes and one of padding come before the font's ascent and descent.
        return struct.unpack_from(order + "ii", self._data, pos + 8)

    def _read_metrics(self):
        fmt, pos, order = self._table(PCF_METRICS)
        metrics = []
        if fmt & PCF_FORMAT_MASK == PCF_COMPRESSED_METRICS:
            (n,) = struct.unpack_from(order + "h", self._data, pos)
            pos += 2
            for _ in range(n):
                lsb, rsb, width, asc, desc = (b - 0x80 for b in self._data[pos : pos + 5])
                metrics.append((lsb, rsb, width, asc, desc))
                pos += 5
        else:
            (n,) = struct.unpack_from(order + "i", self._data, pos)
            pos += 4
            for _ in range(n):
                lsb, rsb, width, asc, desc, _attr = struct.unpack_from(
                    order + "hhhhhH", self._data, pos
                )
                metrics.append((lsb, rsb, width, asc, desc))
                pos += 12
        return metrics

    def _read_bitmaps(self):
        fmt, pos, order = self._table(PCF_BITMAPS)
        (n,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        offsets = struct.unpack_from(order + "%di" % n, self._data, pos)
        pos += 4 * n
        sizes = struct.unpack_from(order + "4i", self._data, pos)
        pos += 16
        pad = 1 << (fmt & PCF_GLYPH_PAD_MASK)
        unit = 1 << ((fmt & PCF_SCAN_UNIT_MASK) >> 4)
        msb_bit = bool(fmt & PCF_BIT_MASK)
        msb_byte = bool(fmt & PCF_BYTE_MASK)
        blob = self._data[pos : pos + sizes[fmt & PCF_GLYPH_PAD_MASK]]
        glyphs = []
        for i in range(n):
            lsb, rsb, width, asc, desc = self._metrics[i]
            ink = rsb - lsb
            height = asc + desc
            stride = ((ink + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(height):
                raw = bytearray(blob[offsets[i] + r * stride : offsets[i] + (r + 1) * stride])
                if not msb_byte and unit > 1:
                    # Scan units stored least significant byte first.
                    for u in range(0, len(raw), unit):
                        raw[u : u + unit] = raw[u : u + unit][::-1]
                row = []
                for c in range(ink):
                    byte = raw[c // 8]
                    bit = (byte >> (7 - c % 8)) & 1 if msb_bit else (byte >> (c % 8)) & 1
                    row.append(bit)
                rows.append(row)
            glyphs.append(Glyph(rows, lsb, asc, desc, width))
        return glyphs

    def _read_encodings(self):
        fmt, pos, order = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, default = struct.unpack_from(order + "5h", self._data, pos)
        pos += 10
        columns = max2 - min2 + 1
        count = columns * (max1 - min1 + 1)
        indices = struct.unpack_from(order + "%dH" % count, self._data, pos)
        table = {}
        for k, glyph in enumerate(indices):
            if glyph == 0xFFFF:
                continue
            b1 = min1 + k // columns
            b2 = min2 + k % columns
            table[(b1 << 8) | b2] = glyph
        return table

    # --- public -------------------------------------------------------------

    def glyph(self, code_point):
        """The glyph for a Unicode code point, or None when the font has none."""
        index = self._encoding.get(code_point)
        return None if index is None else self._bitmaps[index]

    def name(self):
        return self.properties.get("FONT", "")
