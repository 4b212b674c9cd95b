#!/usr/bin/env python3
"""Writes the stand-in's placeholder pictures (tools/data/cdn/*.png): gift cards, goods, the
online shop's gifts, the pop-up advertisement's two promoted apps, the we-media poster and the
payment method's icon, the offer wall's apps, walls and banners, as plain RGBA PNGs drawn with
rounded corners, and one animated GIF (the other walls' moving picture)."""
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


def gift(colour, shape):
    """A gift on a soft round tile: a plain drawing of the thing in its colour."""
    w = h = 160

    def pixel(x, y):
        if not inside_round(x, y, w, h, 28):
            return (0, 0, 0, 0)
        t = y / (h - 1)
        base = [int(255 * (1 - t) + 236 * t), int(250 * (1 - t) + 228 * t), int(240 * (1 - t) + 214 * t)]
        dx, dy = x - 80, y - 80
        d = (dx * dx + dy * dy) ** 0.5
        on = False
        dark = False
        if shape == "earbuds":
            for cx in (56, 104):
                if ((x - cx) ** 2 + (y - 66) ** 2) ** 0.5 <= 18:
                    on = True
                if abs(x - cx) <= 6 and 66 <= y <= 116:
                    on = True
        elif shape == "watch":
            on = d <= 40 or (abs(dx) <= 22 and abs(dy) <= 70)
            dark = d <= 30
        elif shape == "speaker":
            on = abs(dx) <= 40 and abs(dy) <= 56
            dark = ((x - 80) ** 2 + (y - 98) ** 2) ** 0.5 <= 24 or ((x - 80) ** 2 + (y - 50) ** 2) ** 0.5 <= 10
        elif shape == "tablet":
            on = abs(dx) <= 46 and abs(dy) <= 60
            dark = abs(dx) <= 38 and abs(dy) <= 48
        elif shape == "controller":
            on = (abs(dx) <= 52 and abs(dy) <= 24) or ((x - 40) ** 2 + (y - 96) ** 2) ** 0.5 <= 22 or \
                ((x - 120) ** 2 + (y - 96) ** 2) ** 0.5 <= 22
            dark = (abs(x - 50) <= 12 and abs(y - 80) <= 4) or (abs(x - 50) <= 4 and abs(y - 80) <= 12) or \
                ((x - 110) ** 2 + (y - 76) ** 2) ** 0.5 <= 6 or ((x - 122) ** 2 + (y - 88) ** 2) ** 0.5 <= 6
        elif shape == "phone":
            on = abs(dx) <= 34 and abs(dy) <= 62
            dark = abs(dx) <= 28 and -50 <= dy <= 46
        elif shape == "coupon":
            on = abs(dx) <= 62 and abs(dy) <= 34 and ((x - 18) ** 2 + dy * dy) ** 0.5 > 12 and \
                ((x - 142) ** 2 + dy * dy) ** 0.5 > 12
            dark = abs(dx + 20) <= 2 and abs(dy) <= 26
        elif shape == "key":
            on = ((x - 56) ** 2 + dy * dy) ** 0.5 <= 24 or (abs(dy) <= 6 and 56 <= x <= 124) or \
                (112 <= x <= 120 and 80 <= y <= 100) or (96 <= x <= 104 and 80 <= y <= 96)
            dark = ((x - 56) ** 2 + dy * dy) ** 0.5 <= 10
        elif shape == "none":
            on = 30 <= d <= 40
        elif shape == "camera":
            on = abs(dx) <= 54 and abs(dy + 4) <= 40
            dark = d <= 24
            if abs(x - 112) <= 10 and abs(y - 52) <= 6:
                dark = True
        if dark and on:
            return (60, 60, 70, 255)
        return (*(colour if on else base), 255)

    return w, h, pixel


def promo(top, bottom, accent, shape):
    """A promoted app's poster: a gradient card with the app's round icon and three stars."""
    w, h = 480, 640

    def pixel(x, y):
        if not inside_round(x, y, w, h, 40):
            return (0, 0, 0, 0)
        t = y / (h - 1)
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        if inside_round(x - 120, y - 150, 240, 240, 56) and 120 <= x < 360 and 150 <= y < 390:
            c = [255, 255, 255]
            dx, dy = x - 240, y - 270
            d = (dx * dx + dy * dy) ** 0.5
            if shape == "bubble":
                for cx, cy, r in ((210, 300, 48), (280, 240, 36), (270, 320, 24)):
                    if ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= r:
                        c = list(accent)
            elif shape == "block":
                if abs(dx) <= 70 and abs(dy) <= 70 and (abs(dx) > 6 and abs(dy) > 6):
                    c = list(accent)
            if d <= 8:
                c = [255, 255, 255]
        for sx in (160, 240, 320):
            dx, dy = abs(x - sx), y - 470
            if dy >= -22 and dy <= 18 and dx <= (dy + 22) * 0.55:
                c = [255, 214, 64]
        if 540 <= y <= 600 and 100 <= x <= 380 and inside_round(x - 100, y - 540, 281, 61, 30):
            c = [255, 255, 255]
        return (*c, 255)

    return w, h, pixel


