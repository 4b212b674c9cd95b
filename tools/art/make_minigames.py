#!/usr/bin/env python3
"""Writes the templates of the reward mini-games (scratch card, slot machine, wheel, daily sign-in)
and their placeholder art: eight opaque scratch covers and nine symbols as PNGs, the grey material,
and the small shapes of the wheel and the calendar.

    python3 tools/art/make_minigames.py

The output is deterministic, so running it again changes nothing.
"""

import json
import math
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
ART = ASSETS / "reward" / "art"
VIEWS = ASSETS / "reward" / "views"

COVER_SIZE = (520, 320)
SYMBOL_SIZE = 96


# --- pictures ---

def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


COVER_COLOURS = [
    ((176, 190, 197), (96, 125, 139)),
    ((255, 213, 79), (255, 143, 0)),
    ((129, 212, 250), (2, 119, 189)),
    ((165, 214, 167), (46, 125, 50)),
    ((239, 154, 154), (198, 40, 40)),
    ((206, 147, 216), (106, 27, 154)),
    ((255, 204, 128), (230, 81, 0)),
    ((128, 222, 234), (0, 131, 143)),
]


def cover(index):
    w, h = COVER_SIZE
    top, bottom = COVER_COLOURS[index]

    def pixel(x, y):
        t = y / (h - 1)
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        # Diagonal sheen stripes and a frame: readable as a cover, every pixel opaque.
        if ((x + y) // 24) % 4 == 0:
            c = [min(255, v + 28) for v in c]
        if x < 8 or y < 8 or x >= w - 8 or y >= h - 8:
            c = [max(0, v - 60) for v in c]
        return (c[0], c[1], c[2], 255)

    png(ART / f"scratch_cover_{index}.png", w, h, pixel)


def inside_symbol(kind, u, v):
    """u, v in -1..1, y up."""
    r = math.hypot(u, v)
    if kind == 0:  # circle
        return r <= 0.8
    if kind == 1:  # square
        return abs(u) <= 0.7 and abs(v) <= 0.7
    if kind == 2:  # diamond
        return abs(u) + abs(v) <= 0.85
    if kind == 3:  # triangle
        return -0.7 <= v <= 0.8 and abs(u) <= (0.8 - v) * 0.55
    if kind == 4:  # ring
        return 0.45 <= r <= 0.85
    if kind == 5:  # cross
        return (abs(u) <= 0.25 and abs(v) <= 0.8) or (abs(v) <= 0.25 and abs(u) <= 0.8)
    if kind == 6:  # star
        a = math.atan2(v, u)
        edge = 0.45 + 0.4 * (0.5 + 0.5 * math.cos(5 * (a - math.pi / 2)))
        return r <= edge
    if kind == 7:  # heart
        x, y = u * 1.2, v * 1.2 + 0.2
        return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    # bar
    return abs(u) <= 0.85 and abs(v) <= 0.35


SYMBOL_COLOURS = [(229, 57, 53), (30, 136, 229), (67, 160, 71), (251, 192, 45), (142, 36, 170),
                  (0, 172, 193), (255, 112, 67), (216, 27, 96), (93, 64, 55)]


def symbol(index):
    s = SYMBOL_SIZE
    col = SYMBOL_COLOURS[index]

    def pixel(x, y):
        u = (x + 0.5) / s * 2 - 1
        v = 1 - (y + 0.5) / s * 2
        if not inside_symbol(index, u, v):
            return (0, 0, 0, 0)
        shade = 1.0 + 0.25 * v
        return (min(255, int(col[0] * shade)), min(255, int(col[1] * shade)), min(255, int(col[2] * shade)), 255)

    png(ART / f"mini_symbol_{index}.png", s, s, pixel)


def descriptor(name, value):
    (ART / f"{name}.json").write_text(json.dumps(value, indent=1) + "\n")


# --- templates ---

def node(name, pos=(0, 0), size=(0, 0), comps=None, children=None, active=True, stretch=False, scale=None,
         rotation=None):
    t = {"anchorMin": [0, 0] if stretch else [0.5, 0.5], "anchorMax": [1, 1] if stretch else [0.5, 0.5],
         "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        t["scale"] = list(scale)
    if rotation is not None:
        t["rotation"] = list(rotation)
    return {"name": name, "rect": True, "active": active, "layer": "UI", "tag": "Untagged", "transform": t,
            "components": comps or [], "children": children or []}


def image(color="#FFFFFF", sprite=None, raycast=False, kind=None, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if kind:
        fields["type"] = kind
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value="", size=32, color="#FFFFFF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": "MiddleCenter", "raycastTarget": False}}


def localized(key):
    return {"type": "LanguageText", "fields": {"LanguageKey": key}}


def label(name, value, pos, size, font=32, color="#FFFFFF", key=None, active=True):
    comps = [text(value, font, color), {"type": "Shadow"}]
    if key:
        comps.append(localized(key))
    return node(name, pos, size, comps, active=active)


def button(name, caption, pos, size, sprite="ui/art/btn_green", font=40, kind="Button", key=None, children=None,
           active=True):
    lab = [text(caption, font), {"type": "Shadow"}]
    if key:
        lab.append(localized(key))
    return node(name, pos, size,
                [image(sprite=sprite, raycast=True, kind="Sliced"),
                 {"type": kind, "fields": {"targetGraphic": {"ref": name, "component": "Image"}}}],
                [node("Label", comps=lab, stretch=True)] + (children or []), active=active)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def root(name, scene, view_fields, children):
    return {
        "name": name, "rect": True, "active": True, "layer": "UI", "tag": "Untagged",
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                      "sizeDelta": [0, 0]},
        "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"},
            {"type": name, "fields": dict({"sceneType": scene}, **view_fields)},
        ],
        "children": [node("Cover", comps=[image("#000000B4", raycast=True)], stretch=True)] + children,
    }


