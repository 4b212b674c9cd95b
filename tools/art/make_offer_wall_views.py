#!/usr/bin/env python3
"""Writes the offer wall's templates (assets/reward/extends/QnIntegralWall*.json) and their button
and title pictures (assets/reward/art/wall_*.json). Run it after changing the layout here."""
import json
import os

from template_nodes import rt, node, image, lang, fill, ref, canvas

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def text(value, size, color="#FFFFFF", align="MiddleCenter", bold=False):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def label(name, value, key, size, color="#FFFFFF", outline=None, bold=True):
    comps = [text(value, size, color, bold=bold)]
    if key:
        comps.append(lang(key))
    if outline:
        comps.append({"type": "Outline", "fields": {"effectColor": outline, "effectDistance": [2, -2]}})
    return node(name, fill(), comps)


def button(name, transform, sprite, caption, key, size=40, outline=None, children=None):
    kids = [label("Label", caption, key, size, outline=outline)] + (children or [])
    return node(name, transform, [image(sprite=sprite, raycast=True, sliced=True), {"type": "Button"}], kids)


def task_row():
    return node("TaskItem", rt((0, 1), (1, 1), (0, 0), (0, 120), (0.5, 1)), [
        image("#FFF8EC", "reward/art/wall_task_bg", sliced=True),
        {"type": "LayoutElement", "fields": {"preferredHeight": 120}},
    ], [
        node("Icon", rt((0, 0.5), (0, 0.5), (56, 0), (60, 60)), [image(sprite="reward/art/wall_coin")]),
        node("Amount", rt((0, 0.5), (0, 0.5), (190, 0), (170, 60)), [text("+0", 38, "#E65100", "MiddleLeft", True)]),
        node("Title", rt((0, 0.5), (1, 0.5), (-20, 18), (-560, 50)), [text("", 34, "#4E342E", "MiddleLeft")]),
        node("Progress", rt((0, 0.5), (1, 0.5), (-20, -24), (-560, 40)), [text("(0/0)", 30, "#8D6E63", "MiddleLeft")]),
        button("Button", rt((1, 0.5), (1, 0.5), (-130, 0), (220, 84)), "reward/art/wall_btn_go", "Go",
               None, 36, outline="#2E7D32"),
    ], active=False)


