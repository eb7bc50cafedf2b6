#!/usr/bin/env python3
"""Draws the game's icon: a pixel-art heart on a rounded tile, half coloured in, half still grey
with its numbers' places showing, as a picture looks while it is being painted. Writes a PNG of
the given size (default 256) with no libraries beyond the standard ones."""
import struct
import sys
import zlib

HEART = [
    ".111...111.",
    "13321.12221",
    "13222122221",
    "12222222221",
    "12222222221",
    ".122222221.",
    "..1222221..",
    "...12221...",
    "....121....",
    ".....1.....",
]
COLOURS = {"1": (176, 36, 70), "2": (239, 83, 110), "3": (255, 150, 168)}
TILE = (91, 141, 239)
GREY = (214, 218, 226)


def pixel(x, y, size):
    """Colour (r, g, b, a) of one icon pixel."""
    radius = size * 0.22
    # Rounded-square tile with a soft edge.
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    distance = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    alpha = max(0.0, min(1.0, radius - distance + 0.5))
    if alpha == 0:
        return (0, 0, 0, 0)
    rows, columns = len(HEART), max(len(r) for r in HEART)
    cell = size * 0.7 / columns
    left = (size - cell * columns) / 2
    top = (size - cell * rows) / 2 + size * 0.03
    column = int((x - left) // cell)
    row = int((y - top) // cell)
    colour = TILE
    if 0 <= row < rows and 0 <= column < len(HEART[row]) and HEART[row][column] != ".":
        inside_x = (x - left) - column * cell
        inside_y = (y - top) - row * cell
        gap = cell * 0.06
        if gap <= inside_x <= cell - gap and gap <= inside_y <= cell - gap:
            # The right part of the heart is not painted yet.
            colour = COLOURS[HEART[row][column]] if column < 6 else GREY
        else:
            colour = (40, 52, 90)
    return colour + (int(alpha * 255 + 0.5),)


def write_png(path, size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixel(x, y, size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                  chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(sys.argv[1] if len(sys.argv) > 1 else "icon.png", int(sys.argv[2]) if len(sys.argv) > 2 else 256)
