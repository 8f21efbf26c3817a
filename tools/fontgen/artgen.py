#!/usr/bin/python3
"""Builds the pictures in resources/icons and resources/bitmaps.

  artgen.py                  regenerate every icon (SVG) and bitmap (PNG)
  artgen.py --sheet OUT.png  draw all of them with their numbers (icons are
                             rasterised with rsvg-convert from librsvg2-bin)

Everything is drawn here: icons as SVG, colour swatches and aspect samples
as LED dots, the animation pictures as LED-dot pixel art whose words use the
7-row sign font, so they match the edit surface.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
import fontgen  # noqa: E402
from pngio import Canvas, read_png  # noqa: E402

ICON_DIR = os.path.join(fontgen.ROOT, "resources", "icons")
BITMAP_DIR = os.path.join(fontgen.ROOT, "resources", "bitmaps")

# ---------------------------------------------------------------- icons

INK = "#2b3a4a"
LEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
STROKE = 'fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"'


def panel(fill="#1b1b1b"):
    """A small sign: the motif shared by the message icons."""
    return '<rect x="2" y="6" width="20" height="12" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>\n' % (fill, INK)


def dots(cells, colour, x0=4.5, y0=8.5, pitch=2.5):
    """LED dots at grid cells (column, row) on a sign panel."""
    return "".join('<circle cx="%.2f" cy="%.2f" r="0.9" fill="%s"/>\n' % (x0 + c * pitch, y0 + r * pitch, colour)
                   for c, r in cells)


def arrow_head(direction, x):
    """A filled triangle pointing left (-1) or right (+1) with its tip at x."""
    return '<path d="M%g 12 L%g 6 L%g 18 Z" fill="%s"/>\n' % (x, x - 8 * direction, x - 8 * direction, INK)


ICONS = {
    # New message: a page with a plus.
    194: ('<path d="M5 3h9l5 5v13H5z" fill="#ffffff" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n'
          '<path d="M14 3v5h5" fill="none" stroke="%s" stroke-width="1.5"/>\n'
          '<path d="M12 11v7M8.5 14.5h7" %s/>\n' % (INK, INK, STROKE % "#2e9e44")),
    # First, previous, next, last message.
    137: '<rect x="3" y="6" width="2.5" height="12" rx="1" fill="%s"/>\n' % INK + arrow_head(-1, 6) + arrow_head(-1, 13),
    138: arrow_head(-1, 7),
    139: arrow_head(1, 17),
    140: arrow_head(1, 11) + arrow_head(1, 18) + '<rect x="18.5" y="6" width="2.5" height="12" rx="1" fill="%s"/>\n' % INK,
    # Preview: send this one message to the sign.
    145: (panel() + dots([(0, 1), (1, 1), (2, 1), (3, 1)], "#ff3322")
          + '<path d="M13 4l6 0M16 1.5l3 2.5-3 2.5" %s/>\n' % (STROKE % "#2e9e44")),
    # Play: the sign with a play triangle, to watch it run.
    318: (panel() + dots([(0, 1), (1, 1), (2, 1), (3, 1)], "#ff3322")
          + '<path d="M14.5 8.5v7l5.5-3.5z" fill="#2e9e44" stroke="#2e9e44" stroke-width="1" stroke-linejoin="round"/>\n'),
    # Runs: a calendar page with the week's bars and now marked, as the Runs dialog draws it.
    319: ('<rect x="3" y="4" width="18" height="17" rx="2" fill="#ffffff" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<path d="M3.75 9h16.5" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<path d="M8 2.5v3.5M16 2.5v3.5" %s/>\n' % (STROKE % INK)
          + '<rect x="5.5" y="11" width="8" height="3" fill="#2e9e44"/>\n'
          + '<rect x="10.5" y="16" width="8" height="3" fill="#2e9e44"/>\n'
          + '<path d="M12 10v10" stroke="#e02020" stroke-width="1.2"/>\n'),
    # Send All: two signs and the send arrow.
    175: ('<rect x="5" y="2" width="17" height="10" rx="2" fill="#3a3a3a" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<rect x="2" y="8" width="17" height="10" rx="2" fill="#1b1b1b" stroke="%s" stroke-width="1.5"/>\n' % INK
          + dots([(0, 0), (1, 0), (2, 0), (4, 0), (0, 1), (1, 1), (3, 1), (4, 1)], "#ffdd00", 5, 11.5, 2.5)
          + '<path d="M12 21.5h8M17 19l3 2.5-3 2.5" %s/>\n' % (STROKE % "#2e9e44")),
    # Message on (lit sign) and off (dark sign, crossed).
    135: panel() + dots([(c, r) for c in range(7) for r in range(3) if (c + r) % 2 == 0], "#33ee44"),
    # Cut, copy, paste.
    142: ('<circle cx="7" cy="17" r="3" %s/><circle cx="17" cy="17" r="3" %s/>\n' % (STROKE % INK, STROKE % INK)
          + '<path d="M9 15L17 3M15 15L7 3" %s/>\n' % (STROKE % INK)),
    143: ('<rect x="3" y="3" width="12" height="14" rx="1.5" fill="#ffffff" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<rect x="9" y="7" width="12" height="14" rx="1.5" fill="#ffffff" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<path d="M12 11h6M12 14h6M12 17h4" %s/>\n' % (STROKE.replace('stroke-width="2"', 'stroke-width="1.2"') % INK)),
    144: ('<rect x="4" y="4" width="16" height="18" rx="2" fill="#c8935a" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<rect x="8" y="2" width="8" height="4" rx="1" fill="#d9d9d9" stroke="%s" stroke-width="1.2"/>\n' % INK
          + '<rect x="7" y="8" width="10" height="11" fill="#ffffff" stroke="%s" stroke-width="1"/>\n' % INK),
    # Header off and on: a sign whose top band is empty or lit.
    146: ('<rect x="2" y="3" width="20" height="18" rx="2" fill="#1b1b1b" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<rect x="4" y="5" width="16" height="4" rx="1" fill="none" stroke="#888888" stroke-width="1" stroke-dasharray="2 1.5"/>\n'
          + dots([(c, 0) for c in range(7)], "#ff3322", 5, 14, 2.3)),
    195: ('<rect x="2" y="3" width="20" height="18" rx="2" fill="#1b1b1b" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<rect x="4" y="5" width="16" height="4" rx="1" fill="#777777"/>\n'
          + dots([(c, 0) for c in range(7)], "#ffdd00", 5, 7, 2.3)
          + dots([(c, 0) for c in range(7)], "#ff3322", 5, 14, 2.3)),
    # Animation palette: a film frame with a star.
    150: ('<rect x="2" y="4" width="20" height="16" rx="2" fill="#1b1b1b" stroke="%s" stroke-width="1.5"/>\n' % INK
          + "".join('<rect x="%g" y="5.5" width="1.6" height="1.6" fill="#dddddd"/><rect x="%g" y="16.9" width="1.6" height="1.6" fill="#dddddd"/>\n' % (x, x)
                    for x in (4, 7.5, 11, 14.5, 18))
          + '<path d="M12 8.3l1.1 2.3 2.5.3-1.8 1.7.5 2.5-2.3-1.3-2.3 1.3.5-2.5-1.8-1.7 2.5-.3z" fill="#ffdd00"/>\n'),
    # Alignment: left, centre, right.
    151: '<path d="M3 5h18M3 10h12M3 15h18M3 20h12" %s/>\n' % (STROKE % INK),
    152: '<path d="M3 5h18M6 10h12M3 15h18M6 20h12" %s/>\n' % (STROKE % INK),
    153: '<path d="M3 5h18M9 10h12M3 15h18M9 20h12" %s/>\n' % (STROKE % INK),
    # Colour palette.
    156: ('<path d="M12 2.5a9.5 9.5 0 1 0 0 19c1.6 0 2-1.2 1.4-2.3-.7-1.2.1-2.7 1.6-2.7h2.5a4 4 0 0 0 4-4C21.5 6.6 17.2 2.5 12 2.5z" '
          'fill="#f2e6cf" stroke="%s" stroke-width="1.5"/>\n' % INK
          + '<circle cx="7" cy="11" r="1.8" fill="#ff2a1a"/><circle cx="9.5" cy="6.5" r="1.8" fill="#ffdd00"/>\n'
          + '<circle cx="14.5" cy="6.5" r="1.8" fill="#22cc33"/><circle cx="17.5" cy="10.5" r="1.8" fill="#ff8800"/>\n'),
    # Flash off and on: a lightning bolt, grey or lit.
    157: '<path d="M13.5 2L5 13.5h6L9.5 22 19 10h-6.5z" fill="#c9c9c9" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % INK,
    197: ('<path d="M13.5 2L5 13.5h6L9.5 22 19 10h-6.5z" fill="#ffdd00" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % INK
          + '<path d="M3 5l2 1.5M21 17l-2-1.5M20 4l-1.5 1.5" %s/>\n' % (STROKE % "#ff8800")),
    # Font palette: a dotted letter.
    174: (panel().replace('y="6"', 'y="2"').replace('height="12"', 'height="20"')
          + dots([(2, 0), (1, 1), (3, 1), (0, 2), (4, 2), (0, 3), (1, 3), (2, 3), (3, 3), (4, 3), (0, 4), (4, 4), (0, 5), (4, 5)],
                 "#ff3322", 7, 5, 2.5)),
    # Rainbow colour.
    317: "".join('<path d="M3 19a9 9 0 0 1 18 0" fill="none" stroke="%s" stroke-width="2" transform="translate(%g %g) scale(%g)"/>\n'
                 % (c, 12 * (1 - s), 19 * (1 - s), s)
                 for c, s in (("#ff2a1a", 1.0), ("#ff8800", 0.82), ("#ffdd00", 0.64), ("#22cc33", 0.46), ("#2a6bff", 0.28))),
}
ICONS_OFF = {
    # Message off: the sign dark and crossed out (icon 196; bitmap 196 is the small rotate arrow).
    196: (panel("#3a3a3a") + dots([(c, r) for c in range(7) for r in range(3) if (c + r) % 2 == 0], "#5a5a5a")
          + '<path d="M4 20L20 4" %s/>\n' % (STROKE % "#d22")),
}
PEN = ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">\n'
       '<rect x="2" y="10" width="44" height="26" rx="4" fill="#151515" stroke="%s" stroke-width="2"/>\n' % INK
       + "".join('<circle cx="%d" cy="%d" r="1.6" fill="%s"/>\n' % (7 + 4.5 * c, 16 + 4.5 * r, col)
                 for r, row in enumerate(["#...#.###.", "##.##..#..", "#.#.#..#..", "#...#..#.."])
                 for c, ch in enumerate(row) for col in ["#ff3322" if ch == "#" else "#3a2020"])
       + '<path d="M30 42l3-9 13-13 6 6-13 13z" fill="#ffdd00" stroke="%s" stroke-width="2" stroke-linejoin="round" transform="translate(-6 -4)"/>\n' % INK
       + '<path d="M24 38l3-1-2-2z" fill="%s"/>\n' % INK
       + "</svg>\n")


def write_icons():
    os.makedirs(ICON_DIR, exist_ok=True)
    for number, body in sorted({**ICONS, **ICONS_OFF}.items()):
        with open(os.path.join(ICON_DIR, "%d.svg" % number), "w", encoding="ascii", newline="\n") as f:
            f.write(LEAD + body + "</svg>\n")
    with open(os.path.join(ICON_DIR, "ICON_PEN.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(PEN)


# ---------------------------------------------------------------- LED drawing

BLACK, SELECTED = (0, 0, 0), (0x66, 0x66, 0x66)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


PALETTE = {"R": "#FF0000", "r": "#DD0000", "G": "#00FF00", "g": "#00DD00", "Y": "#FFDD00",
           "A": "#FFA500", "O": "#FF6600", "o": "#FF8800", "W": "#FFFFFF", "B": "#2060FF",
           "b": "#0000BB", "C": "#00FFFF", "P": "#FF00FF", "p": "#8000FF", "K": "#A0A0A0",
           "N": "#8B4513"}


class Dots:
    """A grid of LED dots, each '.' (dark) or a colour letter of PALETTE."""

    def __init__(self, cols, rows):
        self.cols, self.rows = cols, rows
        self.cells = [["."] * cols for _ in range(rows)]

    def put(self, x, y, art):
        """Draws ASCII art (list of strings, '.' transparent) at (x, y)."""
        for r, line in enumerate(art):
            for c, ch in enumerate(line):
                if ch != "." and 0 <= y + r < self.rows and 0 <= x + c < self.cols:
                    self.cells[y + r][x + c] = ch

    def text(self, x, text, colours, font):
        """Writes text in the 7-row sign font; colours cycle per letter."""
        for i, ch in enumerate(text):
            glyph = font[ord(ch) - fontgen.FIRST_CODE]
            colour = colours[i % len(colours)]
            for r, row in enumerate(glyph):
                for c, v in enumerate(row):
                    if v and 0 <= x + c < self.cols:
                        self.cells[r][x + c] = colour
            x += fontgen.advance(glyph, 7)
        return x

    def render(self, dot, pitch, background, margin_x=0, margin_y=0, extra=(0, 0)):
        canvas = Canvas(self.cols * pitch + extra[0], self.rows * pitch + extra[1], background)
        for r, line in enumerate(self.cells):
            for c, ch in enumerate(line):
                if ch != ".":
                    canvas.fill(margin_x + c * pitch, margin_y + r * pitch, dot, dot, rgb(PALETTE[ch]))
        return canvas


def text_width(text, font):
    return sum(fontgen.advance(font[ord(ch) - 32], 7) for ch in text)


# ---------------------------------------------------------------- colour swatches

# Colour codes 0-11 of palette signs; 8-10 are the row gradient, the
# rainbow and the colour cycle, drawn as what they do.
CODE_COLOURS = ["#FF0000", "#DD0000", "#00FF00", "#00DD00", "#FFDD00", "#FFA500",
                "#FF6600", "#FF8800", None, None, None, "#FFFFFF"]
GRADIENT = ["#DD0000", "#FF0000", "#FF6600", "#FFA500", "#FFDD00", "#00FF00", "#00DD00"]
RAINBOW = ["#00FF00", "#00FF00", "#00DD00", "#FF0000", "#FF0000", "#FFDD00", "#FFDD00"]
CYCLE = ["#FF0000", "#FF6600", "#FFA500", "#FFDD00", "#00FF00"]
PALETTE_BITMAPS = [159, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171]

# RGB palette: the stored colours, the screen colours they are shown in, and
# the effect values 9-12.
RGB_VALUES = ["#FF0000", "#400000", "#00FF00", "#004000", "#FFFF00", "#404000", "#F04000",
              "#40FF00", "#0000FF", "#000040", "#00FFFF", "#00FF40", "#0040FF", "#004040",
              "#FF0040", "#8000FF", "#400040", "#400080", "#FF40FF", "#FFFF40", "#FFFFFF",
              "#40FFFF", "#40FF40", "#404040", "#FF4040", 9, 10, 11, 12]
SCREEN = {"#400000": "#BB0000", "#004000": "#00BB00", "#404000": "#FF8800", "#FF8000": "#FF6600",
          "#40FF00": "#FFFF00", "#FFFF00": "#FF6600", "#000040": "#0000BB", "#400040": "#FF80FF",
          "#FF0040": "#D000D0", "#004040": "#40A0FF", "#404040": "#A0A0A0", "#FF4040": "#FF0080",
          "#00FF40": "#CCFFFF", "#40FF40": "#FFFFFF", "#FFFF40": "#FFC0E0", "#400080": "#8000FF",
          "#8000FF": "#FF00FF", "#0040FF": "#4080FF", "#FF40FF": "#8080FF", "#40FFFF": "#D0E0FF",
          "#FFFFFF": "#FFE0FF"}
ROW_SETS = [["#FF0000", "#FF0000", "#FFDD00", "#FFDD00", "#FFDD00", "#0000FF", "#0000FF"],
            ["#FFDD00", "#FFDD00", "#0000FF", "#0000FF", "#0000FF", "#FF0000", "#FF0000"],
            ["#0000FF", "#0000FF", "#FF0000", "#FF0000", "#FF0000", "#FFDD00", "#FFDD00"]]
COLUMN_RAINBOW = ["#FF0000", "#FF8000", "#FFFF00", "#00FF00", "#0000FF", "#8000FF", "#FF00FF"]
CHAR_CYCLE = ["#FF0000", "#00FF00", "#FF6600", "#FFFF00", "#0000FF", "#00FFFF", "#FF00FF"]
RGB_BITMAPS = [246] + [247 + i for i in range(1, 13)] + [248 + i for i in range(13, 29)]


def swatch(colour_at, size=16, cells=5):
    """A square of LED dots on black; colour_at(column, row) gives each dot."""
    canvas = Canvas(size, size, (24, 24, 24))
    pitch = size // cells
    offset = (size - pitch * cells) // 2 + 1
    for r in range(cells):
        for c in range(cells):
            canvas.fill(offset + c * pitch, offset + r * pitch, pitch - 1, pitch - 1, rgb(colour_at(c, r)))
    return canvas


def palette_swatch(code):
    if code == 8:
        return swatch(lambda c, r: GRADIENT[r + 1])
    if code == 9:
        return swatch(lambda c, r: RAINBOW[(r + 3 * c) % 7])
    if code == 10:
        return swatch(lambda c, r: CYCLE[c])
    return swatch(lambda c, r: CODE_COLOURS[code])


def rgb_swatch(value):
    if value == 9:
        return swatch(lambda c, r: ROW_SETS[0][r + 1])
    if value == 10:
        return swatch(lambda c, r: ROW_SETS[c % 3][r + 1])
    if value == 11:
        return swatch(lambda c, r: CHAR_CYCLE[c])
    if value == 12:
        return swatch(lambda c, r: COLUMN_RAINBOW[c + 1])
    return swatch(lambda c, r: SCREEN.get(value, value))


# ---------------------------------------------------------------- aspect samples

# Font palettes: one-row 178-181 (Normal, Wide, Double wide, Wide double
# wide), two-row standard 182-186 and fancy 188, 189, 191-193 (with Shadow).
ASPECT_BITMAPS = {178: ("Char_7.asm", 0), 179: ("Char_7.asm", 1), 180: ("Char_7.asm", 2),
                  181: ("Char_7.asm", 3), 182: ("Char_7.asm", 0), 183: ("Char_7.asm", 1),
                  184: ("Char_7.asm", 2), 185: ("Char_7.asm", 3), 186: ("Char_7.asm", 4),
                  188: ("Char_7f.asm", 0), 189: ("Char_7f.asm", 1), 191: ("Char_7f.asm", 2),
                  192: ("Char_7f.asm", 3), 193: ("Char_7f.asm", 4)}


def aspect_sample(glyph, aspect):
    """The letter drawn the way the sign draws that aspect."""
    width = fontgen.glyph_width(glyph, 7)
    cols = {0: width, 1: width + 1, 2: 2 * width, 3: 2 * width + 1, 4: width + 1}[aspect]
    grid = Dots(cols, 7)
    for r, row in enumerate(glyph):
        for j, v in enumerate(row[:width]):
            if not v:
                continue
            if aspect == 0:
                spots = [(j, "R")]
            elif aspect == 1:
                spots = [(j, "R"), (j + 1, "R")]
            elif aspect == 2:
                spots = [(2 * j, "R"), (2 * j + 1, "R")]
            elif aspect == 3:
                spots = [(2 * j, "R"), (2 * j + 1, "R"), (2 * j + 2, "R")]
            else:
                spots = [(j + 1, "G"), (j, "R")]
            for c, colour in spots:
                if c < cols and not (aspect == 4 and colour == "G" and grid.cells[r][c] == "R"):
                    grid.cells[r][c] = colour
    pitch, dot = 3, 2
    w = max(36, cols * pitch + 8)
    canvas = Canvas(w, 28, (24, 24, 24))
    canvas.blit(grid.render(dot, pitch, (24, 24, 24)), (w - cols * pitch) // 2 + 1, 4)
    return canvas


# ---------------------------------------------------------------- rotate arrows

ROTATE_ARROWS = {
    195: ["...#####...",
          "..#.....#..",
          ".#.......#.",
          "#.........#",
          "#.........#",
          "#.........#",
          ".#.......#.",
          "..#.....#..",
          "...##...#..",
          ".....#.###.",
          "........#.."],
    196: [".####..",
          "#....#.",
          "#....#.",
          "#...###",
          "#....#.",
          "#......",
          ".####..",
          "......."],
}


def rotate_arrow(art):
    canvas = Canvas(len(art[0]), len(art))
    for r, line in enumerate(art):
        for c, ch in enumerate(line):
            if ch == "#":
                canvas.fill(c, r, 1, 1, (0xFF, 0xDD, 0x00))
    return canvas


# ---------------------------------------------------------------- animation pictures

SPRITES = {
    "star": ["..Y..", ".YYY.", "YYYYY", ".YYY.", "..Y.."],
    "spark": ["Y.Y", ".Y.", "Y.Y"],
    "slot": ["AAAAAAAAAAAAAAAAAAAAAA.R",
             "A.RRRR.A.RRRR.A.RRRR.A.K",
             "A....R.A....R.A....R.A.K",
             "A...R..A...R..A...R..AKK",
             "A..R...A..R...A..R...A..",
             "A..R...A..R...A..R...A..",
             "AAAAAAAAAAAAAAAAAAAAAA.."],
    "trumpet": ["......Y.Y...........YY",
                "......Y.Y.........YYYY",
                "YYYYYYYYYYYYYYYYYYYYYY",
                "Y.....YYY.........YYYY",
                "YYYYYYYYYYYYYYYYYY..YY",
                "....................YY"],
    "note": ["..YY", "..Y.", "..Y.", "YYY.", "YY.."],
    "nosmoke": ["..RRRRR..", ".R....RR.", "R....RR.R", "RWWWRWWOR", "R.RR....R", ".RR....R.", "..RRRRR.."],
    "nodrink": ["..RRRRR..", ".R....RR.", "R.A.RRA.R", "R.AYRYA.R", "R.RRAA..R", ".RR.A..R.", "..RRRRR.."],
    "fish": ["....AA.....", "..AAAAAA..A", ".AAAAAAAAAA", "AYAAAAAAAA.", ".AAAAAAAAAA", "..AAAAAA..A", "....AA....."],
    "fish2": ["...GG....", ".GGGGG..G", "GYGGGGGGG", ".GGGGG..G", "...GG...."],
    "bubble": [".W.", "W.W", ".W."],
    "burst": ["R...R...R", ".R..R..R.", "..R.R.R..", "RRRR.RRRR", "..R.R.R..", ".R..R..R.", "R...R...R"],
    "burst2": [".Y.Y.Y.", "..YYY..", "YYY.YYY", "..YYY..", ".Y.Y.Y."],
    "rocket": ["O", "O", "Y", ".", "Y"],
    "balloon": [".RRR.", "RRRRR", "RRRRR", ".RRR.", "..R..", "..A..", "..A.."],
    "car": ["......RRRRR.....",
            "....RRR..R.RR...",
            "..RRRRRRRRRRRRRR",
            "RRRRRRRRRRRRRRRR",
            "..WW.......WW...",
            "..WW.......WW..."],
    "speed": ["YYYY", "....", "AAA.", "....", "OO.."],
    "bomb": ["......Y.Y", "......YY.", ".....A...", "..RRR.A..", ".RRWRR...", ".RRRRR...", "..RRR...."],
    "heart": [".R.R.", "RRRRR", "RRRRR", ".RRR.", "..R.."],
    "bolt": ["..YY", ".YY.", "YYYY", ".YY.", "YY..", "Y..."],
    "tag": ["..GGGG", ".G.GGG", "GGGGGG", ".GGGGG", "..GGGG"],
    "flag_small": ["BBWRRRR", "BWBWWWW", "BBWRRRR", "WWWWWWW", "RRRRRRR"],
    "tree": ["...Y...", "...G...", "..GRG..", ".GGGGG.", "..GGY..", "GBGGGRG", "...N..."],
    "gift": ["R.R.", ".RR.", "GRGG", "GRGG"],
    "smiley": ["..YYY..", ".Y...Y.", "Y.Y.Y.Y", "Y.....Y", "Y.Y.Y.Y", ".Y.YY.Y", "..YYY.."],
    "door": ["AAAAA", "A...A", "A...A", "A..YA", "A...A", "A...A", "AAAAA"],
    "snow": ["W.W", ".W.", "W.W"],
    "flag": ["BWBWBWBRRRRRRRRRRRRRR",
             "BBWBWBBWWWWWWWWWWWWWW",
             "BWBWBWBRRRRRRRRRRRRRR",
             "BBWBWBBWWWWWWWWWWWWWW",
             "RRRRRRRRRRRRRRRRRRRRR",
             "WWWWWWWWWWWWWWWWWWWWW",
             "RRRRRRRRRRRRRRRRRRRRR"],
    "pole": ["K", "K", "K", "K", "K", "K", "K"],
}


def scene(parts, font):
    """An 80 x 7 dot picture from (x, sprite) and (x, text, colours) parts.
    A text x of None centres the text."""
    grid = Dots(80, 7)
    for part in parts:
        if len(part) == 2:
            x, name = part
            art = SPRITES[name]
            grid.put(x, 7 - len(art) if name not in ("burst2", "spark", "bubble", "snow", "star") else 0, art)
        else:
            x, words, colours = part[:3]
            y_offset = part[3] if len(part) > 3 else 0
            if x is None:
                x = (80 - text_width(words, font)) // 2
            sub = Dots(80, 7)
            sub.text(x, words, colours, font)
            for r in range(7):
                for c in range(80):
                    if sub.cells[r][c] != "." and 0 <= r + y_offset < 7:
                        grid.cells[r + y_offset][c] = sub.cells[r][c]
    return grid


def top(x, name, y=0):
    """A sprite placed at row y rather than on the bottom row."""
    return ("top", x, name, y)


def build_scene(parts, font):
    grid = scene([p for p in parts if p[0] != "top"], font)
    for _, x, name, y in [p for p in parts if p[0] == "top"]:
        grid.put(x, y, SPRITES[name])
    return grid


# Pictures of the animation palettes; a second number is the highlighted form.
ANIMATIONS = [
    ((202, 203), "Welcome", [(1, "star"), (74, "star"), (None, "WELCOME", "RAYGO")]),
    ((204, 205), "Slot machine", [(3, "slot"), (31, "JACKPOT", "YA")]),
    ((206, 209), "Trumpet", [(4, "trumpet"), top(30, "note", 1), top(38, "note", 0),
                             (46, "TOOT!", "YA")]),
    ((207, 208), "Thank you", [(2, "heart"), (None, "THANK YOU", "G"), (73, "heart")]),
    ((210, 211), "No smoking", [(2, "nosmoke"), (14, "NO SMOKING", "R")]),
    ((212, 213), "Fish", [(4, "fish"), top(17, "bubble", 0), top(22, "bubble", 2), (30, "fish2"),
                          (46, "fish"), top(60, "bubble", 1), (66, "fish2")]),
    ((214, 217), "Fireworks", [(3, "burst"), top(16, "burst2", 0), (27, "burst"), top(40, "burst2", 1),
                               (52, "burst"), top(64, "burst2", 0), (70, "burst")]),
    ((215, 216), "Fireworks", [(4, "rocket"), top(8, "burst2", 0), (20, "burst"), (33, "rocket"),
                               top(37, "burst2", 1), (50, "burst"), (63, "rocket"), top(67, "burst2", 0)]),
    ((218, 219), "Balloons", [(2, "balloon"), top(8, "balloon", 0), (14, "balloon"),
                              (44, "speed"), (50, "car"), (70, "speed")]),
    ((220, 223), "Cherry bomb", [(3, "bomb"), top(12, "spark", 0), (18, "BANG!", "RA"), (52, "bomb"),
                                 top(61, "spark", 1), top(66, "spark", 0)]),
    ((221, 222), "Cherry bomb", [(4, "bomb"), (16, "BOOM!", "YR"), top(46, "spark", 0),
                                 (50, "bomb"), top(60, "spark", 2), (65, "bomb")]),
    ((224, 225), "Don't drink", [(2, "nodrink"), (14, "DON'T DRINK", "R")]),
    ((234, 241), "Thank you", [(None, "THANK YOU", "YAOR")]),
    ((237, 239), "News flash", [(2, "bolt"), (None, "NEWS FLASH", "Y"), (74, "bolt")]),
    # RGB signs: one picture each.
    ((293,), "Welcome", [(1, "star"), (74, "star"), (None, "WELCOME", "RoYGBp")]),
    ((294,), "Sale", [(6, "tag"), (None, "SALE %", "RY"), (68, "tag")]),
    ((295,), "Happy 4th", [(1, "flag_small"), (None, "HAPPY 4TH", "RWB"), (72, "flag_small")]),
    ((337,), "No smoking", [(2, "nosmoke"), (14, "NO SMOKING", "R")]),
    ((292,), "Don't drink", [(2, "nodrink"), (14, "DON'T DRINK", "R")]),
    ((336,), "News flash", [(2, "bolt"), (None, "NEWS FLASH", "CW"), (74, "bolt")]),
    ((305,), "Christmas", [(1, "tree"), (10, "gift"), (None, "NOEL", "RGW"), top(25, "snow", 0),
                           top(52, "snow", 1), (64, "gift"), (71, "tree")]),
    ((297,), "Fireworks", [(3, "burst"), top(16, "burst2", 0), (27, "burst"), top(40, "burst2", 1),
                           (52, "burst"), top(64, "burst2", 0), (70, "burst")]),
    ((298,), "Smile", [(2, "smiley"), (None, "SMILE", "Y"), (71, "smiley")]),
    ((299,), "Thank you", [(2, "heart"), (None, "THANK YOU", "PWC"), (73, "heart")]),
    ((300,), "Fish", [(4, "fish"), top(17, "bubble", 0), top(22, "bubble", 2), (30, "fish2"),
                      (46, "fish"), top(60, "bubble", 1), (66, "fish2")]),
    ((303,), "Open", [(2, "door"), (None, "OPEN", "G"), (73, "door")]),
    ((301,), "Close", [(2, "door"), (None, "CLOSED", "R"), (73, "door")]),
    ((302,), "Flag", [(6, "pole"), (7, "flag"), (30, "pole"), (31, "flag"), (54, "pole"), (55, "flag")]),
]

PICTURE_PITCH, PICTURE_DOT = 6, 4


def animation_pictures(font):
    """{number: Canvas}: 80 x 7 dots at the edit surface's largest zoom; the
    painter shifts pictures by (1, 3), so 3 spare rows sit at the bottom."""
    pictures = {}
    for numbers, _, parts in ANIMATIONS:
        grid = build_scene(parts, font)
        for k, number in enumerate(numbers):
            background = SELECTED if k else BLACK
            pictures[number] = grid.render(PICTURE_DOT, PICTURE_PITCH, background, extra=(0, 3))
    return pictures


# ---------------------------------------------------------------- output

def bitmaps():
    font, _ = fontgen.read_font(os.path.join(fontgen.FONT_DIR, "Char_7.asm"), 7, 6)
    bold, _ = fontgen.read_font(os.path.join(fontgen.FONT_DIR, "Char_7f.asm"), 7, 8)
    out = {}
    for code, number in enumerate(PALETTE_BITMAPS):
        out[number] = palette_swatch(code)
    for value, number in zip(RGB_VALUES, RGB_BITMAPS):
        out[number] = rgb_swatch(value)
    for number, (name, aspect) in ASPECT_BITMAPS.items():
        glyph = (bold if name == "Char_7f.asm" else font)[ord("A") - 32]
        out[number] = aspect_sample(glyph, aspect)
    for number, art in ROTATE_ARROWS.items():
        out[number] = rotate_arrow(art)
    out.update(animation_pictures(font))
    return out


def generate():
    write_icons()
    os.makedirs(BITMAP_DIR, exist_ok=True)
    for number, canvas in sorted(bitmaps().items()):
        canvas.save(os.path.join(BITMAP_DIR, "%d.png" % number))
    print("wrote %d icons and %d bitmaps" % (len(ICONS) + len(ICONS_OFF) + 1, len(bitmaps())))


def sheet(out_path):
    """Every icon and bitmap with its number, read back from resources/."""
    labels = fontgen.label_glyphs()
    items = []
    with tempfile.TemporaryDirectory() as tmp:
        names = [n for n in os.listdir(ICON_DIR) if n.endswith(".svg")]
        for name in sorted(names, key=lambda n: (not n[0].isdigit(), n.zfill(12))):
            png = os.path.join(tmp, name + ".png")
            subprocess.run(["rsvg-convert", "-w", "48", "-h", "48", "-b", "#d4d0c8", "-o", png,
                            os.path.join(ICON_DIR, name)], check=True)
            items.append(("icons", name[:-4].replace("ICON_", ""), read_png(png)))
    names = [n for n in os.listdir(BITMAP_DIR) if n.endswith(".png")]
    for name in sorted(names, key=lambda n: n.zfill(12)):
        items.append(("bitmaps", name[:-4], read_png(os.path.join(BITMAP_DIR, name))))
    small = [i for i in items if i[2].width <= 64]
    wide = [i[1:] for i in items if i[2].width > 64]
    cell_w, cell_h, per_row, pic_h = 90, 84, 15, 75
    layout, row = [], 0
    for group in ("icons", "bitmaps"):
        layout.append((group.upper(), None, 0, row))
        members = [(label, image) for g, label, image in small if g == group]
        for i, (label, image) in enumerate(members):
            layout.append((label, image, i % per_row, row + 1 + i // per_row))
        row += 1 + (len(members) + per_row - 1) // per_row
    height = 20 + row * cell_h + 30 + ((len(wide) + 1) // 2) * pic_h
    canvas = Canvas(per_row * cell_w + 20, height, (0xD4, 0xD0, 0xC8))
    ink = (0x20, 0x20, 0x60)
    for label, image, col, r in layout:
        x, y = 10 + col * cell_w, 10 + r * cell_h
        if image is None:
            fontgen.draw_text(canvas, label, x, y + 50, labels, ink)
            continue
        canvas.blit(image, x + (cell_w - image.width) // 2, y + 4 + (48 - min(48, image.height)) // 2)
        fontgen.draw_text(canvas, label, x + (cell_w - fontgen.PITCH * 6 * len(label)) // 2, y + 58, labels, ink)
    y0 = 20 + row * cell_h + 30
    fontgen.draw_text(canvas, "ANIMATION PICTURES", 10, y0 - 30, labels, ink)
    for i, (label, image) in enumerate(wide):
        x = 10 + (i % 2) * (per_row * cell_w // 2)
        y = y0 + (i // 2) * pic_h
        fontgen.draw_text(canvas, label, x, y, labels, ink)
        canvas.blit(image, x, y + 24)
    canvas.save(out_path)
    print("wrote " + out_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", metavar="OUT.png", help="draw a contact sheet of all pictures")
    args = parser.parse_args()
    if args.sheet:
        sheet(args.sheet)
    else:
        generate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