def game_item():
    row_fields = {
        # Paths run from the screen's root; a copied row points into itself.
        "task_content": ref("Templates/GameItem"),
        "taskItem": ref("Templates/GameItem/TaskItem"),
        "icon": ref("Templates/GameItem/Head/Icon", "Image"),
        "installColor": "#1E88E5", "claimColor": "#F57C00", "goColor": "#2E7D32", "receivedColor": "#9E9E9E",
        "installBg": "reward/art/wall_btn_install", "claimBg": "reward/art/wall_btn_claim",
        "goBg": "reward/art/wall_btn_go", "receivedBg": "reward/art/wall_btn_received",
        "coinIcon": "reward/art/wall_coin", "moneyIcon": "reward/art/wall_money",
    }
    return node("GameItem", rt((0, 1), (1, 1), (0, 0), (0, 300), (0.5, 1)), [
        image(sprite="reward/art/mall_panel", sliced=True),
        {"type": "VerticalLayoutGroup", "fields": {"padding": [24, 24, 20, 24], "spacing": 12,
                                                    "childControlWidth": True, "childControlHeight": False,
                                                    "childForceExpandWidth": True, "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
        {"type": "QnIntegralWallItem", "fields": row_fields},
    ], [
        node("Head", rt((0, 1), (1, 1), (0, 0), (0, 130), (0.5, 1)), [
            {"type": "LayoutElement", "fields": {"preferredHeight": 130}}], [
            node("Icon", rt((0, 0.5), (0, 0.5), (70, 0), (120, 120)), [image("#FFFFFF00")]),
            node("Hint", rt((0, 0), (1, 1), (90, 0), (-220, 0)), [
                text("Install, play and earn rewards", 36, "#5D4037", "MiddleLeft", True),
                lang("integral_wall_row_hint")]),
        ]),
        node("Line", rt((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)), [
            image("#F5B04180"), {"type": "LayoutElement", "fields": {"preferredHeight": 4}}]),
        task_row(),
    ], active=False)


def other_item():
    return node("OKSpinItem", rt((0, 1), (1, 1), (0, 0), (0, 300), (0.5, 1)), [
        image("#FFFFFF", "reward/art/wall_other_bg", raycast=True, sliced=True),
        {"type": "Button"},
        {"type": "LayoutElement", "fields": {"preferredHeight": 300}},
    ], [
        node("Still", rt((0, 0), (1, 1), (0, 0), (-24, -24)), [image("#FFFFFF")]),
        node("Gif", rt((0, 0), (1, 1), (0, 0), (-24, -24)), [image("#FFFFFF"), {"type": "GifPlayer",
                                                                                 "fields": {"autoplay": True}}],
             active=False),
    ], active=False)


def wall_view():
    fields = {
        "sceneType": "IntegralWall",
        "closeBtn": ref("Header/Close", "Button"), "helpBtn": ref("Header/Help", "Button"),
        "withdrawBtn": ref("WithdrawObj/Withdraw", "Button"),
        "GameItem": ref("Templates/GameItem"), "OKSpinItem": ref("Templates/OKSpinItem"),
        "GameItemContent": ref("Scroll/Viewport/Content"),
        "ScrollRect": ref("Scroll", "ScrollRect"), "WithdrawObj": ref("WithdrawObj"),
        "CanWithdrawTxt": ref("WithdrawObj/CanWithdraw", "Text"),
        "TotalWithdrawTxt": ref("WithdrawObj/TotalWithdraw", "Text"), "takeText": ref("TakeText", "Text"),
    }
    header = node("Header", rt((0, 1), (1, 1), (0, -110), (0, 220)), [image(sprite="reward/art/wall_header")], [
        node("Title", fill(), [text("Offer Wall", 60, "#FFFFFF", bold=True), lang("integral_wall_title")]),
        node("Close", rt((0, 0.5), (0, 0.5), (90, -10), (100, 100)), [
            image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
             [node("X", fill(), [text("x", 52, "#FFFFFF", bold=True)])]),
        node("Help", rt((1, 0.5), (1, 0.5), (-90, -10), (100, 100)), [
            image(sprite="reward/art/wall_help", raycast=True), {"type": "Button"}],
             [node("Q", fill(), [text("?", 56, "#FFFFFF", bold=True)])]),
    ])
    withdraw = node("WithdrawObj", rt((0, 1), (1, 1), (0, -340), (-60, 220)), [
        image(sprite="reward/art/mall_panel", sliced=True)], [
        node("CanWithdraw", rt((0, 1), (1, 1), (-150, -60), (-360, 70)), [text("", 44, "#E65100", "MiddleLeft", True)]),
        node("TotalWithdraw", rt((0, 0), (1, 0), (-150, 60), (-360, 60)), [text("", 34, "#6D4C41", "MiddleLeft")]),
        button("Withdraw", rt((1, 0.5), (1, 0.5), (-160, 0), (260, 100)), "reward/art/wall_btn_claim", "Withdraw",
               "integral_wall_withdraw", 40, outline="#B04A00"),
    ], active=False)
    content = node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "VerticalLayoutGroup", "fields": {"padding": [30, 30, 10, 40], "spacing": 24,
                                                    "childAlignment": "UpperCenter", "childControlWidth": True,
                                                    "childControlHeight": True, "childForceExpandWidth": True,
                                                    "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
    ], [
        node("Top", rt((0, 1), (1, 1), (0, 0), (0, 90), (0.5, 1)), [
            {"type": "LayoutElement", "fields": {"preferredHeight": 90}}], [
            node("Tip", fill(), [text("Finish the tasks of a game to collect its rewards", 34, "#8D6E63"),
                                 lang("integral_wall_tip")])]),
    ])
    scroll = node("Scroll", rt((0, 0), (1, 1), (0, -120), (0, -240)), [
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True,
                                           "content": ref("Scroll/Viewport/Content"),
                                           "viewport": ref("Scroll/Viewport")}},
    ], [node("Viewport", fill(), [image("#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])])
    return {
        "name": "QnIntegralWallView", "rect": True, "layer": "UI",
        "transform": fill(), "components": canvas("QnIntegralWallView", fields),
        "children": [
            node("Bg", fill(), [image(sprite="reward/art/wall_bg", raycast=True)]),
            scroll, header, withdraw,
            node("Templates", fill(), [], [game_item(), other_item()], active=False),
            node("TakeText", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (400, 80)), [text("", 46, "#FFB300", bold=True),
                                                                              {"type": "Outline", "fields": {"effectColor": "#6D4C41"}}]),
        ],
    }


def popup_panel(children, size):
    return node("Panel", rt((0.5, 0.5), (0.5, 0.5), (0, 40), size), [
        image(sprite="reward/art/mall_panel", sliced=True), {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}],
        children)


def home_view():
    fields = {"sceneType": "IntegralWallHome", "close": ref("Panel/Close", "Button"),
              "open": ref("Panel/Open", "Button"), "img": ref("Panel/Picture", "Image"),
              "title_text": ref("Panel/Title", "Image"),
              "title_en": "reward/art/wall_title_en", "title_id": "reward/art/wall_title_id",
              "title_br": "reward/art/wall_title_br", "title_ru": "reward/art/wall_title_ru"}
    panel = popup_panel([
        node("Picture", rt((0.5, 1), (0.5, 1), (0, -470), (660, 660)), [image("#FFFFFF")]),
        node("Title", rt((0.5, 1), (0.5, 1), (0, -60), (560, 110)), [image(sprite="reward/art/wall_title_en")], [
            node("Text", fill(), [text("New game, new rewards!", 44, "#FFFFFF", bold=True), lang("integral_wall_home_title")])]),
        button("Open", rt((0.5, 0), (0.5, 0), (0, 110), (520, 130)), "reward/art/popup_open_en", "Play now",
               "integral_wall_home_open", 50),
        node("Close", rt((1, 1), (1, 1), (-10, -10), (88, 88)), [
            image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
             [node("X", fill(), [text("x", 48, "#FFFFFF", bold=True)])]),
    ], (760, 1100))
    return {"name": "QnIntegralWallHomeView", "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas("QnIntegralWallHomeView", fields),
            "children": [node("Cover", fill(), [image("#000000D9", raycast=True)]), panel]}


def rule_view():
    fields = {"sceneType": "IntegralWallRule", "des0": ref("Panel/Des0", "Text"), "des1": ref("Panel/Des1", "Text"),
              "close": ref("Panel/Close", "Button")}
    panel = popup_panel([
        node("Title", rt((0, 1), (1, 1), (0, -80), (0, 100)), [text("Rules", 56, "#5D4037", bold=True),
                                                                lang("integral_wall_rule_title")]),
        node("Des0", rt((0, 1), (1, 1), (0, -290), (-100, 280)), [text("", 36, "#5D4037", "UpperLeft")]),
        node("Des1", rt((0, 1), (1, 1), (0, -590), (-100, 280)), [text("", 36, "#5D4037", "UpperLeft")]),
        node("Close", rt((1, 1), (1, 1), (-10, -10), (88, 88)), [
            image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
             [node("X", fill(), [text("x", 48, "#FFFFFF", bold=True)])]),
    ], (860, 820))
    return {"name": "QnIntegralWallRuleView", "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas("QnIntegralWallRuleView", fields),
            "children": [node("Cover", fill(), [image("#000000B0", raycast=True)]), panel]}


def rounded(w, h, r, top, bottom, border=None, gloss=None):
    d = {"shape": "roundedRect", "width": w, "height": h, "cornerRadius": r,
         "gradient": {"type": "linear", "from": top, "to": bottom, "angle": -90}}
    if border:
        d["border"] = {"width": 5, "color": border}
    if gloss:
        d["gloss"] = gloss
    return d


ART = {
    "wall_bg": {"shape": "rect", "width": 64, "height": 64,
                "gradient": {"type": "linear", "from": "#FFE0B2", "to": "#FFF8EC", "angle": -90}},
    "wall_header": {"shape": "rect", "width": 64, "height": 64,
                    "gradient": {"type": "linear", "from": "#FF9800", "to": "#F4511E", "angle": -90}},
    "wall_task_bg": rounded(120, 120, 24, "#FFFDF7", "#FFF3E0", "#FFE0B2"),
    "wall_other_bg": rounded(120, 120, 28, "#FFFFFF", "#FFF3E0", "#F5B041"),
    "wall_btn_install": rounded(220, 84, 42, "#42A5F5", "#1E88E5", "#FFFFFF", 0.3),
    "wall_btn_go": rounded(220, 84, 42, "#66BB6A", "#2E7D32", "#FFFFFF", 0.3),
    "wall_btn_claim": rounded(220, 84, 42, "#FFB74D", "#F57C00", "#FFFFFF", 0.3),
    "wall_btn_received": rounded(220, 84, 42, "#E0E0E0", "#BDBDBD", "#FFFFFF"),
    "wall_help": {"shape": "circle", "width": 100, "height": 100, "fill": "#FFB74D",
                  "border": {"width": 6, "color": "#FFFFFF"}},
    "wall_coin": {"shape": "circle", "width": 60, "height": 60, "fill": "#FFD54F",
                  "border": {"width": 5, "color": "#F9A825"}},
    "wall_money": {"shape": "circle", "width": 60, "height": 60, "fill": "#81C784",
                   "border": {"width": 5, "color": "#2E7D32"}},
    "wall_title_en": rounded(560, 110, 55, "#EF5350", "#C62828", "#FFFFFF", 0.25),
    "wall_title_id": rounded(560, 110, 55, "#E53935", "#B71C1C", "#FFFFFF", 0.25),
    "wall_title_br": rounded(560, 110, 55, "#43A047", "#1B5E20", "#FFEB3B", 0.25),
    "wall_title_ru": rounded(560, 110, 55, "#1E88E5", "#0D47A1", "#FFFFFF", 0.25),
}


def write(rel, tree):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("reward/extends/QnIntegralWallView.json", wall_view())
    write("reward/extends/QnIntegralWallHomeView.json", home_view())
    write("reward/extends/QnIntegralWallRuleView.json", rule_view())
    for name, desc in ART.items():
        write("reward/art/" + name + ".json", desc)


if __name__ == "__main__":
    main()
