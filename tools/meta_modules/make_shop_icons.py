#!/usr/bin/env python3
"""Draws the shop tiles' icons of the room's styles into assets/meta_modules/shop/icons/ (run
from the repository root): one 256 x 256 PNG per style, in the colours of the style's materials,
on a transparent ground. Plain Python (zlib) so that it runs anywhere; the drawing is a handful
of filled shapes with soft (supersampled) edges."""

import math
import os
import struct
import zlib

SIZE = 256
SS = 3  # supersampling per axis

OAK, GOLD, EBONY = "#8a5a2b", "#e0b03c", "#2d2b34"
BLOSSOM, LEAVES, LEAVES_DARK, POT = "#f27fa6", "#4f9d4a", "#3a7a39", "#c8643b"
BENCH_WOOD, VELVET, METAL, MARBLE = "#9b6a3c", "#b8324a", "#3a3a40", "#eeebe6"
MAT, SKY, HOUSE, ROOF = "#fffdf8", "#9fd4f5", "#f6c85f", "#e1574b"


def rgb(hex_):
    h = hex_.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def shade(hex_, f):
    r, g, b = rgb(hex_)
    m = (lambda c: min(255, int(c * f))) if f >= 1 else (lambda c: int(c * f))
    return "#%02x%02x%02x" % (m(r), m(g), m(b))


class Canvas:
    def __init__(self):
        n = SIZE * SS
        self.n = n
        self.px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def fill(self, inside, color):
        r, g, b = rgb(color)
        n = self.n
        for y in range(n):
            fy = (y + 0.5) / SS
            row = self.px[y]
            for x in range(n):
                if inside((x + 0.5) / SS, fy):
                    row[x] = (r, g, b, 255)

    def rect(self, x0, y0, x1, y1, color, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + 1e-6
        self.fill(inside, color)

    def circle(self, cx, cy, r, color):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def ellipse(self, cx, cy, rx, ry, color, angle=0.0):
        ca, sa = math.cos(angle), math.sin(angle)

        def inside(x, y):
            dx, dy = x - cx, y - cy
            u, v = dx * ca + dy * sa, -dx * sa + dy * ca
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1
        self.fill(inside, color)

    def polygon(self, points, color):
        def inside(x, y):
            c = False
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[i - 1]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        self.fill(inside, color)

    def png(self, path):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)
            for x in range(SIZE):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                a = acc[3]
                if a == 0:
                    raw += bytes(4)
                else:
                    raw += bytes((acc[0] // a, acc[1] // a, acc[2] // a, a // (SS * SS)))

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            f.write(chunk(b"IEND", b""))


def frame(color, ornate=False):
    c = Canvas()
    c.rect(34, 26, 222, 234, shade(color, 0.6), 18)           # shadow edge
    c.rect(30, 20, 226, 226, color, 18)                        # the frame
    c.rect(46, 36, 210, 210, shade(color, 1.25), 10)           # bevel
    c.rect(58, 48, 198, 198, MAT, 4)                           # mat
    c.rect(72, 62, 184, 184, SKY)                              # the picture: sky,
    c.rect(72, 150, 184, 184, LEAVES)                          # grass,
    c.rect(100, 112, 156, 160, HOUSE)                          # a house
    c.polygon([(92, 114), (128, 82), (164, 114)], ROOF)
    c.rect(120, 134, 136, 160, shade(HOUSE, 0.6))
    c.circle(166, 80, 10, "#fff3a8")                           # and the sun
    if ornate:
        for cx, cy in ((30, 20), (226, 20), (30, 226), (226, 226)):
            c.circle(cx, cy, 16, shade(color, 1.3))
            c.circle(cx, cy, 8, shade(color, 0.8))
    return c


def plant(leaf, leaf_dark, flower=None):
    c = Canvas()
    for angle, dx in ((-0.7, -34), (0.7, 34), (-0.25, -14), (0.25, 14), (0.0, 0)):
        c.ellipse(128 + dx, 96 - abs(dx) * 0.2, 22, 62, leaf_dark if dx else leaf, angle)
    c.ellipse(100, 118, 18, 46, leaf, -1.0)
    c.ellipse(156, 118, 18, 46, leaf, 1.0)
    if flower:
        for cx, cy in ((92, 62), (164, 66), (128, 40), (110, 96), (150, 100)):
            for k in range(5):
                a = k * 2 * math.pi / 5
                c.circle(cx + 9 * math.cos(a), cy + 9 * math.sin(a), 8, flower)
            c.circle(cx, cy, 6, "#ffe27a")
    c.polygon([(78, 150), (178, 150), (164, 232), (92, 232)], POT)
    c.rect(70, 140, 186, 164, shade(POT, 1.15), 6)
    return c


def bench(wood, seat=None):
    c = Canvas()
    c.rect(52, 150, 68, 226, METAL, 4)
    c.rect(188, 150, 204, 226, METAL, 4)
    c.rect(36, 60, 220, 92, shade(wood, 0.85), 10)             # backrest
    c.rect(36, 100, 220, 126, shade(wood, 0.85), 10)
    c.rect(60, 88, 72, 150, METAL)
    c.rect(184, 88, 196, 150, METAL)
    c.rect(26, 134, 230, 166, seat or wood, 12)                # seat
    if seat:
        c.rect(26, 134, 230, 144, shade(seat, 1.25), 8)
    return c


def column(stone, trim):
    c = Canvas()
    c.rect(70, 22, 186, 48, trim, 6)                           # capital
    c.rect(84, 44, 172, 60, shade(stone, 0.9), 4)
    c.rect(92, 58, 164, 208, stone)                            # shaft
    for x in (104, 122, 140, 158):
        c.rect(x - 3, 64, x + 3, 202, shade(stone, 0.85), 3)   # flutes
    c.rect(82, 204, 174, 220, shade(stone, 0.9), 4)
    c.rect(66, 218, 190, 240, trim, 6)                         # base
    return c


ICONS = {
    "frame_oak": lambda: frame(OAK),
    "frame_gold": lambda: frame(GOLD, ornate=True),
    "frame_ebony": lambda: frame(EBONY),
    "plant_fern": lambda: plant(LEAVES, LEAVES_DARK),
    "plant_blossom": lambda: plant(LEAVES, LEAVES_DARK, BLOSSOM),
    "bench_oak": lambda: bench(BENCH_WOOD),
    "bench_velvet": lambda: bench(BENCH_WOOD, VELVET),
    "column_marble": lambda: column(MARBLE, shade(MARBLE, 0.8)),
    "column_gold": lambda: column(MARBLE, GOLD),
}

if __name__ == "__main__":
    out = os.path.join("assets", "meta_modules", "shop", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        draw().png(os.path.join(out, name + ".png"))
        print("wrote", os.path.join(out, name + ".png"))
