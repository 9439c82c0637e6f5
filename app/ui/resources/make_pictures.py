#!/usr/bin/env python3
"""Draws the program's pictures: the two table bitmaps, the two banners of
the Edit Time dialog and the two icons.

Run from this folder; it rewrites count_up.bmp, count_down.bmp,
count_up_banner.bmp, count_down_banner.bmp, ticora.ico and about.ico. Only
the standard library is used, so the pictures can be remade on any machine.
"""
import math
import struct

GREY = (150, 150, 150)
GREEN = (40, 170, 60)
YELLOW = (240, 200, 30)
RED = (210, 40, 40)
DARK = (40, 40, 48)
WHITE = (255, 255, 255)
BACK = (236, 236, 236)


class Canvas:
    def __init__(self, width, height, fill, alpha=255):
        self.width, self.height = width, height
        self.pixels = [[fill + (alpha,) for _ in range(width)] for _ in range(height)]

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = tuple(colour[:3]) + (alpha,)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.disc(x, y, width / 2, colour)


def write_bmp(path, canvas):
    row_bytes = (canvas.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b, _ = canvas.pixels[y][x]
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        data += row
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(data), 0, 0, 14 + len(header))
    with open(path, "wb") as out:
        out.write(file_header + header + data)


def icon_image(canvas):
    size = canvas.width
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = canvas.pixels[y][x]
            xor += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if canvas.pixels[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, image in zip(canvases, images):
        size = c.width
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def table_picture(count_down):
    """A signal head beside a time line: no light, green, yellow, red, then
    blinking red; an arrow shows which way the table's times run."""
    c = Canvas(328, 66, BACK)
    # signal head
    c.rect(6, 4, 30, 62, DARK)
    for i, colour in enumerate((RED, YELLOW, GREEN)):
        c.disc(18, 14 + i * 19, 7, colour)
    # time line
    x0, x1, top, bottom = 44, 318, 30, 46
    phases = [(GREY, 0.12), (GREEN, 0.30), (YELLOW, 0.20), (RED, 0.20), (None, 0.18)]
    x = x0
    for colour, share in phases:
        width = int((x1 - x0) * share)
        if colour is None:
            for stripe in range(x, x + width, 8):
                c.rect(stripe, top, min(stripe + 4, x + width), bottom, RED)
        else:
            c.rect(x, top, x + width, bottom, colour)
        x += width
    for tick in range(x0, x1 + 1, 27):
        c.rect(tick, bottom, tick + 1, bottom + 6, DARK)
    # direction of the times
    y = 16
    c.line(x0 + 10, y, x1 - 10, y, DARK, 3)
    tip = x0 + 4 if count_down else x1 - 4
    back = 12 if count_down else -12
    c.line(tip, y, tip + back, y - 7, DARK, 3)
    c.line(tip, y, tip + back, y + 7, DARK, 3)
    return c


# A 5 x 7 pixel font with the letters the banners need.
GLYPHS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "####.", "#....", "#...."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(c, x, y, text, colour, scale):
    for letter in text:
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "#":
                    c.rect(x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale,
                           colour)
        x += 6 * scale


def banner(count_down):
    """The name of the table in two lines beside a small signal head, with an
    arrow that shows which way the table's times run. The Edit Time dialog
    shows about the top 50 rows, so the words and lights sit there."""
    c = Canvas(164, 72, BACK)
    c.rect(0, 0, 164, 2, DARK)
    c.rect(0, 70, 164, 72, DARK)
    c.rect(0, 0, 2, 72, DARK)
    c.rect(162, 0, 164, 72, DARK)
    # signal head
    c.rect(8, 5, 26, 51, DARK)
    for i, colour in enumerate((RED, YELLOW, GREEN)):
        c.disc(17, 13 + i * 15, 5, colour)
    scale = 3
    words = ("Count", "Down" if count_down else "Up")
    for line, word in enumerate(words):
        x = 36 + (120 - text_width(word, scale)) // 2
        draw_text(c, x, 5 + line * 25, word, DARK, scale)
    # direction of the times
    y = 60
    c.line(14, y, 150, y, RED if count_down else GREEN, 2)
    tip = 12 if count_down else 152
    back = 7 if count_down else -7
    c.line(tip, y, tip + back, y - 4, DARK, 2)
    c.line(tip, y, tip + back, y + 4, DARK, 2)
    return c


def signal_icon(size):
    c = Canvas(size, size, (0, 0, 0), alpha=0)
    s = size / 32
    c.rect(int(9 * s), int(1 * s), int(23 * s), int(31 * s), DARK)
    for i, colour in enumerate((RED, YELLOW, GREEN)):
        c.disc(16 * s, (6 + i * 10) * s, 4 * s, colour)
    return c


def clock_icon(size):
    c = Canvas(size, size, (0, 0, 0), alpha=0)
    s = size / 32
    c.disc(16 * s, 16 * s, 15 * s, DARK)
    c.disc(16 * s, 16 * s, 13 * s, WHITE)
    for h in range(12):
        a = h * math.pi / 6
        c.disc(16 * s + math.sin(a) * 11 * s, 16 * s - math.cos(a) * 11 * s, max(0.6, 1 * s), DARK)
    c.line(16 * s, 16 * s, 16 * s, 7 * s, DARK, max(1, 2 * s))
    c.line(16 * s, 16 * s, 22 * s, 19 * s, RED, max(1, 2 * s))
    return c


if __name__ == "__main__":
    write_bmp("count_up.bmp", table_picture(False))
    write_bmp("count_down.bmp", table_picture(True))
    write_bmp("count_up_banner.bmp", banner(False))
    write_bmp("count_down_banner.bmp", banner(True))
    write_ico("ticora.ico", [signal_icon(32), signal_icon(16)])
    write_ico("about.ico", [clock_icon(32), clock_icon(16)])
