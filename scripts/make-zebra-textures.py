#!/usr/bin/env python3
"""Writes the ten zebra-stripe textures of the environment map: black and
white stripes of five widths, vertical (V) and horizontal (H), 128 x 128
pixels, 24-bit BMP."""
import os
import struct
import sys

SIDE = 128
WIDTHS = [("Thinest", 2), ("Thin", 4), ("Medium", 8), ("Thick", 16), ("Thickest", 32)]


def bmp(side, white):
    row = side * 3
    pixels = bytearray()
    for y in range(side):
        for x in range(side):
            pixels += b"\xff\xff\xff" if white(x, y) else b"\x00\x00\x00"
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    assert row % 4 == 0
    return header + info + bytes(pixels)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, width in WIDTHS:
        for suffix, across in (("V", lambda x, y: x), ("H", lambda x, y: y)):
            data = bmp(SIDE, lambda x, y, w=width, a=across: (a(x, y) // w) % 2 == 0)
            with open(os.path.join(folder, "Zebra%s%s.bmp" % (name, suffix)), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "RurarIvadev",
                                                                 "Textures", "EnvMap"))
