#!/usr/bin/env python3
"""Draws the interface's small icons (scenes/textures/*.png) from circles, polygons and ellipses,
smoothed by drawing each at four times the size and averaging. Run it again after changing a shape."""
import math
import os
import struct
import zlib

SIZE, SCALE = 64, 4
FOLDER = os.path.join(os.path.dirname(__file__), "..", "scenes", "textures")


def hex_colour(text, alpha=255):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5)) + (alpha,)


class Canvas:
    def __init__(self):
        n = SIZE * SCALE
        self.n = n
        self.pixels = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def fill(self, inside, colour):
        # `inside` takes a point in icon units (0..64, y downwards).
        for y in range(self.n):
            for x in range(self.n):
                if inside((x + 0.5) / SCALE, (y + 0.5) / SCALE):
                    self.pixels[y][x] = colour

    def circle(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ellipse(self, cx, cy, rx, ry, angle, colour):
        c, s = math.cos(angle), math.sin(angle)

        def inside(x, y):
            u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1
        self.fill(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            crossings = False
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    crossings = not crossings
            return crossings
        self.fill(inside, colour)

    def png(self, name):
        rows = []
        for y in range(SIZE):
            row = bytearray([0])
            for x in range(SIZE):
                block = [self.pixels[y * SCALE + j][x * SCALE + i]
                         for j in range(SCALE) for i in range(SCALE)]
                alpha = sum(p[3] for p in block)
                for channel in range(3):
                    row.append(round(sum(p[channel] * p[3] for p in block) / alpha) if alpha else 0)
                row.append(round(alpha / len(block)))
            rows.append(bytes(row))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        with open(os.path.join(FOLDER, name + ".png"), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def star(cx, cy, outer, inner, points=5):
    return [(cx + (outer if i % 2 == 0 else inner) * math.sin(i * math.pi / points),
             cy - (outer if i % 2 == 0 else inner) * math.cos(i * math.pi / points))
            for i in range(points * 2)]


def coin():
    c = Canvas()
    c.circle(32, 32, 28, hex_colour("#a8760f"))
    c.circle(32, 32, 24, hex_colour("#f2c230"))
    c.circle(32, 32, 17, hex_colour("#dca61c"))
    c.polygon(star(32, 33, 12, 5), hex_colour("#fbe27a"))
    return c


def ruby():
    c = Canvas()
    c.polygon([(14, 22), (24, 10), (40, 10), (50, 22), (32, 56)], hex_colour("#8e1424"))
    c.polygon([(18, 22), (26, 13), (38, 13), (46, 22), (32, 50)], hex_colour("#d62c3c"))
    c.polygon([(18, 22), (26, 13), (32, 22)], hex_colour("#f07a84"))
    c.polygon([(32, 22), (46, 22), (32, 50)], hex_colour("#b51f30"))
    return c


def experience():
    c = Canvas()
    c.polygon(star(32, 34, 29, 12), hex_colour("#2d5f9e"))
    c.polygon(star(32, 34, 23, 9.5), hex_colour("#4aa3df"))
    c.polygon(star(29, 30, 9, 4), hex_colour("#a9dcf7"))
    return c


def carrot():
    c = Canvas()
    for angle, dx in ((-0.5, -6), (0, 0), (0.5, 6)):
        c.ellipse(32 + dx, 14, 4, 11, angle, hex_colour("#3d9b35"))
    c.polygon([(20, 22), (44, 22), (33, 60), (31, 60)], hex_colour("#b9561a"))
    c.polygon([(23, 24), (41, 24), (32, 56)], hex_colour("#ee8a2a"))
    return c


def wheat():
    c = Canvas()
    c.polygon([(31, 18), (33, 18), (34, 62), (30, 62)], hex_colour("#a87b2a"))
    for i in range(4):
        y = 16 + i * 9
        c.ellipse(26, y + 4, 4.5, 8, -0.6, hex_colour("#c9952c"))
        c.ellipse(38, y + 4, 4.5, 8, 0.6, hex_colour("#c9952c"))
        c.ellipse(26, y + 4, 3, 6.5, -0.6, hex_colour("#efc24f"))
        c.ellipse(38, y + 4, 3, 6.5, 0.6, hex_colour("#efc24f"))
    c.ellipse(32, 9, 3.5, 7, 0, hex_colour("#efc24f"))
    return c


def energy():
    c = Canvas()
    bolt = [(36, 4), (14, 36), (29, 36), (24, 60), (50, 26), (34, 26), (40, 4)]
    c.polygon(bolt, hex_colour("#9c6b00"))
    c.polygon([(36, 9), (19, 33), (33, 33), (29, 52), (45, 29), (30, 29), (37, 9)],
              hex_colour("#ffd23f"))
    return c


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    for name, draw in (("coin", coin), ("ruby", ruby), ("experience", experience),
                       ("carrot", carrot), ("wheat", wheat), ("energy", energy)):
        draw().png(name)
        print("wrote", os.path.join("scenes", "textures", name + ".png"))
