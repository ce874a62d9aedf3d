#!/usr/bin/env python3
"""Draws the 16x16 images of the model tree into data/icons/.

Everything is drawn here from simple shapes, so the pictures belong to this project.
Run it again after changing a picture: python3 scripts/draw_tree_icons.py
"""
import os
import struct
import sys
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self, background=CLEAR):
        self.px = [[background for _ in range(SIZE)] for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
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
        for y in range(SIZE):
            for x in range(SIZE):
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


def write_png(path, canvas):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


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
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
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


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS:
        path = os.path.join(out, name)
        (write_bmp if name.endswith(".bmp") else write_png)(path, draw())
        print(path)


if __name__ == "__main__":
    main()
