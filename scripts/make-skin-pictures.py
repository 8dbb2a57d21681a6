#!/usr/bin/env python3
"""Writes the fill pictures of the two skins shipped with the program: a
32 x 32 vertical gradient each, 24-bit BMP, into the skins folder."""
import os
import struct
import sys

SIDE = 32
# name: colour at the top, colour at the bottom (red, green, blue)
FILLS = {
    "OceanFill.bmp": ((214, 232, 252), (120, 160, 215)),
    "EmberFill.bmp": ((255, 226, 180), (214, 120, 60)),
}


def bmp(side, top, bottom):
    pixels = bytearray()
    # Rows are stored from the bottom up.
    for y in range(side - 1, -1, -1):
        c = [round(t + (b - t) * y / (side - 1)) for t, b in zip(top, bottom)]
        for _ in range(side):
            pixels += bytes((c[2], c[1], c[0]))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    assert (side * 3) % 4 == 0
    return header + info + bytes(pixels)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (top, bottom) in FILLS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp(SIDE, top, bottom))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "Environ",
                                                                 "Skins"))
