"""PNG files written with the standard library (zlib): palette and grey images."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _image_data(rows):
    # Filter type 0 (none) on every row; the pictures are flat colour and
    # compress well without filtering.
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)
    return zlib.compress(bytes(raw), 9)


def palette_png(width, height, palette, rows):
    """An 8-bit palette image: `palette` is a list of (r, g, b); `rows` holds
    `height` byte strings of `width` palette indices each."""
    if len(rows) != height or any(len(r) != width for r in rows):
        raise ValueError("rows do not match the image size")
    if not 1 <= len(palette) <= 256:
        raise ValueError("a palette holds 1 to 256 colours")
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(colour) for colour in palette)
    return (
        PNG_SIGNATURE
        + _chunk(b"IHDR", header)
        + _chunk(b"PLTE", plte)
        + _chunk(b"IDAT", _image_data(rows))
        + _chunk(b"IEND", b"")
    )


def grey_png(width, height, rows):
    """An 8-bit greyscale image: `rows` holds `height` byte strings of `width`
    grey levels (0 black, 255 white)."""
    if len(rows) != height or any(len(r) != width for r in rows):
        raise ValueError("rows do not match the image size")
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return (
        PNG_SIGNATURE
        + _chunk(b"IHDR", header)
        + _chunk(b"IDAT", _image_data(rows))
        + _chunk(b"IEND", b"")
    )