def write_view(template):
    (VIEWS / f"{template['name']}.json").write_text(json.dumps(template, indent=1) + "\n")


def flash_clip():
    keys = [[0, 1], [0.25, 1.15], [0.5, 1]]
    return {"name": "flash", "length": 0.5, "loop": True,
            "curves": [{"path": "", "property": "localScale.x", "keys": keys},
                       {"path": "", "property": "localScale.y", "keys": keys}]}


def scratch_card(name, pos, scale):
    cells = []
    for i in range(9):
        col, row = i % 3, i // 3
        cells.append(node(f"Cell{i}", (-150 + col * 150, 100 - row * 100), (130, 90),
                          [image("#FFFFFF"),
                           {"type": "Animation", "fields": {"clip": "reward/art/mini_flash",
                                                            "playAutomatically": False, "wrapMode": "Loop"}},
                           {"type": "CardItem"}],
                          [node("icon", size=(80, 80), comps=[image()])]))
    grid = node("Grid", (0, -10), (480, 300), [{"type": "CardLayout", "fields": {
        "randomImages": [f"reward/art/mini_symbol_{i}" for i in range(8)],
        "items": [ref(f"Grid/Cell{i}", "CardItem") for i in range(9)],
        "grayMat": "reward/art/mini_gray"}}], cells)
    win = node("WinRow", (0, 200), (520, 56), [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 0, "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}],
               [node("coinIcon", size=(48, 48), comps=[image(sprite="reward/art/mini_symbol_3")]),
                label("leftCount", "", (0, 0), (420, 50), 30, key="scratch_win_row")])
    mask = node("Cover", (0, -10), COVER_SIZE, [{"type": "RawImage", "fields": {"raycastTarget": True}},
                                                {"type": "EraseMask", "fields": {"brushSize": 50, "rate": 70}}])
    return node(name, pos, (600, 480), [
        image(sprite="ui/art/panel", kind="Sliced", color="#FFF8E1"),
        {"type": "ScratcherCard", "fields": {
            "cardLayout": ref(f"{name}/Grid", "CardLayout"),
            "scratchers": ref(f"{name}/Cover", "EraseMask"),
            "winLayout": ref(f"{name}/WinRow"),
            "coinIcon": ref(f"{name}/WinRow/coinIcon", "Image"),
            "leftCount": ref(f"{name}/WinRow/leftCount", "Text"),
            "cards": [f"reward/art/scratch_cover_{i}" for i in range(8)]}}],
                [win, grid, mask], scale=scale)


def scratcher_view():
    cards = node("Cards", (0, 60), (640, 520), children=[
        scratch_card("NextCard", (0, 36), (0.92, 0.92, 1)),
        scratch_card("CurrentCard", (0, 0), (1, 1, 1)),
    ])
    # Inside a card the references start at the card: prefix them with their path from the root.
    for card in cards["children"]:
        base = f"Panel/Cards/{card['name']}"

        def repoint(v, card_name=card["name"], base=base):
            if isinstance(v, dict):
                if "ref" in v and isinstance(v["ref"], str):
                    p = v["ref"]
                    if p.startswith(card_name):
                        v["ref"] = base + p[len(card_name):]
                    elif p.startswith("Grid/"):
                        v["ref"] = base + "/" + p
                for x in v.values():
                    repoint(x)
            elif isinstance(v, list):
                for x in v:
                    repoint(x)
        repoint(card)
    lock = node("LockView", (0, 50), (600, 480), [image("#263238E6", raycast=True)], [
        node("Lock", (0, 120), (110, 110), [image(sprite="reward/art/mini_lock")]),
        label("Tips", "", (0, 20), (540, 80), 34),
        button("VideoBtn", "UNLOCK", (0, -110), (340, 110), kind="ButtonCustom", key="scratch_unlock",
               children=[node("Video", (-130, 0), (56, 40), [image(sprite="reward/art/mini_video")])]),
    ])
    hand_path = [[-1.0, 0.95, 0], [1.0, 0.65, 0], [-1.0, 0.35, 0], [1.0, 0.05, 0]]
    guide = node("GuideView", (0, 0), (1080, 1920), [{"type": "QnFlyPath", "fields": {"nodes": hand_path}}], [
        node("Hand", (0, 0), (120, 120), [image(sprite="reward/art/guide_hand")]),
    ], active=False)
    panel = node("Panel", (0, 0), (900, 1280), [image(sprite="ui/art/panel", kind="Sliced")], [
        label("Title", "SCRATCH & WIN", (0, 540), (800, 90), 60, key="scratch_title"),
        label("CardsLeftLabel", "Cards left", (-60, 440), (400, 60), 34, key="scratch_cards_left"),
        label("CardsLeft", "", (170, 440), (120, 60), 44, "#FFEB3B"),
        cards,
        lock,
        button("CloseBtn", "X", (400, 590), (90, 90), sprite="ui/art/btn_red"),
        label("Hint", "Match 3 symbols to win", (0, -400), (800, 60), 32, key="scratch_hint"),
    ])
    fields = {
        "closeBtn": ref("Panel/CloseBtn", "Button"),
        "currentCard": ref("Panel/Cards/CurrentCard", "ScratcherCard"),
        "nextCard": ref("Panel/Cards/NextCard", "ScratcherCard"),
        "cardsLeftText": ref("Panel/CardsLeft", "Text"),
        "lockView": ref("Panel/LockView"),
        "videoBtn": ref("Panel/LockView/VideoBtn", "ButtonCustom"),
        "tipsText": ref("Panel/LockView/Tips", "Text"),
        "guideView": ref("GuideView"),
        "handObj": ref("GuideView/Hand"),
        "path": ref("GuideView", "QnFlyPath"),
    }
    return root("QnScratcherView", "ScratchCard", fields, [panel, guide])


def reel(index, x):
    item = node("ItemTemplate", (0, 0), (117, 94), [image(), {"type": "MachineItem"}], active=False)
    return node(f"Reel{index}", (x, 0), (200, 327), [
        image("#FFFFFF"), {"type": "RectMask2D"},
        {"type": "ScrollMachine", "fields": {
            "matchineItem": ref(f"Panel/Machine/Reel{index}/ItemTemplate"),
            "randomSprites": [f"reward/art/mini_symbol_{i}" for i in range(9)],
            "itemSize": [117, 94], "interval": 15, "turns": 5, "scrollTime": 4,
            "curve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                      {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}}], [item])


def slot_view():
    machine = node("Machine", (0, 120), (760, 420), [image("#3E2723", sprite="ui/art/panel", kind="Sliced")], [
        reel(1, -240), reel(2, 0), reel(3, 240),
        node("Line", (0, 0), (740, 6), [image("#FF1744A0")]),
    ])
    debug = node("DebugBtn", (0, 520), (500, 110), [
        image("#00000000", raycast=True),
        {"type": "Button", "fields": {"onClick": [{"target": ref("", "QnSlotView"), "method": "OpenDebug"}]}}])
    panel = node("Panel", (0, 0), (900, 1200), [image(sprite="ui/art/panel", kind="Sliced")], [
        label("Title", "LUCKY SLOT", (0, 500), (800, 90), 60, key="slot_title"),
        debug,
        machine,
        label("Counter", "", (0, -200), (700, 60), 38, "#FFEB3B"),
        button("PlayBtn", "SPIN", (0, -340), (380, 130), kind="ButtonCustom", key="slot_spin",
               children=[node("Video", (-150, 0), (56, 40), [image(sprite="reward/art/mini_video")])]),
        button("BackBtn", "X", (400, 550), (90, 90), sprite="ui/art/btn_red"),
        label("Hint", "Watch a video to spin", (0, -470), (800, 60), 30, key="slot_hint"),
    ])
    fields = {
        "backBtn": ref("Panel/BackBtn", "Button"),
        "currentText": ref("Panel/Counter", "Text"),
        "playBtn": ref("Panel/PlayBtn", "ButtonCustom"),
        "videoObj": ref("Panel/PlayBtn/Video"),
        "match1": ref("Panel/Machine/Reel1", "ScrollMachine"),
        "match2": ref("Panel/Machine/Reel2", "ScrollMachine"),
        "match3": ref("Panel/Machine/Reel3", "ScrollMachine"),
    }
    return root("QnSlotView", "Slot", fields, [panel])


def turntable_view():
    ticks = []
    for k in range(8):
        a = math.radians(k * 45)
        ticks.append(node("TurntableTick", (round(-math.sin(a) * 372, 2), round(math.cos(a) * 372, 2)), (24, 24),
                          [image(sprite="reward/art/mini_peg"),
                           {"type": "CircleCollider2D", "fields": {"radius": 12, "isTrigger": True}}]))
    item = node("ItemOri", (0, 0), (760, 760), [
        image(sprite="reward/art/mini_disc", kind="Filled", fillMethod="Radial360", fillOrigin=2, fillClockwise=False),
        {"type": "QnTurntableItem", "fields": {
            "bgImage": ref("Panel/Wheel/ItemOri", "Image"),
            "containerTrans": ref("Panel/Wheel/ItemOri/Container"),
            "iconImage": ref("Panel/Wheel/ItemOri/Container/Icon", "Image"),
            "awardText": ref("Panel/Wheel/ItemOri/Container/Amount", "Text")}}], [
        node("Container", (0, 0), (760, 760), children=[
            node("Icon", (0, 280), (64, 64), [image(sprite="reward/art/mini_symbol_3")]),
            label("Amount", "", (0, 220), (160, 50), 34),
        ])], active=False)
    wheel = node("Wheel", (0, 80), (800, 800), [image("#5D4037", sprite="reward/art/mini_disc")], [
        item,
        node("Sectors", (0, 0), (760, 760)),
        node("Texts", (0, 0), (760, 760)),
        node("Ticks", (0, 0), (760, 760), children=ticks),
        node("Light", (0, 0), (800, 800), [image("#FFFFFF40", sprite="reward/art/mini_ring")]),
    ])
    pointer = node("Pointer", (0, 500), (70, 100), [
        image(sprite="reward/art/mini_pointer"),
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "CircleCollider2D", "fields": {"radius": 20, "isTrigger": True}},
        {"type": "QnTurntablePointer", "fields": {"pointerParticle": ref("Panel/Pointer/Spark", "ParticleSystem")}}], [
        node("Spark", (0, -40), (10, 10), [{"type": "ParticleSystem", "fields": {
            "duration": 0.3, "loop": False, "playOnAwake": False, "startLifetime": 0.4, "startSpeed": [1, 2],
            "startSize": 0.12, "startColor": "#FFEB3B", "maxParticles": 12, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 6}], "shape": "Circle", "shapeRadius": 0.1,
            "simulationSpace": "World"}}])])
    panel = node("Panel", (0, 0), (960, 1400), [image(sprite="ui/art/panel", kind="Sliced")], [
        label("Title", "LUCKY WHEEL", (0, 620), (800, 90), 60, key="wheel_title"),
        wheel,
        pointer,
        label("Counter", "", (0, -400), (700, 60), 36, "#FFEB3B"),
        button("PlayBtn", "SPIN", (0, -540), (380, 130), kind="ButtonCustom", key="slot_spin",
               children=[node("Video", (-150, 0), (56, 40), [image(sprite="reward/art/mini_video")])]),
        button("BackBtn", "X", (430, 650), (90, 90), sprite="ui/art/btn_red"),
    ])
    fields = {
        "backBtn": ref("Panel/BackBtn", "Button"),
        "currentText": ref("Panel/Counter", "Text"),
        "playBtn": ref("Panel/PlayBtn", "ButtonCustom"),
        "videoObj": ref("Panel/PlayBtn/Video"),
        "itemOri": ref("Panel/Wheel/ItemOri"),
        "itemParent": ref("Panel/Wheel/Sectors"),
        "grayMat": "reward/art/mini_gray",
        "textParent": ref("Panel/Wheel/Texts"),
        "light": ref("Panel/Wheel/Light", "Image"),
    }
    return root("QnTurntableView", "Turntable", fields, [panel])


def sign_in_view():
    days = []
    for d in range(1, 8):
        if d < 7:
            col, row = (d - 1) % 3, (d - 1) // 3
            pos, size = (-260 + col * 260, 260 - row * 300), (230, 270)
        else:
            pos, size = (0, -340), (750, 200)
        days.append(node(f"Day{d}", pos, size, [image("#FFF3E0", sprite="ui/art/panel", kind="Sliced")], [
            node("signEffect", (0, 0), (size[0] + 24, size[1] + 24), [image("#FFEB3BA0", sprite="reward/art/mini_glow",
                                                                           kind="Sliced")], active=False),
            label("dayText", "", (0, size[1] / 2 - 30), (200, 44), 30, "#5D4037"),
            node("coinIcon", (0, 10), (90, 90), [image(sprite="reward/art/mini_symbol_3")]),
            label("amoutText", "", (0, -size[1] / 2 + 40), (200, 44), 32, "#E65100"),
            node("videoTag", (size[0] / 2 - 30, size[1] / 2 - 30), (44, 32), [image(sprite="reward/art/mini_video")]),
            node("mask", (0, 0), size, [image("#000000A0")], active=False),
            node("signedIcon", (0, 0), (96, 96), [image(sprite="reward/art/mini_tick")], active=False),
        ]))
    panel = node("Panel", (0, 0), (900, 1400), [image(sprite="ui/art/panel", kind="Sliced")], [
        label("titleText", "DAILY SIGN-IN", (0, 620), (800, 90), 60),
        label("tipsText", "", (0, 520), (800, 90), 30),
        node("Days", (0, 0), (840, 1000), children=days),
        button("GetBtn", "CLAIM", (0, -560), (380, 130), kind="ButtonCustom", key="signin_claim"),
        button("CloseBtn", "X", (400, 650), (90, 90), sprite="ui/art/btn_red"),
    ])
    fields = {
        "closeBtn": ref("Panel/CloseBtn", "Button"),
        "getBtn": ref("Panel/GetBtn", "ButtonCustom"),
    }
    return root("QnSignInView", "SignIn", fields, [panel])


def main():
    for i in range(8):
        cover(i)
    for i in range(9):
        symbol(i)
    descriptor("mini_lock", {"shape": "roundedRect", "size": [110, 110], "cornerRadius": 20, "fill": "#FFCA28",
                             "border": {"width": 8, "color": "#FF8F00"}})
    descriptor("mini_video", {"shape": "roundedRect", "size": [56, 40], "cornerRadius": 8, "fill": "#FF1744",
                              "border": {"width": 3, "color": "#FFFFFF"}})
    descriptor("mini_disc", {"shape": "circle", "size": 760, "fill": "#FFFFFF"})
    descriptor("mini_ring", {"shape": "circle", "size": 800, "fill": "#FFFFFF00",
                             "border": {"width": 18, "color": "#FFD54F"}})
    descriptor("mini_peg", {"shape": "circle", "size": 24, "fill": "#FFFDE7", "border": {"width": 3, "color": "#FFA000"}})
    descriptor("mini_pointer", {"shape": "roundedRect", "size": [70, 100], "cornerRadius": 30, "fill": "#D32F2F",
                                "border": {"width": 5, "color": "#FFFFFF"}})
    descriptor("mini_glow", {"shape": "roundedRect", "size": [120, 120], "cornerRadius": 30, "fill": "#FFFFFF00",
                             "border": {"width": 12, "color": "#FFEB3B"}})
    descriptor("mini_tick", {"shape": "circle", "size": 96, "fill": "#43A047", "border": {"width": 6, "color": "#FFFFFF"}})
    (ART / "mini_flash.json").write_text(json.dumps(flash_clip(), indent=1) + "\n")
    (ART / "mini_gray.json").write_text(json.dumps({"shader": "Greyscale"}, indent=1) + "\n")
    write_view(scratcher_view())
    write_view(slot_view())
    write_view(turntable_view())
    write_view(sign_in_view())


if __name__ == "__main__":
    main()
