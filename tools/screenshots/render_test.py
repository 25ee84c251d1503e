#!/usr/bin/env python3
"""Tests of the picture makers: PNG files, the screen file and its rendering, and the
comparison with the real program's screen. The pictures of printed paper are drawn by
the virtual printer (sw_paper_picture), whose tests are the C++ tests of the platform.

    python3 tools/screenshots/render_test.py
"""

import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fonts"))

import make_screenshots  # noqa: E402
import pc_screen  # noqa: E402
import png_writer  # noqa: E402

FONT = "/usr/share/fonts/X11/misc/9x15.pcf.gz"


def read_png(data):
    """Checks a PNG's structure and returns (header fields, palette, rows of bytes)."""
    assert data[:8] == png_writer.PNG_SIGNATURE, "signature"
    pos = 8
    chunks = []
    while pos < len(data):
        (length,) = struct.unpack_from(">I", data, pos)
        kind = data[pos + 4 : pos + 8]
        payload = data[pos + 8 : pos + 8 + length]
        (crc,) = struct.unpack_from(">I", data, pos + 8 + length)
        assert crc == zlib.crc32(kind + payload) & 0xFFFFFFFF, f"CRC of {kind}"
        chunks.append((kind, payload))
        pos += 12 + length
    kinds = [k for k, _ in chunks]
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", kinds
    width, height, depth, colour, comp, filt, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    palette = b"".join(p for k, p in chunks if k == b"PLTE")
    raw = zlib.decompress(b"".join(p for k, p in chunks if k == b"IDAT"))
    assert depth == 8 and comp == 0 and filt == 0 and interlace == 0
    # Grey or palette pictures have a byte per pixel, the virtual printer's
    # RGB pictures three; rows of the latter may use any of PNG's filters.
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = width * channels + 1
    assert len(raw) == height * stride, "row lengths"
    rows = []
    for y in range(height):
        line = raw[y * stride : (y + 1) * stride]
        assert line[0] == 0 or channels > 1, "filter type"
        rows.append(line[1:])
    return (width, height, colour), palette, rows


class PngTest(unittest.TestCase):
    def test_palette_image_keeps_every_index_and_colour(self):
        rows = [bytes([0, 1, 2]), bytes([2, 1, 0])]
        data = png_writer.palette_png(3, 2, [(1, 2, 3), (4, 5, 6), (255, 0, 128)], rows)
        (width, height, colour), palette, got = read_png(data)
        self.assertEqual((width, height, colour), (3, 2, 3))
        self.assertEqual(palette, bytes([1, 2, 3, 4, 5, 6, 255, 0, 128]))
        self.assertEqual(got, rows)

    def test_grey_image(self):
        rows = [bytes([0, 255]), bytes([128, 7]), bytes([9, 9])]
        (width, height, colour), palette, got = read_png(png_writer.grey_png(2, 3, rows))
        self.assertEqual((width, height, colour, palette), (2, 3, 0, b""))
        self.assertEqual(got, rows)

    def test_rows_that_do_not_fit_the_size_are_refused(self):
        for width, height, rows in [(3, 2, [b"abc"]), (3, 1, [b"ab"]), (2, 2, [b"ab", b"abc"])]:
            with self.subTest(width=width, height=height):
                with self.assertRaises(ValueError):
                    png_writer.grey_png(width, height, rows)


def screen_bytes(cells=None, border=0, cursor=(1, 1, 0, 6, 7)):
    """A screen file: blanks in grey on black, with {(row, col): (char, attr)}."""
    data = bytearray([0x20, 0x07] * (pc_screen.ROWS * pc_screen.COLS))
    for (row, col), (char, attr) in (cells or {}).items():
        i = 2 * ((row - 1) * pc_screen.COLS + (col - 1))
        data[i], data[i + 1] = char, attr
    return bytes(data) + bytes([border, *cursor])


