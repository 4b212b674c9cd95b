#!/usr/bin/env python3
"""Writes the stand-in's placeholder pictures (tools/data/cdn/*.png): gift cards, goods and the
payment method's icon, as plain RGBA PNGs drawn with rounded corners."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "cdn")


def png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def inside_round(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def card(top, bottom, stripe):
    w, h = 128, 80

    def pixel(x, y):
        if not inside_round(x, y, w, h, 12):
            return (0, 0, 0, 0)
        t = y / (h - 1)
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        if 50 <= y <= 58:
            c = list(stripe)
        if (x - 100) ** 2 + (y - 22) ** 2 <= 100:
            c = [255, 215, 80]
        return (*c, 255)

    return w, h, pixel


def goods(colour, shape):
    w = h = 96

    def pixel(x, y):
        if not inside_round(x, y, w, h, 20):
            return (0, 0, 0, 0)
        base = [250, 246, 238]
        d = ((x - 48) ** 2 + (y - 50) ** 2) ** 0.5
        on = (26 <= d <= 34 and y <= 52) if shape == "headphones" else (d <= 26 and not d <= 10)
        if shape == "headphones" and (abs(x - 22) <= 7 or abs(x - 74) <= 7) and 48 <= y <= 70:
            on = True
        return (*(colour if on else base), 255)

    return w, h, pixel


def icon(colour):
    w = h = 64

    def pixel(x, y):
        d = ((x - 32) ** 2 + (y - 32) ** 2) ** 0.5
        if d > 31:
            return (0, 0, 0, 0)
        if 10 <= d <= 14 or (abs(x - 32) <= 3 and 16 <= y <= 48):
            return (255, 255, 255, 255)
        return (*colour, 255)

    return w, h, pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "giftcard_10.png": card((255, 140, 60), (230, 80, 40), (255, 230, 200)),
        "giftcard_25.png": card((90, 120, 255), (60, 60, 200), (210, 220, 255)),
        "goods_headphones.png": goods((60, 60, 70), "headphones"),
        "goods_speaker.png": goods((220, 60, 90), "speaker"),
        "paypal.png": icon((30, 110, 200)),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(OUT, name), w, h, pixel)


if __name__ == "__main__":
    main()
