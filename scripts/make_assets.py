#!/usr/bin/env python3
"""Draws the game's cursor textures and synthesises its click sound, with nothing but Python.

Writes scenes/textures/cursor_*.png (32 x 32, RGBA) and scenes/sounds/click.wav (44.1 kHz, mono).
Run it again after changing a shape; the files it writes are kept in the tree.
"""
import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")
SIZE = 32
SAMPLES = 4  # a side, per pixel


def png(path, pixels):
    rows = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def draw(shade):
    """`shade(x, y)` gives an (r, g, b, a) colour or None at a point; pixels average their samples."""
    image = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        for i in range(3):
                            total[i] += c[i] * c[3]
                        total[3] += c[3]
            a = total[3] / SAMPLES ** 2
            rgb = [int(total[i] / total[3]) if total[3] else 0 for i in range(3)]
            row.append((*rgb, int(a * 255)))
        image.append(row)
    return image


def polygon_distance(points, x, y):
    """Signed distance from (x, y) to the polygon's outline, negative inside."""
    inside, best = False, 1e9
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return -best if inside else best


WHITE, DARK = (255, 255, 255, 1.0), (40, 32, 24, 1.0)

# The normal cursor: an arrow whose tip is the top left corner, where the pointer is.
ARROW = [(1, 1), (1, 24), (7, 18.5), (11, 28), (15.5, 26), (11.5, 17), (19, 17)]


def arrow(x, y):
    d = polygon_distance(ARROW, x, y)
    return WHITE if d < -1.3 else DARK if d < 0.7 else None


# Over a producer: a gold ring with a dot, centred on the pointer.
def target(x, y):
    r = math.hypot(x - 16, y - 16)
    if abs(r - 11) < 2.2 or r < 2.6:
        return (242, 178, 51, 1.0)
    if abs(r - 11) < 3.4 or r < 3.8:
        return DARK
    return None


# Over a location: a blue bubble with an "i", the pointer under its middle.
def info(x, y):
    r = math.hypot(x - 16, y - 14)
    stem = abs(x - 16) < 1.8 and 12 < y < 21
    dot = math.hypot(x - 16, y - 8.5) < 2.1
    tail = polygon_distance([(12, 24), (20, 24), (16, 31)], x, y) < 0
    if (stem or dot) and r < 12:
        return WHITE
    if r < 12 or tail:
        return (61, 123, 217, 1.0)
    if r < 13.3 or polygon_distance([(12, 24), (20, 24), (16, 31)], x, y) < 1.2:
        return DARK
    return None


def click(path):
    rate, seconds = 44100, 0.06
    frames = bytearray()
    for i in range(int(rate * seconds)):
        t = i / rate
        envelope = min(1.0, t / 0.002) * math.exp(-t / 0.012)
        sample = envelope * (0.6 * math.sin(2 * math.pi * 1900 * t) + 0.3 * math.sin(2 * math.pi * 3100 * t))
        frames += struct.pack("<h", int(max(-1.0, min(1.0, sample)) * 30000))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "textures"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    for name, shade in (("cursor_normal", arrow), ("cursor_target", target), ("cursor_info", info)):
        png(os.path.join(ROOT, "textures", name + ".png"), draw(shade))
    click(os.path.join(ROOT, "sounds", "click.wav"))
