#!/usr/bin/env python3
"""The site's icons, drawn here: a lit office window at night with a crescent moon.

    python3 web/make_icons.py OUT_DIR      writes icon-192.png and icon-512.png

Plain Python (zlib only), so the build needs nothing more. The picture keeps to the middle
80% so a launcher's mask (a circle, a rounded square) never cuts it.
"""
import struct
import sys
import zlib
from pathlib import Path


def pixel(x, y):
    """Colour of the point (x, y) of the unit square, y down."""
    sky = (11, 13, 24)
    # The crescent: a disc with another one taken out of it.
    mx, my = x - 0.66, y - 0.30
    if mx * mx + my * my < 0.015 and (mx + 0.05) ** 2 + (my + 0.03) ** 2 > 0.012:
        return (242, 230, 201)
    # The window: a warm square of four panes, its frame dark.
    if 0.22 < x < 0.58 and 0.42 < y < 0.80:
        if abs(x - 0.40) < 0.015 or abs(y - 0.61) < 0.015:
            return (40, 30, 22)
        glow = 1.0 - 0.5 * ((x - 0.40) ** 2 + (y - 0.61) ** 2) * 12
        return (int(230 * glow), int(160 * glow), int(60 * glow))
    # The wall below and around it, a shade above the sky.
    if y > 0.36 and 0.14 < x < 0.66:
        return (28, 24, 30)
    return sky


def png(size):
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            rows.extend(pixel((i + 0.5) / size, (j + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
