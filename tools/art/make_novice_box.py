#!/usr/bin/env python3
"""Writes the new-user envelope's gift box: its template (assets/reward/extends/QnNoviceTaskView.json),
the closed and opened box and title pictures (assets/reward/art/novice_*.json) and the closed box's
idle clip (assets/reward/anim/novice_box_idle.json). Run it after changing the layout here."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def rt(amin, amax, pos=(0, 0), size=(0, 0), rot=0, scale=None):
    t = {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if rot:
        t["rotation"] = [0, 0, rot]
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    return t


def at(pos, size, rot=0, scale=None):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size, rot, scale)


def fill():
    return rt((0, 0), (1, 1))


def node(name, transform, comps=None, children=None):
    n = {"name": name, "rect": True, "transform": transform, "components": comps or []}
    if children:
        n["children"] = children
    return n


def image(sprite=None, color="#FFFFFF", raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = "reward/art/" + sprite
    return {"type": "Image", "fields": f}


def text(value, size, color="#FFFFFF", key=None, outline=None):
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                                         "fontStyle": "Bold", "raycastTarget": False}}]
    if key:
        comps.append({"type": "LanguageText", "fields": {"LanguageKey": key}})
    if outline:
        comps.append({"type": "Outline", "fields": {"effectColor": outline, "effectDistance": [3, -3]}})
    return comps


def ref(path, comp=None):
    r = {"ref": path}
    if comp:
        r["component"] = comp
    return r


def closed_box():
    # The parts sit under "Gift", which the idle clip rocks; the tweens scale boxBtn itself.
    gift = node("Gift", at((0, 0), (420, 420)), [], [
        node("Body", at((0, -70), (340, 250)), [image("novice_box_body")]),
        node("Ribbon", at((0, -70), (64, 250)), [image("novice_box_ribbon")]),
        node("Lid", at((0, 80), (400, 96)), [image("novice_box_lid")]),
        node("LidRibbon", at((0, 80), (70, 96)), [image("novice_box_ribbon")]),
        node("BowLeft", at((-62, 158), (130, 80), 22), [image("novice_box_bow")]),
        node("BowRight", at((62, 158), (130, 80), -22), [image("novice_box_bow")]),
        node("Knot", at((0, 148), (56, 56)), [image("novice_box_knot")]),
    ])
    return node("boxBtn", at((0, 0), (420, 420)), [
        {"type": "Animation", "fields": {"clip": "reward/anim/novice_box_idle", "playAutomatically": True,
                                         "wrapMode": "Loop"}},
    ], [gift])


def open_box():
    return node("openBox", at((0, 0), (420, 420), scale=0), [], [
        node("Glow", at((0, 60), (760, 760)), [image("reward_light")]),
        node("Envelope", at((0, 120), (220, 280), -6), [image("novice_envelope")], [
            node("Seal", at((0, 20), (96, 96)), [image("novice_envelope_seal")]),
        ]),
        node("Body", at((0, -70), (340, 250)), [image("novice_box_body")]),
        node("Ribbon", at((0, -70), (64, 250)), [image("novice_box_ribbon")]),
        node("Lid", at((-170, 170), (400, 96), 32), [image("novice_box_lid")], [
            node("LidRibbon", at((0, 0), (70, 96)), [image("novice_box_ribbon")]),
        ]),
    ])


def view():
    fields = {
        "sceneType": "NoviceTask",
        "root": ref("Cover", "Button"),
        "boxAni": ref("Panel/boxBtn", "Animation"),
        "title": ref("Panel/Title", "Image"),
        "titleImgEn": "reward/art/novice_title_en",
        "titleImgId": "reward/art/novice_title_id",
        "boxBtn": ref("Panel/boxBtn"),
        "openBox": ref("Panel/openBox"),
    }
    return {
        "name": "QnNoviceTaskView", "rect": True, "layer": "UI", "transform": fill(),
        "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"},
            {"type": "QnNoviceTaskView", "fields": fields},
        ],
        "children": [
            # The whole screen is the box's tappable area.
            node("Cover", fill(), [image(color="#000000C0", raycast=True), {"type": "Button"}]),
            node("Panel", at((0, 0), (900, 1200)), [{"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}], [
                node("Light", at((0, -20), (820, 820)), [image("reward_light")]),
                node("Title", at((0, 430), (720, 150)), [image("novice_title_en")], [
                    node("Text", fill(), text("A gift for you!", 60, "#FFFFFF", "novice_box_title", "#8E2B00")),
                ]),
                closed_box(),
                open_box(),
                node("Hint", at((0, -400), (820, 80)), text("Tap the box to open it", 44, "#FFE082", "novice_box_tap")),
            ]),
        ],
    }


def rounded(w, h, r, top, bottom, border=None, bw=6, gloss=None):
    d = {"shape": "roundedRect", "width": w, "height": h, "cornerRadius": r,
         "gradient": {"type": "linear", "from": top, "to": bottom, "angle": -90}}
    if border:
        d["border"] = {"width": bw, "color": border}
    if gloss:
        d["gloss"] = gloss
    return d


ART = {
    "novice_box_body": rounded(340, 250, 26, "#EF5350", "#B71C1C", "#FFD54F", 8),
    "novice_box_lid": rounded(400, 96, 22, "#E53935", "#8E1B1B", "#FFD54F", 8, 0.3),
    "novice_box_ribbon": {"shape": "rect", "width": 64, "height": 250,
                          "gradient": {"type": "linear", "from": "#FFF176", "to": "#FFB300", "angle": 0}},
    "novice_box_bow": {"shape": "ellipse", "width": 130, "height": 80,
                       "gradient": {"type": "radial", "from": "#FFF59D", "to": "#FFA000", "center": [0.5, 0.4],
                                    "radius": 1},
                       "border": {"width": 6, "color": "#FF8F00"}},
    "novice_box_knot": {"shape": "circle", "size": 56, "fill": "#FFCA28", "border": {"width": 6, "color": "#FF8F00"}},
    "novice_envelope": rounded(220, 280, 24, "#FF5252", "#C62828", "#FFE082", 6, 0.2),
    "novice_envelope_seal": {"shape": "circle", "size": 96,
                             "gradient": {"type": "radial", "from": "#FFF59D", "to": "#FFB300", "center": [0.5, 0.4],
                                          "radius": 1},
                             "border": {"width": 6, "color": "#FF8F00"}},
    "novice_title_en": rounded(720, 150, 75, "#FFB74D", "#F4511E", "#FFFFFF", 6, 0.3),
    "novice_title_id": rounded(720, 150, 75, "#FF8A65", "#D84315", "#FFF59D", 6, 0.3),
}

IDLE = {"name": "box_idle", "length": 1.6, "loop": True,
        "curves": [{"path": "Gift", "property": "localEulerAngles.z",
                    "keys": [[0, 0], [0.4, 5], [0.8, 0], [1.2, -5], [1.6, 0]]},
                   {"path": "Gift", "property": "localPosition.y", "keys": [[0, 0], [0.8, 14], [1.6, 0]]}]}


def write(rel, tree):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("reward/extends/QnNoviceTaskView.json", view())
    write("reward/anim/novice_box_idle.json", IDLE)
    for name, desc in ART.items():
        write("reward/art/" + name + ".json", desc)


if __name__ == "__main__":
    main()
