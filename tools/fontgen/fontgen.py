#!/usr/bin/python3
"""Builds the eight dot-matrix font files in resources/fonts.

  fontgen.py                 regenerate the font files (byte for byte)
  fontgen.py --check         parse the committed files the way the editor does
  fontgen.py --sheet OUT.png draw every glyph of every file as LED dots

The 5- and 7-row fonts come from the hand-drawn tables beside this script
(the bold 7-row style is derived from the 7-row table); the 10-, 15- and
16-row fonts come from the Terminus Font console bitmaps that Debian ships
in console-setup-linux. See resources/fonts/README.md.
"""

import argparse
import gzip
import os
import struct
import sys
import unicodedata

sys.dont_write_bytecode = True  # keep the source tree free of caches
from pngio import Canvas  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FONT_DIR = os.path.join(ROOT, "resources", "fonts")
CONSOLE_FONTS = "/usr/share/consolefonts"

FIRST_CODE, LAST_CODE = 32, 255
GLYPHS = LAST_CODE - FIRST_CODE + 1          # 224
READ_LIMIT = 80000                           # the loader reads no more than this

# What the editor reads from each file: rows per glyph and digits per row.
# "fixed" fonts keep their source cell position (the editor pads narrow glyphs
# of these sizes to a minimum advance anyway); the others are proportional and
# start at column 0: the editor leaves one dark column between characters.
FONTS = [
    # file,           rows, digits, source
    ("Char_5.asm",     5,  6, {"table": "glyphs5.txt", "caps": True}),
    ("Char_7.asm",     7,  6, {"table": "glyphs7.txt"}),
    ("Char_10f.asm",  10,  8, {"psf": "Uni2-TerminusBold14", "bottom": 13,
                               "zones": [(5, 12, 1), (2, 5, 1)]}),
    ("Char_16.asm",   16, 16, {"psf": "Uni2-Terminus20x10", "bottom": 18, "fixed": True}),
    ("Char_15.asm",   15, 16, {"psf": "Uni2-Terminus18x10", "bottom": 17, "fixed": True}),
    ("Char_7f.asm",    7,  8, {"table": "glyphs7.txt", "bold": "glyphs7f.txt"}),
    ("Char_16f.asm",  16, 16, {"psf": "Uni2-TerminusBold20x10", "bottom": 18, "fixed": True}),
    ("Char_15f.asm",  15, 16, {"psf": "Uni2-TerminusBold18x10", "bottom": 17, "fixed": True}),
]

# Accent marks for the hand-drawn sizes, keyed by combining character; each
# is drawn above the letter (the cedilla below it). Five rows leave no room
# for a mark, so that size shows the bare capital.
MARKS = {
    5: dict.fromkeys("\u0300\u0301\u0302\u0303\u0308\u030a\u030c\u0327", []),
    7: {"\u0300": ["#.", ".#"], "\u0301": [".#", "#."], "\u0302": [".#.", "#.#"],
        "\u0303": [".#.#", "#.#."], "\u0308": ["#.#", "..."], "\u030a": [".#.", "#.#"],
        "\u030c": ["#.#", ".#."], "\u0327": [".#", "#."]},
}
BELOW = "\u0327"

# Characters drawn as another one.
ALIASES = {"\u00a0": " ", "\u00ad": "-", "\u2011": "-"}


def cp1252(code):
    """The character the keyboard code page gives a code, or None."""
    try:
        return bytes([code]).decode("cp1252")
    except UnicodeDecodeError:
        return None


def blank(ch):
    """Codes left dark: the space, controls and codes the code page lacks."""
    if ch is None:
        return True
    ch = ALIASES.get(ch, ch)
    return ch == " " or unicodedata.category(ch) == "Cc"


# ---------------------------------------------------------------- sources

