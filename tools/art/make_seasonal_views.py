#!/usr/bin/env python3
"""Writes the seasonal tree screen, its gift box and guess-the-colour (assets/reward/extends/
QnChristmasTaskView.json, QnChristmasBoxView.json, QnGuessColorView.json) and their pictures
(assets/reward/art/xmas_*, guess_*). Run it after changing the layout here."""
import json
import math
import os
import struct
import zlib

from template_nodes import rt, node, image, lang, fill, ref, canvas

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
ART = os.path.join(ROOT, "reward", "art")


# --- pictures ---

def png(name, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(os.path.join(ART, name + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)


def tree_picture():
    w, h = 420, 520
    ornaments = [(150, 230, (229, 57, 53)), (260, 300, (255, 213, 79)), (190, 380, (66, 165, 245)),
                 (300, 420, (229, 57, 53)), (120, 440, (255, 213, 79)), (230, 180, (171, 71, 188))]

    def pixel(x, y):
        # y runs down from the top of the picture.
        for ox, oy, c in ornaments:
            if (x - ox) ** 2 + (y - oy) ** 2 <= 16 ** 2:
                return c + (255,)
        sx, sy = x - w / 2, y - 40
        if math.hypot(sx, sy) < 34 and abs(math.atan2(sy, sx) * 5 / math.pi % 2 - 1) < 0.9 - math.hypot(sx, sy) / 60:
            return (255, 214, 0, 255)
        for top, bottom, half in ((60, 220, 120), (150, 360, 170), (270, 500, 205)):
            if top <= y <= bottom:
                t = (y - top) / (bottom - top)
                if abs(x - w / 2) <= half * t:
                    shade = int(40 * t)
                    return (46 - shade // 2, 160 - shade, 60 - shade // 2, 255)
        return CLEAR

    png("xmas_tree", w, h, pixel)


def box_picture(name, body, ribbon):
    w, h = 360, 340

    def pixel(x, y):
        if 150 <= x <= 210 and 20 <= y <= 330:
            return ribbon + (255,)
        if 120 <= y <= 170 and 10 <= x <= 350:
            return ribbon + (255,)
        bow = min(math.hypot(x - 140, y - 60) / 55, math.hypot(x - 220, y - 60) / 55)
        if bow <= 1 and y <= 120:
            return ribbon + (255,)
        if 20 <= x <= 340 and 100 <= y <= 330:
            t = (y - 100) / 230
            return tuple(int(c * (1 - 0.3 * t)) for c in body) + (255,)
        return CLEAR

    png(name, w, h, pixel)


CARD_COLOURS = [(229, 57, 53), (67, 160, 71), (30, 136, 229), (253, 216, 53)]


def card_picture(name, colour, joker=False):
    w, h = 300, 420

    def pixel(x, y):
        r = 30
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return CLEAR
        if x < 14 or y < 14 or x >= w - 14 or y >= h - 14:
            return (255, 255, 255, 255)
        if joker:
            return (94, 53, 177, 255) if ((x + y) // 30) % 2 else (123, 31, 162, 255)
        if math.hypot(x - w / 2, y - h / 2) < 90:
            return (255, 255, 255, 255)
        return colour + (255,)

    png(name, w, h, pixel)


SEGMENTS = {0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg"}


def digit_picture(name, digit):
    w, h, t = 200, 300, 34
    on = SEGMENTS[digit]

    def pixel(x, y):
        segs = {
            "a": 20 <= x <= 180 and 10 <= y <= 10 + t, "g": 20 <= x <= 180 and 133 <= y <= 133 + t,
            "d": 20 <= x <= 180 and 256 <= y <= 256 + t, "f": 10 <= x <= 10 + t and 20 <= y <= 150,
            "b": 156 <= x <= 156 + t and 20 <= y <= 150, "e": 10 <= x <= 10 + t and 150 <= y <= 280,
            "c": 156 <= x <= 156 + t and 150 <= y <= 280,
        }
        return (255, 255, 255, 255) if any(segs[s] for s in on) else CLEAR

    png(name, w, h, pixel)


def rounded(w, h, r, top, bottom, border=None, gloss=None):
    d = {"shape": "roundedRect", "width": w, "height": h, "cornerRadius": r,
         "gradient": {"type": "linear", "from": top, "to": bottom, "angle": -90}}
    if border:
        d["border"] = {"width": 6, "color": border}
    if gloss:
        d["gloss"] = gloss
    return d


SPRITES = {
    "xmas_bg": {"shape": "rect", "width": 64, "height": 64,
                "gradient": {"type": "linear", "from": "#1B5E20", "to": "#0D3B13", "angle": -90}},
    "xmas_pot": rounded(200, 120, 24, "#8D6E63", "#5D4037", "#3E2723"),
    "xmas_arrow": {"shape": "circle", "width": 110, "height": 110, "fill": "#FFFFFF33",
                   "border": {"width": 6, "color": "#FFFFFF"}},
    "xmas_button": rounded(460, 130, 65, "#EF5350", "#C62828", "#FFFFFF", 0.3),
    "xmas_video": rounded(380, 110, 55, "#FFB300", "#F57C00", "#FFFFFF", 0.3),
    "xmas_panel": rounded(200, 80, 40, "#00000088", "#00000066"),
    "xmas_lock": rounded(120, 120, 24, "#FFCA28", "#FF8F00", "#FFFFFF"),
    "guess_bg": {"shape": "rect", "width": 64, "height": 64,
                 "gradient": {"type": "linear", "from": "#4A148C", "to": "#1A237E", "angle": -90}},
    "guess_choice_0": rounded(200, 120, 30, "#EF5350", "#C62828", "#FFFFFF", 0.3),
    "guess_choice_1": rounded(200, 120, 30, "#66BB6A", "#2E7D32", "#FFFFFF", 0.3),
    "guess_choice_2": rounded(200, 120, 30, "#42A5F5", "#1565C0", "#FFFFFF", 0.3),
    "guess_choice_3": rounded(200, 120, 30, "#FFEE58", "#F9A825", "#FFFFFF", 0.3),
    "guess_small_0": rounded(60, 84, 10, "#EF5350", "#C62828", "#FFFFFF"),
    "guess_small_1": rounded(60, 84, 10, "#66BB6A", "#2E7D32", "#FFFFFF"),
    "guess_small_2": rounded(60, 84, 10, "#42A5F5", "#1565C0", "#FFFFFF"),
    "guess_small_3": rounded(60, 84, 10, "#FFEE58", "#F9A825", "#FFFFFF"),
    "guess_marker": {"shape": "circle", "width": 24, "height": 24, "fill": "#FFD600"},
}

IDLE = {"name": "box_idle", "length": 1.2, "loop": True, "curves": [
    {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.3, 4], [0.9, -4], [1.2, 0]]}]}


# --- templates ---

def mid(pos, size, pivot=None):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size, pivot)


def raw(color="#FFFFFF", texture=None, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if texture:
        f["texture"] = texture
    return {"type": "RawImage", "fields": f}


def text(value, size, color="#FFFFFF", bold=True, align="MiddleCenter"):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def outline(color="#00000099"):
    return {"type": "Outline", "fields": {"effectColor": color, "effectDistance": [2, -2]}}


def button(name, transform, sprite, caption=None, key=None, size=44, children=None, active=True):
    kids = []
    if caption is not None:
        comps = [text(caption, size), outline()]
        if key:
            comps.append(lang(key))
        kids.append(node("Label", fill(), comps))
    return node(name, transform, [image(sprite=sprite, raycast=True), {"type": "Button"}], kids + (children or []),
                active)


def close_button(path_name="Close"):
    return button(path_name, rt((0, 1), (0, 1), (90, -100), (100, 100)), "reward/art/popup_close",
                  children=[node("X", fill(), [text("x", 52)])])


def tree(i):
    return node(f"Tree{i}", mid((750 * (i - 1), 0), (700, 900)), [], [
        node("Base", mid((0, -330), (200, 120)), [image(sprite="reward/art/xmas_pot")]),
        node("Tree", mid((0, -270), (420, 520), (0.5, 0)), [image(sprite="reward/art/xmas_tree")]),
        node("Lock", mid((0, 0), (120, 120)), [image(sprite="reward/art/xmas_lock")],
             [node("Text", fill(), [text("?", 60, "#5D4037")])], active=False),
        node("Amount", mid((0, 380), (660, 90)), [text("", 64, "#FFD54F"), outline("#3E2723")]),
    ])


def tree_view():
    fields = {
        "sceneType": "ChristmasTask",
        "closeBtn": ref("Close", "Button"), "nextBtn": ref("Next", "Button"), "lastBtn": ref("Last", "Button"),
        "shakeBtn": ref("Shake", "Button"), "videoBtn": ref("Video", "Button"),
        "tipsText": ref("TipsPanel/TipsText", "Text"), "shakeText": ref("ShakeText", "Text"),
        "rewardText": ref("RewardText", "Text"), "treeContent": ref("Viewport/TreeContent"),
        "TreesObj": [ref(f"Viewport/TreeContent/Tree{i}") for i in range(3)],
        "toast": ref("Toast"), "contentText": ref("Toast/Panel/ContentText", "Text"),
        "canvasGroup": ref("Toast", "CanvasGroup"),
    }
    return {
        "name": "QnChristmasTaskView", "rect": True, "layer": "UI", "transform": fill(),
        "components": canvas("QnChristmasTaskView", fields),
        "children": [
            node("Bg", fill(), [image(sprite="reward/art/xmas_bg", raycast=True)]),
            node("Title", rt((0, 1), (1, 1), (0, -110), (0, 120)),
                 [text("Christmas Tree", 72, "#FFFFFF"), outline(), lang("christmas_title")]),
            node("RewardText", rt((0, 1), (1, 1), (0, -210), (0, 80)), [text("", 48, "#FFD54F"), outline()]),
            node("Viewport", mid((0, 80), (750, 1000)), [image("#FFFFFF01"), {"type": "RectMask2D"}], [
                node("TreeContent", mid((750, -74.2), (2250, 900)), [], [tree(i) for i in range(3)])]),
            button("Last", mid((-460, 80), (110, 110)), "reward/art/xmas_arrow", "<", None, 60),
            button("Next", mid((460, 80), (110, 110)), "reward/art/xmas_arrow", ">", None, 60),
            node("TipsPanel", mid((0, -520), (640, 80)), [image(sprite="reward/art/xmas_panel")], [
                node("TipsText", fill(), [text("", 40, "#FFFFFF")])], active=False),
            button("Video", mid((0, -640), (380, 110)), "reward/art/xmas_video", "Unlock now", "christmas_unlock_video",
                   40, active=False),
            node("ShakeText", mid((0, -740), (700, 70)), [text("", 44, "#FFFFFF"), outline()]),
            button("Shake", mid((0, -850), (460, 130)), "reward/art/xmas_button", "Shake", "christmas_shake", 56),
            node("Toast", mid((0, -300), (700, 120)), [{"type": "CanvasGroup", "fields": {"alpha": 0}}], [
                node("Panel", fill(), [image(sprite="reward/art/xmas_panel"),
                                       {"type": "VerticalLayoutGroup", "fields": {
                                           "padding": [20, 20, 20, 20], "spacing": 1, "childAlignment": "MiddleCenter",
                                           "childControlWidth": True, "childControlHeight": True,
                                           "childForceExpandWidth": True, "childForceExpandHeight": True}}], [
                    node("ContentText", fill(), [text("", 40, "#FFFFFF")])])]),
            close_button(),
        ],
    }


def box_view():
    fields = {
        "sceneType": "ChristmasReward",
        "boxBtn": ref("Frame/Box", "Button"), "noThanksBtn": ref("NoThanks", "Button"),
        "boxAni": ref("Frame", "Animation"),
        "Sprites": ["reward/art/xmas_box_0", "reward/art/xmas_box_1", "reward/art/xmas_box_2"],
        "image": ref("Frame/Box", "Image"), "mask": ref("Mask", "Image"),
    }
    return {
        "name": "QnChristmasBoxView", "rect": True, "layer": "UI", "transform": fill(),
        "components": canvas("QnChristmasBoxView", fields),
        "children": [
            node("Mask", fill(), [image("#00000000", raycast=True)]),
            node("Frame", mid((0, 100), (600, 700)), [
                {"type": "Animation", "fields": {"clip": "reward/anim/box_idle", "playAutomatically": True,
                                                 "wrapMode": "Loop"}}], [
                node("Title", mid((0, 300), (900, 100)),
                     [text("Your Christmas gift!", 64, "#FFD54F"), outline(), lang("christmas_box_title")]),
                node("Box", mid((0, -20), (360, 340)), [image(sprite="reward/art/xmas_box_0", raycast=True),
                                                        {"type": "Button"}]),
                node("Hint", mid((0, -290), (900, 80)),
                     [text("Tap the box to open it", 44, "#FFFFFF"), outline(), lang("christmas_box_open")]),
            ]),
            node("NoThanks", mid((0, -520), (400, 90)), [image("#FFFFFF00", raycast=True), {"type": "Button"}], [
                node("Label", fill(), [text("No, thanks", 40, "#FFFFFFB0", False), lang("christmas_box_no_thanks")])]),
        ],
    }


def guess_view():
    xs = [-390, -130, 130, 390]
    fields = {
        "sceneType": "GuessColor",
        "backBtn": ref("Close", "Button"),
        "chooseBtns": [ref(f"Choices/Choice{i}", "Button") for i in range(4)],
        "rewardTexture": ref("Stage/Card", "RawImage"), "historyItem": ref("History/Row/Item"),
        "tipsObj": ref("Tips"), "historyContent": ref("History/Row"),
        "pokersBig": [f"reward/art/guess_card_{i}" for i in range(4)],
        "pokersSmall": [f"reward/art/guess_small_{i}" for i in range(4)],
        "NumSprites": [f"reward/art/guess_num_{i}" for i in range(4)],
        "jokerImg": ref("Stage/Joker", "RawImage"), "numImg": ref("Stage/Num", "Image"),
        "rewardText": ref("ResultText", "Text"), "mask": ref("Stage/Cover"), "tipsHand": ref("Hand"),
    }
    choices = [button(f"Choice{i}", mid((xs[i], 0), (220, 130)), f"reward/art/guess_choice_{i}") for i in range(4)]
    return {
        "name": "QnGuessColorView", "rect": True, "layer": "UI", "transform": fill(),
        "components": canvas("QnGuessColorView", fields),
        "children": [
            node("Bg", fill(), [image(sprite="reward/art/guess_bg", raycast=True)]),
            node("Title", rt((0, 1), (1, 1), (0, -110), (0, 120)),
                 [text("Guess the Colour", 72), outline(), lang("guess_color_title")]),
            node("History", rt((0, 1), (1, 1), (0, -240), (-80, 110)), [image("#00000055")], [
                node("Row", fill(), [{"type": "HorizontalLayoutGroup", "fields": {
                    "padding": [20, 20, 12, 12], "spacing": 14, "childAlignment": "MiddleLeft",
                    "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False}}], [
                    node("Item", mid((0, 0), (60, 84)), [image(sprite="reward/art/guess_small_0")], [
                        node("Latest", rt((0.5, 1), (0.5, 1), (0, 6), (24, 24)),
                             [image(sprite="reward/art/guess_marker")], active=False)], active=False)])]),
            node("Stage", mid((0, 200), (300, 420)), [], [
                node("Card", fill(), [raw(texture="reward/art/guess_joker")]),
                node("Joker", fill(), [raw(texture="reward/art/guess_joker")]),
                node("Cover", mid((0, 0), (300, 420)), [raw(texture="reward/art/guess_joker")]),
                node("Num", mid((0, 0), (200, 300)), [image("#FFFFFF00", "reward/art/guess_num_3")]),
            ]),
            node("ResultText", mid((0, -120), (900, 100)), [text("", 56, "#FFD54F"), outline()]),
            node("Choices", mid((0, -420), (1000, 160)), [], choices),
            node("Tips", mid((0, -280), (900, 80)),
                 [text("Pick the colour of the next card", 44), outline(), lang("guess_color_tips")]),
            node("Hand", mid((0, -420), (120, 120), (0.2, 0.9)), [image(sprite="reward/art/guide_hand")],
                 active=False),
            close_button(),
        ],
    }


def write(rel, tree):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    tree_picture()
    box_picture("xmas_box_0", (229, 57, 53), (255, 213, 79))
    box_picture("xmas_box_1", (30, 136, 229), (255, 255, 255))
    box_picture("xmas_box_2", (67, 160, 71), (229, 57, 53))
    for i, colour in enumerate(CARD_COLOURS):
        card_picture(f"guess_card_{i}", colour)
    card_picture("guess_joker", None, joker=True)
    for d in range(4):
        digit_picture(f"guess_num_{d}", d)
    for name, desc in SPRITES.items():
        write("reward/art/" + name + ".json", desc)
    write("reward/anim/box_idle.json", IDLE)
    write("reward/extends/QnChristmasTaskView.json", tree_view())
    write("reward/extends/QnChristmasBoxView.json", box_view())
    write("reward/extends/QnGuessColorView.json", guess_view())


if __name__ == "__main__":
    main()