def media(colour):
    """The we-media channel's poster: a play button on its colour."""
    w, h = 480, 480

    def pixel(x, y):
        if not inside_round(x, y, w, h, 40):
            return (0, 0, 0, 0)
        t = y / (h - 1)
        c = [int(colour[i] * (1 - 0.35 * t)) for i in range(3)]
        dx, dy = x - 240, y - 220
        if inside_round(x - 100, y - 120, 280, 200, 48) and 100 <= x < 380 and 120 <= y < 320:
            c = [255, 255, 255]
            if 0 <= dx + 40 <= 100 and abs(dy) <= (100 - (dx + 40)) * 0.6:
                c = list(colour)
        if 370 <= y <= 400 and 120 <= x <= 360:
            c = [255, 255, 255]
        return (*c, 255)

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


def wall_banner(top, bottom, ring):
    """A wide picture of another reward wall: a coin ring on a gradient."""
    w, h = 640, 200

    def pixel(x, y):
        if not inside_round(x, y, w, h, 30):
            return (0, 0, 0, 0)
        t = x / (w - 1)
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        d = ((x - 110) ** 2 + (y - 100) ** 2) ** 0.5
        if 40 <= d <= 62:
            c = list(ring)
        if 200 <= x <= 560 and (70 <= y <= 90 or 115 <= y <= 130):
            c = [255, 255, 255]
        return (*c, 255)

    return w, h, pixel


def gif(path, w, h, frames):
    """An animated GIF of flat frames (each a function of x, y to a palette index 0..15). The codes
    stay 5 bits wide: a clear code comes before the code table would grow past them."""
    palette = [(255, 255, 255), (255, 200, 60), (250, 120, 40), (60, 170, 250), (40, 90, 220),
               (120, 220, 140), (240, 90, 110), (30, 30, 40)] + [(0, 0, 0)] * 8
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF3, 0, 0))
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in frames:
        out += b"\x21\xF9\x04\x04" + struct.pack("<H", 20) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x04"
        codes, run = [16], 0
        for y in range(h):
            for x in range(w):
                if run == 14:
                    codes.append(16)
                    run = 0
                codes.append(frame(x, y))
                run += 1
        codes.append(17)
        bits, nbits, data = 0, 0, bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 5
            while nbits >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xFF)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes((len(block),)) + block
        out += b"\x00"
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


def spinning_coin(step):
    def frame(x, y):
        dx, dy = x - 120, y - 40
        if abs(dx) > 118 or abs(dy) > 38:
            return 0
        width = [30, 22, 10, 22][step]
        if (dx / max(width, 1)) ** 2 + (dy / 30) ** 2 <= 1:
            return 1 if step % 2 == 0 else 2
        return 3 + (step % 2)

    return frame


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "giftcard_10.png": card((255, 140, 60), (230, 80, 40), (255, 230, 200)),
        "giftcard_25.png": card((90, 120, 255), (60, 60, 200), (210, 220, 255)),
        "goods_headphones.png": goods((60, 60, 70), "headphones"),
        "goods_speaker.png": goods((220, 60, 90), "speaker"),
        "paypal.png": icon((30, 110, 200)),
        "gift_earbuds.png": gift((80, 200, 170), "earbuds"),
        "gift_watch.png": gift((90, 160, 240), "watch"),
        "gift_speaker.png": gift((240, 90, 110), "speaker"),
        "gift_tablet.png": gift((150, 150, 165), "tablet"),
        "gift_controller.png": gift((120, 90, 220), "controller"),
        "gift_camera.png": gift((250, 180, 70), "camera"),
        "popup_bubble.png": promo((120, 200, 255), (40, 90, 220), (240, 90, 110), "bubble"),
        "popup_block.png": promo((255, 190, 110), (235, 90, 60), (120, 90, 220), "block"),
        "wemedia.png": media((230, 50, 60)),
        "lottery_phone.png": gift((70, 90, 120), "phone"),
        "lottery_coupon.png": gift((245, 120, 60), "coupon"),
        "lottery_key.png": gift((240, 190, 50), "key"),
        "lottery_none.png": gift((190, 190, 200), "none"),
        "wall_app_bubble.png": icon((60, 150, 250)),
        "wall_app_farm.png": icon((90, 190, 90)),
        "wall_app_puzzle.png": icon((240, 120, 60)),
        "wall_app_words.png": icon((150, 90, 220)),
        "wall_home_bubble.png": promo((120, 200, 255), (40, 90, 220), (240, 90, 110), "bubble"),
        "wall_home_farm.png": promo((160, 230, 140), (60, 150, 80), (250, 200, 60), "block"),
        "wall_okspin.png": wall_banner((255, 170, 60), (240, 90, 60), (255, 230, 120)),
        "wall_web.png": wall_banner((90, 140, 255), (110, 60, 220), (255, 215, 80)),
        "banner_1.png": wall_banner((60, 190, 160), (40, 120, 200), (255, 230, 120)),
        "banner_2.png": wall_banner((250, 110, 140), (200, 60, 120), (255, 240, 160)),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(OUT, name), w, h, pixel)
    gif(os.path.join(OUT, "wall_spin.gif"), 240, 80, [spinning_coin(i) for i in range(4)])


if __name__ == "__main__":
    main()