def parse_table(path):
    """Reads a hand-drawn glyph table into {char: [row strings]}, trimmed."""
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        lines = [ln.rstrip("\n") for ln in f if not ln.startswith("//")]
    blocks, block = [], []
    for ln in lines + [""]:
        if ln.strip():
            block.append(ln.split())
        elif block:
            blocks.append(block)
            block = []
    for block in blocks:
        names, rows = block[0], block[1:]
        for row in rows:
            if len(row) != len(names):
                raise ValueError("%s: row %r does not match names %r" % (path, row, names))
        for i, name in enumerate(names):
            ch = chr(int(name[2:], 16)) if name.startswith("U+") else name
            cells = [row[i] for row in rows]
            if len({len(c) for c in cells}) != 1:
                raise ValueError("%s: glyph %r has ragged rows" % (path, name))
            glyphs[ch] = trim([[1 if c == "#" else 0 for c in cell] for cell in cells])
    return glyphs


def trim(rows):
    """Drops dark columns at both sides."""
    lit = [c for row in rows for c, v in enumerate(row) if v]
    if not lit:
        return [[] for _ in rows]
    a, b = min(lit), max(lit) + 1
    return [row[a:b] for row in rows]


def load_psf(name):
    """Reads a PC Screen Font (version 1 or 2, gzip) into {char: rows}."""
    with gzip.open(os.path.join(CONSOLE_FONTS, name + ".psf.gz")) as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count, width, size, offset = (512 if mode & 1 else 256), 8, data[3], 4
        has_table, unit = bool(mode & 2), 2
    else:
        magic, _, offset, flags, count, size, height, width = struct.unpack("<8I", data[:32])
        if magic != 0x864AB572:
            raise ValueError(name + ": not a PSF font")
        has_table, unit = bool(flags & 1), 0
    stride = (width + 7) // 8
    if not has_table or offset + count * size > len(data):
        raise ValueError(name + ": no Unicode table")

    def bitmap(i):
        g = data[offset + i * size: offset + (i + 1) * size]
        return [[(g[r * stride + c // 8] >> (7 - c % 8)) & 1 for c in range(width)]
                for r in range(height)]

    glyphs, pos, index = {}, offset + count * size, 0
    while index < count and pos < len(data):
        if unit == 2:
            chars = []
            while pos + 1 < len(data):
                v = struct.unpack("<H", data[pos:pos + 2])[0]
                pos += 2
                if v == 0xFFFF:
                    break
                chars.append(v)
            # Sequences after 0xFFFE describe composed forms; only singles matter.
            if 0xFFFE in chars:
                chars = chars[:chars.index(0xFFFE)]
            chars = [chr(v) for v in chars]
        else:
            end = data.index(b"\xff", pos)
            chars = list(data[pos:end].split(b"\xfe")[0].decode("utf-8"))
            pos = end + 1
        for ch in chars:
            glyphs.setdefault(ch, index)
        index += 1
    return {ch: bitmap(i) for ch, i in glyphs.items()}


# ---------------------------------------------------------------- shaping

def remove_rows(rows, count, lo, hi):
    """Removes `count` rows between lo and hi (exclusive) where they are
    missed least: first a row repeating its neighbour, longest run first,
    then the row closest to a neighbour."""
    rows = [list(r) for r in rows]
    for _ in range(count):
        best = None
        for r in range(lo, hi):
            near = [rows[n] for n in (r - 1, r + 1) if lo <= n < hi]
            if not near:
                continue
            cost = min(sum(a != b for a, b in zip(rows[r], n)) for n in near)
            run = 1
            while r + run < hi and rows[r + run] == rows[r]:
                run += 1
            back = 1
            while r - back >= lo and rows[r - back] == rows[r]:
                back += 1
            key = (cost, -(run + back), abs(r - (lo + hi) / 2))
            if best is None or key < best[0]:
                best = (key, r)
        if best is None:
            break
        del rows[best[1]]
        hi -= 1
    return rows


def top_lit(rows):
    for r, row in enumerate(rows):
        if any(row):
            return r
    return len(rows)


def body_start(rows):
    """First row below an accent: the row after the first dark gap that
    follows lit rows, or the first lit row when there is no such gap."""
    first = top_lit(rows)
    r = first
    while r < len(rows) and any(rows[r]):
        r += 1
    gap_end = r
    while gap_end < len(rows) and not any(rows[gap_end]):
        gap_end += 1
    if r < len(rows) and gap_end < len(rows) and r - first <= 3:
        return gap_end
    return first


def fit_height(rows, height):
    """Keeps the bottom `height` rows, squeezing the letter body when an
    accent reaches above them."""
    while len(rows) > height and top_lit(rows) < len(rows) - height:
        start = body_start(rows)
        before = len(rows)
        if start < len(rows) - 1:
            rows = remove_rows(rows, 1, start, len(rows))
        if len(rows) == before:
            # Nothing left to squeeze below the accent: close the gap above it.
            rows = remove_rows(rows, 1, top_lit(rows), len(rows))
        if len(rows) == before:
            break
    return rows[-height:]


def compose(base, mark, height):
    """Puts an accent mark on a hand-drawn letter, squeezing it if needed."""
    width = len(base[0]) if base and base[0] else 1
    art = [[1 if c == "#" else 0 for c in row] for row in MARKS[height][mark]]
    if not art:
        return base
    aw = len(art[0])
    left = max(0, (width - aw + 1) // 2)
    width = max(width, left + aw)
    base = [row + [0] * (width - len(row)) for row in base]
    art = [[0] * left + row + [0] * (width - left - aw) for row in art]
    if mark == BELOW:
        while base and not any(base[0]):
            base = base[1:]
        rows = base + art
        while len(rows) > height:
            rows = remove_rows(rows, 1, 0, len(rows) - len(art))
        return [[0] * width] * (height - len(rows)) + rows
    top = top_lit(base)
    if top >= len(art):
        rows = [list(r) for r in base]
        for i, row in enumerate(art):
            rows[top - len(art) + i] = row
        return rows
    rows = art + base[top:]
    while len(rows) > height:
        rows = remove_rows(rows, 1, len(art), len(rows))
    return [[0] * width] * (height - len(rows)) + rows


def embolden(rows):
    """Bold by doubling every lit dot to the right."""
    out = []
    for row in rows:
        wide = row + [0]
        out.append([wide[c] | (wide[c - 1] if c else 0) for c in range(len(wide))])
    return out


# ---------------------------------------------------------------- glyphs

def table_glyph(ch, table, height, caps):
    """A glyph of a hand-drawn font, composing accented letters."""
    ch = ALIASES.get(ch, ch)
    if caps and ch.islower():
        up = ch.upper()
        if len(up) == 1 and up.encode("cp1252", "ignore"):
            ch = up
    if ch in table:
        return table[ch]
    parts = unicodedata.normalize("NFD", ch)
    if len(parts) == 2 and parts[1] in MARKS[height]:
        base = parts[0]
        if base == "i" and "\u0131" in table:
            base = "\u0131"
        if base in table:
            return compose(table[base], parts[1], height)
    raise KeyError("no glyph for %r (U+%04X) in the %d-row table" % (ch, ord(ch), height))


def place(rows, height, digits, left):
    """Pads a trimmed glyph into height x digits cells."""
    rows = [list(r) for r in rows][-height:]
    rows = [[0] * len(rows[0] if rows else [])] * (height - len(rows)) + rows
    width = max((len(r) for r in rows), default=0)
    if left + width > digits:
        # Too wide to keep a dark column: drop the columns missed least.
        columns = remove_rows([list(c) for c in zip(*rows)], left + width - digits, 0, width)
        rows = [list(r) for r in zip(*columns)]
    return [[0] * left + r + [0] * (digits - left - len(r)) for r in rows]


def build_font(rows_per_glyph, digits, source):
    """Returns the 224 glyphs of one font file as cell grids."""
    glyphs = []
    if "table" in source:
        table = parse_table(os.path.join(HERE, source["table"]))
        bold = parse_table(os.path.join(HERE, source["bold"])) if "bold" in source else None
        for code in range(FIRST_CODE, LAST_CODE + 1):
            ch = cp1252(code)
            if blank(ch):
                glyphs.append([[0] * digits for _ in range(rows_per_glyph)])
                continue
            ch = ALIASES.get(ch, ch)
            if bold is not None and ch in bold:
                g = bold[ch]
            else:
                g = table_glyph(ch, table, rows_per_glyph, source.get("caps", False))
                if bold is not None:
                    g = trim(embolden(g))
            glyphs.append(place(g, rows_per_glyph, digits, 0))
        return glyphs

    font = load_psf(source["psf"])
    bottom = source["bottom"]
    for code in range(FIRST_CODE, LAST_CODE + 1):
        ch = cp1252(code)
        if blank(ch):
            glyphs.append([[0] * digits for _ in range(rows_per_glyph)])
            continue
        cell = [list(r) for r in font[ALIASES.get(ch, ch)]][:bottom + 1]
        for lo, hi, count in source.get("zones", []):
            cell = remove_rows(cell, count, lo, hi)
        cell = fit_height(cell, rows_per_glyph)
        if source.get("fixed"):
            # Keep the cell position but drop the font's own spacing column.
            shift = 1 if not any(r[0] for r in cell) else 0
            cell = [r[shift:] for r in cell]
            glyphs.append([r[:digits] + [0] * (digits - len(r[:digits])) for r in cell])
        else:
            glyphs.append(place(trim(cell), rows_per_glyph, digits, 0))
    return glyphs


def font_text(name, rows_per_glyph, digits, glyphs):
    """The file text: one labelled group of row records per glyph."""
    keyword, total = ("DB", 8) if digits <= 8 else ("DW", 16)
    out = ["; %s: %d rows per glyph, codes 32-255 (made by tools/fontgen)\n"
           % (name, rows_per_glyph)]
    for i, glyph in enumerate(glyphs):
        code = FIRST_CODE + i
        ch = cp1252(code)
        if ch is not None and 33 <= code <= 126 and ch not in "DBW":
            out.append(";%02X %s\n" % (code, ch))
        else:
            out.append(";%02X\n" % code)
        for row in glyph:
            bits = "".join(str(v) for v in row) + "0" * (total - len(row))
            out.append("%s%sB\n" % (keyword, bits))
    return "".join(out)


def generate():
    os.makedirs(FONT_DIR, exist_ok=True)
    for name, rows_per_glyph, digits, source in FONTS:
        text = font_text(name, rows_per_glyph, digits, build_font(rows_per_glyph, digits, source))
        with open(os.path.join(FONT_DIR, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        print("wrote %s (%d bytes)" % (name, len(text)))


# ---------------------------------------------------------------- reading back

def read_font(path, rows_per_glyph, digits):
    """Parses a font file as the editor's loader does: at most READ_LIMIT
    bytes, blanks and tabs removed, "DB"/"DW" row records in order.
    Returns (glyphs, bytes scanned when the last glyph completed)."""
    with open(path, "rb") as f:
        data = f.read(READ_LIMIT).replace(b"\r\n", b"\n")
    data = data.replace(b" ", b"").replace(b"\t", b"")
    glyphs, rows, p, end_at = [], [], 0, None
    while p < len(data) and len(glyphs) < 256:
        is_db = data[p:p + 2] == b"DB" and p + 10 < len(data) and data[p + 10:p + 11] == b"B"
        is_dw = data[p:p + 2] == b"DW" and p + 18 < len(data) and data[p + 18:p + 19] == b"B"
        if is_db or is_dw:
            digits_text = data[p + 2:p + 2 + digits]
            rows.append([1 if digits_text[c:c + 1] == b"1" else 0 for c in range(digits)])
            if len(rows) == rows_per_glyph:
                glyphs.append(rows)
                rows = []
                end_at = p + 11
            p += 11
        else:
            p += 1
    return glyphs, end_at


def check():
    """Verifies the committed files; prints one line per fault."""
    faults = []
    for name, rows_per_glyph, digits, _ in FONTS:
        path = os.path.join(FONT_DIR, name)
        if not os.path.exists(path):
            faults.append("%s: missing" % name)
            continue
        glyphs, _ = read_font(path, rows_per_glyph, digits)
        if len(glyphs) < GLYPHS:
            faults.append("%s: %d glyphs within %d bytes, expected %d"
                          % (name, len(glyphs), READ_LIMIT, GLYPHS))
        for code in range(33, 127):
            g = code - FIRST_CODE
            if g < len(glyphs) and not any(v for row in glyphs[g] for v in row):
                faults.append("%s: glyph for code %d (%r) is dark" % (name, code, chr(code)))
        for code in range(33, 127):
            glyph = glyphs[code - FIRST_CODE] if code - FIRST_CODE < len(glyphs) else []
            if digits <= 8 and any(any(row) for row in glyph) and not any(row[0] for row in glyph):
                faults.append("%s: code %d starts after column 0, doubling the gap before it"
                              % (name, code))
    for fault in faults:
        print(fault)
    print("%d passed, %d failed" % (len(FONTS) - len({f.split(":")[0] for f in faults}),
                                      len({f.split(":")[0] for f in faults})))
    return 1 if faults else 0


# ---------------------------------------------------------------- contact sheet

DOT, PITCH = 2, 3
LIT, UNLIT, LABEL = (255, 40, 20), (48, 16, 16), (255, 200, 0)


def draw_glyph(canvas, glyph, x, y, colour=LIT, unlit=UNLIT, width=None):
    for r, row in enumerate(glyph):
        for c, v in enumerate(row[:width] if width else row):
            if v or unlit:
                canvas.fill(x + c * PITCH, y + r * PITCH, DOT, DOT, colour if v else unlit)


def glyph_width(glyph, rows_per_glyph):
    """Measured width as the loader takes it: rightmost lit column + 1,
    + 1 for fonts taller than ten rows."""
    lit = [c for row in glyph for c, v in enumerate(row) if v]
    return (max(lit) + 1 if lit else 1) + (1 if rows_per_glyph > 10 else 0)


def advance(glyph, rows_per_glyph):
    """Columns from one character to the next as the editor places them: the
    width (at least 3), then one dark column."""
    return max(3, glyph_width(glyph, rows_per_glyph)) + 1


def label_glyphs():
    """The 7-row font read back from its file, for captions."""
    glyphs, _ = read_font(os.path.join(FONT_DIR, "Char_7.asm"), 7, 6)
    return glyphs


def draw_text(canvas, text, x, y, font, colour=LABEL):
    for ch in text:
        code = ord(ch) if ord(ch) < 256 else 63
        glyph = font[code - FIRST_CODE] if FIRST_CODE <= code < FIRST_CODE + len(font) else font[31]
        draw_glyph(canvas, glyph, x, y, colour, None)
        x += advance(glyph, 7) * PITCH
    return x


def sheet(out_path):
    per_row, cell_w = 32, 17 * PITCH
    labels = label_glyphs()
    sections = []
    for name, rows_per_glyph, digits, _ in FONTS:
        glyphs, _ = read_font(os.path.join(FONT_DIR, name), rows_per_glyph, digits)
        sections.append((name, rows_per_glyph, digits, glyphs))
    height = 8
    for _, rows_per_glyph, _, glyphs in sections:
        height += 12 * PITCH + ((len(glyphs) + per_row - 1) // per_row) * (rows_per_glyph + 3) * PITCH
    canvas = Canvas(per_row * cell_w + 16, height)
    y = 8
    for name, rows_per_glyph, digits, glyphs in sections:
        draw_text(canvas, "%s  %d rows, %d digits" % (name, rows_per_glyph, digits), 8, y, labels)
        y += 10 * PITCH
        for i, glyph in enumerate(glyphs):
            gx = 8 + (i % per_row) * cell_w
            gy = y + (i // per_row) * (rows_per_glyph + 3) * PITCH
            draw_glyph(canvas, glyph, gx, gy, width=glyph_width(glyph, rows_per_glyph))
        y += ((len(glyphs) + per_row - 1) // per_row) * (rows_per_glyph + 3) * PITCH + 2 * PITCH
    canvas.save(out_path)
    print("wrote " + out_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="verify the font files")
    parser.add_argument("--sheet", metavar="OUT.png", help="draw a contact sheet of all glyphs")
    args = parser.parse_args()
    if args.check:
        return check()
    if args.sheet:
        sheet(args.sheet)
        return 0
    generate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