class ScreenFileTest(unittest.TestCase):
    def test_attribute_bytes(self):
        cases = [
            (0x07, (7, 0, False)),  # grey on black
            (0x1E, (14, 1, False)),  # yellow on blue
            (0x31, (1, 3, False)),  # blue on cyan: the menu's colours 3 and 1 reversed
            (0x70, (0, 7, False)),  # black on grey: a field being edited
            (0x9F, (15, 1, True)),  # blinking white on blue
            (0xF0, (0, 7, True)),  # bit 7 is blinking, not a bright background
        ]
        for attr, want in cases:
            with self.subTest(attr=hex(attr)):
                self.assertEqual(pc_screen.colours_of(attr), want)

    def test_code_page_437_glyphs(self):
        cases = [
            (0x00, 0x0020), (0x01, 0x263A), (0x1F, 0x25BC), (0x41, 0x0041), (0x7F, 0x2302),
            (0x81, 0x00FC), (0xB3, 0x2502), (0xC0, 0x2514), (0xC4, 0x2500), (0xDB, 0x2588),
            (0xFB, 0x221A), (0xFF, 0x00A0),
        ]  # fmt: skip
        for byte, want in cases:
            with self.subTest(byte=hex(byte)):
                self.assertEqual(pc_screen.unicode_of(byte), want)

    def test_fields_of_a_screen_file(self):
        cells = {(1, 1): (ord("A"), 0x1E), (1, 2): (0xC4, 0x07), (25, 80): (ord("z"), 0x70)}
        screen = pc_screen.PcScreen(screen_bytes(cells, border=1, cursor=(24, 78, 1, 6, 7)))
        self.assertEqual(screen.cells[0][0], (ord("A"), 0x1E))
        self.assertEqual(screen.cells[24][79], (ord("z"), 0x70))
        self.assertEqual(
            (screen.border, screen.cursor_row, screen.cursor_col, screen.cursor_visible),
            (1, 24, 78, True),
        )
        self.assertEqual((screen.cursor_start, screen.cursor_end), (6, 7))

    def test_lines_as_a_headless_run_prints_them(self):
        cells = {
            (1, 3): (ord("a"), 0x07),
            (1, 5): (0x00, 0x07),  # a NUL at the end of a row counts as a blank
            (3, 1): (0xDA, 0x07),
            (3, 2): (0xC4, 0x07),
            (3, 3): (0xFF, 0x07),  # code 255 is not a blank
        }
        screen = pc_screen.PcScreen(screen_bytes(cells))
        self.assertEqual(screen.lines(), ["  a", "", "┌─\u00a0"])
        self.assertEqual(pc_screen.PcScreen(screen_bytes()).lines(), [])

    def test_a_file_of_the_wrong_size_is_refused(self):
        for size in (0, 4000, 4005, 4007):
            with self.subTest(size=size):
                with self.assertRaises(ValueError):
                    pc_screen.PcScreen(bytes(size))

    def test_cursor_scan_lines_on_a_cell_of_15_rows(self):
        cases = [
            ((6, 7), range(11, 15)),  # colour display, overwrite: the bottom quarter
            ((1, 7), range(1, 15)),  # colour display, insert
            ((12, 13), range(12, 15)),  # monochrome display (14 scan lines)
            ((7, 6), range(0)),  # start after end: no cursor
        ]
        for (start, end), want in cases:
            with self.subTest(start=start, end=end):
                self.assertEqual(pc_screen.cursor_pixel_rows(start, end, 15), want)


class TinyFont:
    """Cells of 2 x 2: "#" is all ink, "/" ink on the diagonal, anything else blank."""

    cell_width = 2
    cell_height = 2

    def cell(self, code_point):
        if code_point == ord("#"):
            return [[1, 1], [1, 1]]
        if code_point == ord("/"):
            return [[0, 1], [1, 0]]
        return [[0, 0], [0, 0]]


