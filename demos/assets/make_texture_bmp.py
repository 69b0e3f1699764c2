#!/usr/bin/env python3
"""Draws the programs' texture and image bitmap: a 128 x 128 24-bit BMP of
coloured tiles with a diagonal band, so its mapping shows on a surface."""
import struct
import sys

SIZE = 128
TILES = [(200, 60, 40), (240, 200, 60), (60, 140, 200), (80, 180, 90)]


def pixel(x, y):
    if abs(x - y) < 6:
        return (250, 250, 250)
    r, g, b = TILES[(x // 32 + y // 32) % len(TILES)]
    shade = 0.75 + 0.25 * ((x % 32) / 31.0)
    return (int(r * shade), int(g * shade), int(b * shade))


def main(target):
    row_bytes = SIZE * 3  # already a multiple of four
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            pixels += bytes((b, g, r))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, row_bytes * SIZE, 3780, 3780, 0, 0)
    with open(target, "wb") as out:
        out.write(file_header + info_header + pixels)


if __name__ == "__main__":
    main(sys.argv[1])
