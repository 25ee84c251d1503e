"""Code page 437 characters as Unicode code points, for finding a code's glyph in a font.

Codes 32-126 and 128-255 are Python's cp437 codec; the codec reads 1-31 and 127 as
control characters, so their glyphs (the smileys, arrows and the house) are listed here.
"""

_GLYPHS_0_31 = [
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def unicode_of(code):
    """The Unicode code point of the glyph of code page 437 byte `code`."""
    if code < 32:
        return _GLYPHS_0_31[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))