class RenderTest(unittest.TestCase):
    def test_cells_colours_border_and_cursor(self):
        cells = {(1, 1): (ord("/"), 0x1E), (1, 2): (ord("#"), 0x9C), (25, 80): (ord(" "), 0x40)}
        screen = pc_screen.PcScreen(screen_bytes(cells, border=1, cursor=(25, 80, 1, 4, 7)))
        (width, height, _), palette, rows = read_png(pc_screen.render(screen, TinyFont(), 3, 2))
        self.assertEqual((width, height), (80 * 2 + 6, 25 * 2 + 4))
        self.assertEqual(palette[3:6], bytes([0x00, 0x00, 0xAA]))  # colour 1 is blue
        # The margin is the border colour.
        self.assertEqual(set(rows[0]) | set(rows[-1]) | {rows[10][0], rows[10][-1]}, {1})
        # "/" yellow (14) on blue (1): ink on the diagonal only.
        self.assertEqual((rows[2][3], rows[2][4], rows[3][3], rows[3][4]), (1, 14, 14, 1))
        # A blinking light red (12) "#" on blue is drawn in its visible phase.
        self.assertEqual((rows[2][5], rows[3][6]), (12, 12))
        # A blank cell is its background.
        self.assertEqual(rows[4][3], 0)
        # The cursor (scan lines 4-7 of 8: the lower half) in the cell's
        # foreground (black, 0) on the red (4) background of the last cell.
        x = 3 + 79 * 2
        self.assertEqual((rows[2 + 48][x], rows[2 + 49][x], rows[2 + 49][x + 1]), (4, 0, 0))

    def test_hidden_cursor_is_not_drawn(self):
        cells = {(1, 1): (ord(" "), 0x70)}
        screen = pc_screen.PcScreen(screen_bytes(cells, cursor=(1, 1, 0, 0, 7)))
        _, _, rows = read_png(pc_screen.render(screen, TinyFont(), 0, 0))
        self.assertEqual((rows[0][0], rows[1][1]), (7, 7))

    @unittest.skipUnless(os.path.exists(FONT), "the misc-fixed font of xfonts-base is missing")
    def test_box_characters_of_the_real_font_join_their_neighbours(self):
        from pcf_font import PcfFont

        font = PcfFont(FONT)
        self.assertEqual((font.cell_width, font.cell_height), (9, 15))

        def ink(byte):
            return font.cell(pc_screen.unicode_of(byte))

        self.assertTrue(all(all(row) for row in ink(0xDB)), "full block")
        self.assertFalse(any(any(row) for row in ink(0x20)), "blank")
        across = [y for y, row in enumerate(ink(0xC4)) if row[0] and row[-1]]
        self.assertEqual(len(across), 1, "one line right across the cell for 196")
        down = [x for x in range(9) if ink(0xB3)[0][x] and ink(0xB3)[-1][x]]
        self.assertEqual(len(down), 1, "one line from top to bottom for 179")
        # The corner 192 meets both: up from the middle, right along 196's row.
        corner = ink(0xC0)
        self.assertTrue(corner[0][down[0]] and corner[across[0]][-1])
        self.assertFalse(corner[-1][down[0]] or corner[across[0]][0])


class GuidePicturesTest(unittest.TestCase):
    def test_every_picture_of_the_guide_is_made_by_a_scene_and_committed(self):
        import re

        repo = make_screenshots.REPO
        with open(os.path.join(repo, "README.md"), encoding="utf-8") as f:
            linked = re.findall(r"\]\(docs/images/([^)]+)\.png\)", f.read())
        made = set()
        # Pictures that an end-to-end test draws, by the script that names them.
        for name, script in make_screenshots.E2E_PICTURES.items():
            with open(os.path.join(repo, script), encoding="utf-8") as f:
                if name + ".png" in f.read():
                    made.add(name)
        for scene in make_screenshots.SCENES:
            if scene.screen:
                made.add(scene.screen)
            if scene.printer:
                made |= {scene.printer, scene.printer + "-turned"}
        self.assertGreaterEqual(len(linked), 8)
        for name in linked:
            with self.subTest(picture=name):
                self.assertIn(name, made, "no scene of make_screenshots.py makes it")
                path = os.path.join(repo, "docs", "images", name + ".png")
                self.assertTrue(os.path.exists(path), "not in docs/images")
                with open(path, "rb") as f:
                    read_png(f.read())


class SameScreenTest(unittest.TestCase):
    def test_program_and_dump_tool_compared(self):
        screen = pc_screen.PcScreen(screen_bytes({(2, 1): (ord("x"), 0x07)}))
        same = ["scrolled off", "", "x", ""]
        cases = [
            (0, same, 0, []),
            (3, same, 3, []),
            (0, same, 3, ["exit status 3, dump tool 0"]),
            (0, ["", "y", ""], 0, ["row 2: program 'y', dump tool 'x'"]),
            (0, ["x", ""], 0, ["row 1: program 'x', dump tool ''"]),
        ]
        for dumped_status, output, real_status, want in cases:
            with self.subTest(output=output, real_status=real_status):
                scene = make_screenshots.Scene("swbox", "", "t", "x")
                got = make_screenshots.check_same(scene, dumped_status, screen, real_status, output)
                self.assertEqual(got, want)


if __name__ == "__main__":
    unittest.main()
