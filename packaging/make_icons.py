#!/usr/bin/env python3
"""Draws the program's icon, an LED sign panel showing an "S" in lit dots, as SVG and as PNG in
the hicolor sizes: make_icons.py OUTPUT_DIR NAME writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png and
OUTPUT_DIR/scalable/apps/NAME.svg. Plain Python, so that building needs no image tools."""

import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
GLYPH = ("01110", "10001", "10000", "01110", "00001", "10001", "01110")  # 5 x 7 dots
PANEL = (0x22, 0x22, 0x28)
LIT = (0xFF, 0x4A, 0x1E)
UNLIT = (0x4A, 0x16, 0x10)
COLUMNS, ROWS = 7, 9  # the glyph with a one-dot border


PITCH = 0.8 / ROWS
LEFT = 0.5 - PITCH * COLUMNS / 2
TOP = 0.1


def dot(row, column):
    """Centre (0..1), radius (0..1) and colour of one dot."""
    inside = 1 <= row <= 7 and 1 <= column <= 5
    lit = inside and GLYPH[row - 1][column - 1] == "1"
    return (LEFT + (column + 0.5) * PITCH, TOP + (row + 0.5) * PITCH, PITCH * 0.42, LIT if lit else UNLIT)


def dots():
    for row in range(ROWS):
        for column in range(COLUMNS):
            yield dot(row, column)


def inside_panel(x, y):
    radius = 0.12
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def svg():
    circles = "".join(
        f'<circle cx="{x * 256:.1f}" cy="{y * 256:.1f}" r="{r * 256:.1f}" fill="#{c[0]:02x}{c[1]:02x}{c[2]:02x}"/>'
        for x, y, r, c in dots())
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<rect width="256" height="256" rx="30.7" fill="#{PANEL[0]:02x}{PANEL[1]:02x}{PANEL[2]:02x}"/>'
            f'{circles}</svg>\n')


def png(size):
    samples = 4
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    if not inside_panel(x, y):
                        continue
                    colour = PANEL
                    row_, column = int((y - TOP) // PITCH), int((x - LEFT) // PITCH)
                    if 0 <= row_ < ROWS and 0 <= column < COLUMNS:
                        cx, cy, r, c = dot(row_, column)
                        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                            colour = c
                    total[0] += colour[0]
                    total[1] += colour[1]
                    total[2] += colour[2]
                    total[3] += 255
            covered = total[3] // 255
            n = samples * samples
            if covered:
                row += bytes([total[0] // covered, total[1] // covered, total[2] // covered, total[3] // n])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    out, name = sys.argv[1], sys.argv[2]
    for size in SIZES:
        folder = os.path.join(out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(size))
    folder = os.path.join(out, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
