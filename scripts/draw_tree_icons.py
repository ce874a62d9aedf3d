#!/usr/bin/env python3
"""Draws the images of the program into data/icons/: the 16x16 images of the model tree, the
toolbar images and the window icon (orva.ico, 32x32 and 16x16).

Everything is drawn here from simple shapes, so the pictures belong to this project.
Run it again after changing a picture: python3 scripts/draw_tree_icons.py
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self, background=CLEAR, size=SIZE):
        self.size = size
        self.px = [[background for _ in range(size)] for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if (edge and outline) else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, r, fill, outline, shine=None):
        for y in range(self.size):
            for x in range(self.size):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if d <= r - 1:
                    self.put(x, y, fill)
                elif d <= r:
                    self.put(x, y, outline)
        if shine:
            self.put(int(cx - r / 2.5), int(cy - r / 2.5), shine)
            self.put(int(cx - r / 2.5) + 1, int(cy - r / 2.5), shine)
            self.put(int(cx - r / 2.5), int(cy - r / 2.5) + 1, shine)


def folder(fill, outline):
    c = Canvas()
    c.rect(1, 3, 6, 5, fill, outline)          # tab
    c.rect(1, 5, 14, 13, fill, outline)        # body
    c.line(2, 6, 13, 6, WHITE)                 # highlight
    return c


def folder_hammer():
    c = folder((214, 170, 96, 255), (120, 84, 30, 255))
    handle = (110, 70, 30, 255)
    head = (90, 90, 100, 255)
    c.line(6, 13, 12, 7, handle)
    c.line(7, 13, 13, 7, handle)
    c.rect(10, 4, 14, 6, head, (50, 50, 60, 255))
    return c


def ball(fill, outline, shine):
    c = Canvas()
    c.disc(8, 8, 6.5, fill, outline, shine)
    return c


def children():
    c = Canvas()
    line = (60, 60, 60, 255)
    c.rect(1, 1, 6, 5, (250, 220, 120, 255), (140, 100, 20, 255))
    c.line(3, 6, 3, 13, line)
    c.line(3, 9, 8, 9, line)
    c.line(3, 13, 8, 13, line)
    c.rect(9, 7, 14, 10, (130, 200, 120, 255), (40, 110, 40, 255))
    c.rect(9, 11, 14, 14, (130, 170, 230, 255), (40, 70, 140, 255))
    return c


def document_type():
    c = Canvas()
    c.rect(3, 1, 12, 14, WHITE, (80, 80, 110, 255))
    for y in (4, 7, 10):
        c.line(5, y, 10, y, (80, 110, 200, 255))
    c.put(11, 2, (80, 80, 110, 255))
    return c


def hierarchy():
    c = Canvas()
    box = (120, 170, 230, 255)
    edge = (30, 60, 130, 255)
    line = (40, 40, 40, 255)
    c.rect(5, 1, 10, 4, box, edge)
    c.line(7, 5, 7, 7, line)
    c.line(2, 8, 13, 8, line)
    c.line(2, 8, 2, 10, line)
    c.line(13, 8, 13, 10, line)
    c.rect(0, 11, 5, 14, box, edge)
    c.rect(10, 11, 15, 14, box, edge)
    return c


def letter_e():
    c = Canvas()
    c.rect(1, 1, 14, 14, (245, 240, 220, 255), (150, 110, 40, 255))
    ink = (150, 40, 30, 255)
    c.rect(5, 4, 6, 11, ink)
    c.rect(5, 4, 10, 5, ink)
    c.rect(5, 7, 9, 8, ink)
    c.rect(5, 10, 10, 11, ink)
    return c


def reference():
    c = Canvas(WHITE)
    ink = (30, 70, 160, 255)
    c.line(2, 8, 12, 8, ink)
    c.line(2, 9, 12, 9, ink)
    c.line(9, 5, 13, 8, ink)
    c.line(9, 12, 13, 9, ink)
    c.line(10, 5, 14, 8, ink)
    c.line(10, 12, 14, 9, ink)
    c.rect(1, 6, 3, 11, (200, 220, 250, 255), ink)
    return c


def png_bytes(canvas):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.size, canvas.size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_png(path, canvas):
    with open(path, "wb") as f:
        f.write(png_bytes(canvas))


def write_bmp(path, canvas):
    # 24-bit, bottom-up rows, each row 48 bytes (already a multiple of 4). Transparent pixels become white.
    rows = []
    for row in reversed(canvas.px):
        line = b""
        for r, g, b, a in row:
            if a == 0:
                r = g = b = 255
            line += bytes((b, g, r))
        rows.append(line)
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.size, canvas.size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


# In the order of the tree's image list.
ICONS = [
    ("folder-hammer.png", folder_hammer),
    ("ball-green.png", lambda: ball((60, 180, 60, 255), (20, 90, 20, 255), (200, 255, 200, 255))),
    ("folder-yellow.png", lambda: folder((250, 215, 80, 255), (150, 110, 10, 255))),
    ("folder-white.png", lambda: folder((245, 245, 245, 255), (110, 110, 110, 255))),
    ("reference.bmp", reference),
    ("ball-black.bmp", lambda: ball((40, 40, 40, 255), (0, 0, 0, 255), (170, 170, 170, 255))),
    ("children.png", children),
    ("document-type.png", document_type),
    ("hierarchy.png", hierarchy),
    ("letter-e.png", letter_e),
]


# ---- Toolbar images (24x24) and the window icon ----
TOOL = 24


def open_folder():
    c = Canvas(size=TOOL)
    back = (200, 150, 40, 255)
    edge = (120, 80, 10, 255)
    c.rect(1, 5, 9, 8, back, edge)                 # tab
    c.rect(1, 7, 19, 20, back, edge)               # back of the folder
    front = (250, 210, 80, 255)
    for i, y in enumerate(range(11, 21)):          # front flap, leaning open
        c.line(4 + (10 - i) // 3, y, 22 - (10 - i) // 3, y, front)
    c.line(4, 20, 22, 20, edge)
    c.line(7, 11, 22, 11, edge)
    arrow = (30, 120, 40, 255)                     # arrow out of the folder
    c.rect(15, 2, 16, 8, arrow)
    c.line(12, 5, 15, 2, arrow)
    c.line(13, 5, 15, 3, arrow)
    c.line(19, 5, 16, 2, arrow)
    c.line(18, 5, 16, 3, arrow)
    return c


def floppy():
    c = Canvas(size=TOOL)
    body = (50, 90, 170, 255)
    edge = (20, 40, 90, 255)
    c.rect(2, 2, 21, 21, body, edge)
    c.put(21, 2, CLEAR)                            # cut corner
    c.put(20, 2, edge)
    c.put(21, 3, edge)
    c.rect(6, 2, 17, 9, (220, 220, 225, 255), edge)    # shutter
    c.rect(13, 3, 15, 8, (70, 70, 80, 255))
    c.rect(5, 13, 18, 21, WHITE, edge)             # label
    for y in (15, 17, 19):
        c.line(7, y, 16, y, (160, 160, 190, 255))
    return c


def gear_arrow():
    c = Canvas(size=TOOL)
    metal = (120, 125, 135, 255)
    edge = (60, 60, 70, 255)
    cx, cy = 10.0, 10.0
    for y in range(TOOL):
        for x in range(TOOL):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = (dx * dx + dy * dy) ** 0.5
            tooth = math.cos(8 * math.atan2(dy, dx)) > 0.3
            if d <= 2.5:
                continue                           # hole
            if d <= 6.5 or (tooth and d <= 8.5):
                c.put(x, y, metal if d <= 5.5 or (tooth and d <= 7.5) else edge)
    arrow = (40, 150, 50, 255)
    dark = (20, 90, 25, 255)
    c.rect(12, 17, 18, 19, arrow, dark)           # shaft
    for i in range(5):                             # head
        c.line(18 + i, 14 + i, 18 + i, 22 - i, arrow)
    c.line(18, 14, 22, 18, dark)
    c.line(18, 22, 22, 18, dark)
    return c


def window_icon(size):
    c = Canvas(size=size)
    s = size / 32.0

    def p(v):
        return int(round(v * s))

    c.rect(0, 0, size - 1, size - 1, (30, 80, 150, 255), (15, 40, 90, 255))
    for corner in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        c.put(corner[0], corner[1], CLEAR)
    line = (230, 235, 245, 255)
    # a small node graph: one root and three children
    c.line(p(16), p(9), p(7), p(22), line)
    c.line(p(16), p(9), p(16), p(22), line)
    c.line(p(16), p(9), p(25), p(22), line)
    c.disc(16 * s, 8 * s, 5 * s, (250, 200, 60, 255), (150, 100, 10, 255))
    for x in (7, 16, 25):
        c.disc(x * s, 24 * s, 4 * s, (120, 210, 120, 255), (30, 100, 30, 255))
    return c


def dib_bytes(canvas):
    """An icon image in the ICO file's DIB form: 32-bit BGRA bottom-up, then the 1-bit AND mask."""
    n = canvas.size
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(canvas.px) for r, g, b, a in row)
    stride = ((n + 31) // 32) * 4
    mask = b""
    for row in reversed(canvas.px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    info = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + pixels + mask


def write_ico(path, canvases):
    header = struct.pack("<HHH", 0, 1, len(canvases))
    images = [dib_bytes(c) for c in canvases]
    offset = len(header) + 16 * len(canvases)
    entries = b""
    for c, data in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", c.size % 256, c.size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(header + entries + b"".join(images))


# The toolbar images and the window icon (its first image is the one the window shows).
WINDOW_ICONS = [
    ("open.png", lambda path: write_png(path, open_folder())),
    ("Save-icon.png", lambda path: write_png(path, floppy())),
    ("gear-arrow.png", lambda path: write_png(path, gear_arrow())),
    ("orva.ico", lambda path: write_ico(path, [window_icon(32), window_icon(16)])),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS:
        path = os.path.join(out, name)
        (write_bmp if name.endswith(".bmp") else write_png)(path, draw())
        print(path)
    for name, write in WINDOW_ICONS:
        path = os.path.join(out, name)
        write(path)
        print(path)


if __name__ == "__main__":
    main()
