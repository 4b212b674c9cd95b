#!/usr/bin/env python3
"""Writes the friend rebate's rank and coin history templates
(assets/reward/extends/QnFriendRebateRankView.json, QnFriendRebateRecordView.json) and their
badge and row pictures (assets/reward/art/rebate_page_*.json). Run it after changing the layout here."""
import json
import os

from template_nodes import rt, node, image, lang, fill, ref, canvas

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

BROWN = "#6D4C41"
LIGHT_BROWN = "#8D6E63"
ORANGE = "#E65100"


def text(value, size, color="#FFFFFF", align="MiddleCenter", bold=False):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def outline(color):
    return {"type": "Outline", "fields": {"effectColor": color, "effectDistance": [2, -2]}}


def header(title, key):
    return node("Header", rt((0.5, 1), (0.5, 1), (0, -10), (720, 140)), [
        image(sprite="reward/art/rebate_page_ribbon", sliced=True)], [
        node("Text", rt((0, 0), (1, 1), (0, 8), (0, 0)),
             [text(title, 56, "#FFFFFF", bold=True)] + ([lang(key)] if key else []) + [outline("#B04A00")]),
    ])


def close_button():
    return node("Close", rt((1, 1), (1, 1), (-20, -20), (96, 96)), [
        image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
        [node("X", fill(), [text("x", 52, "#FFFFFF", bold=True)])])


def column_heads(columns):
    """columns: (name, x, width, caption, key) on the panel's head strip."""
    kids = []
    for name, x, width, caption, key in columns:
        comps = [text(caption, 32, "#FFFFFF", bold=True)]
        if key:
            comps.append(lang(key))
        kids.append(node(name, rt((0.5, 0.5), (0.5, 0.5), (x, 0), (width, 60)), comps))
    return node("Head", rt((0.5, 1), (0.5, 1), (0, -200), (880, 80)), [
        image(sprite="reward/art/rebate_page_head", sliced=True)], kids)


def scroll_list(content_children, control=False):
    content = node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "VerticalLayoutGroup", "fields": {"padding": [0, 0, 10, 24], "spacing": 14,
                                                    "childAlignment": "UpperCenter", "childControlWidth": False,
                                                    "childControlHeight": False, "childForceExpandWidth": False,
                                                    "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
    ], content_children)
    comps = [
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True,
                                           "content": ref("Panel/List/Viewport/Content"),
                                           "viewport": ref("Panel/List/Viewport")}},
    ]
    if control:
        comps.append({"type": "QnScrollRectControl"})
    return node("List", rt((0, 0), (1, 1), (0, -105), (-80, -310)), comps, [
        node("Viewport", fill(), [image("#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])])


def panel(children):
    return node("Panel", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (960, 1560)), [
        image(sprite="reward/art/mall_panel", raycast=True, sliced=True),
        {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}], children)


def page(name, fields, children):
    return {"name": name, "rect": True, "layer": "UI", "transform": fill(), "components": canvas(name, fields),
            "children": [node("Cover", fill(), [image("#000000B3", raycast=True)])] + children}


def badge(place):
    return node("Badge%d" % place, rt((0, 0.5), (0, 0.5), (80, 0), (92, 92)), [
        image(sprite="reward/art/rebate_page_medal_%d" % place)], [
        node("Text", rt((0, 0), (1, 1), (0, 4), (0, 0)), [text(str(place), 44, "#FFFFFF", bold=True),
                                                          outline("#00000066")]),
    ], active=False)


def rank_row():
    return node("RankItem", rt((0.5, 1), (0.5, 1), (0, 0), (880, 124), (0.5, 1)), [
        image(sprite="reward/art/rebate_page_row", sliced=True)], [
        badge(1), badge(2), badge(3),
        node("Place", rt((0, 0.5), (0, 0.5), (80, 0), (120, 70)), [text("", 44, LIGHT_BROWN, bold=True)],
             active=False),
        node("Avatar", rt((0, 0.5), (0, 0.5), (205, 0), (84, 84)), [image(sprite="reward/art/rebate_page_avatar")]),
        node("Name", rt((0, 0.5), (0, 0.5), (430, 0), (330, 70)), [text("", 36, BROWN, "MiddleLeft", True)]),
        node("Count", rt((1, 0.5), (1, 0.5), (-140, 0), (220, 70)), [text("", 40, ORANGE, bold=True)], [
            node("Icon", rt((0, 0.5), (0, 0.5), (-14, 0), (60, 48)), [image(sprite="reward/art/rebate_page_ad")], [
                node("Text", fill(), [text("AD", 24, "#FFFFFF", bold=True)])]),
        ]),
    ], active=False)


def rank_view():
    fields = {"sceneType": "FriendRebateRank", "closeBtn": ref("Panel/Close", "Button"),
              "item": ref("Templates/RankItem"), "itemParent": ref("Panel/List/Viewport/Content"),
              "scroll": ref("Panel/List", "ScrollRect")}
    return page("QnFriendRebateRankView", fields, [
        panel([
            header("Ranking", None),
            close_button(),
            node("Tip", rt((0.5, 1), (0.5, 1), (0, -140), (860, 50)), [
                text("Top players by ads watched by their friends", 30, LIGHT_BROWN),
                lang("friend_rebate_rank_tip")]),
            column_heads([("Rank", -360, 140, "Rank", "friend_rebate_rank_place"),
                          ("User", -60, 340, "User", None),
                          ("Num", 300, 220, "Ads", None)]),
            scroll_list([]),
        ]),
        node("Templates", fill(), [], [rank_row()], active=False),
    ])


def record_row():
    return node("RecordItem", rt((0.5, 1), (0.5, 1), (0, 0), (880, 110), (0.5, 1)), [
        image(sprite="reward/art/rebate_page_row", sliced=True)], [
        node("time", rt((0, 0.5), (0, 0.5), (200, 0), (360, 60)), [text("", 30, LIGHT_BROWN)]),
        node("amount", rt((0.5, 0.5), (0.5, 0.5), (40, 0), (220, 60)), [text("", 40, ORANGE, bold=True)]),
        node("kind", rt((1, 0.5), (1, 0.5), (-140, 0), (240, 60)), [text("", 30, BROWN, bold=True)]),
    ], active=False)


def record_view():
    fields = {"sceneType": "FriendRebateRecord", "close": ref("Panel/Close", "Button"),
              "RecordItem": ref("Panel/List/Viewport/Content/RecordItem"),
              "RecordItemContent": ref("Panel/List/Viewport/Content"),
              "ScrollRectControl": ref("Panel/List", "QnScrollRectControl")}
    return page("QnFriendRebateRecordView", fields, [
        panel([
            header("Coin History", "friend_rebate_history_title"),
            close_button(),
            node("Tip", rt((0.5, 1), (0.5, 1), (0, -140), (860, 50)), [
                text("Coins your friends earned you", 30, LIGHT_BROWN), lang("friend_rebate_history_tip")]),
            column_heads([("Time", -240, 360, "Time", "friend_rebate_history_time"),
                          ("Amount", 40, 220, "Coins", "friend_rebate_history_amount"),
                          ("Kind", 300, 240, "Source", "friend_rebate_history_kind")]),
            scroll_list([record_row()], control=True),
        ]),
    ])


def rounded(w, h, r, top, bottom, border=None, gloss=None, width=5):
    d = {"shape": "roundedRect", "width": w, "height": h, "cornerRadius": r,
         "gradient": {"type": "linear", "from": top, "to": bottom, "angle": -90}}
    if border:
        d["border"] = {"width": width, "color": border}
    if gloss:
        d["gloss"] = gloss
    return d


def medal(inner, outer, rim):
    return {"shape": "circle", "size": 92,
            "gradient": {"type": "radial", "from": inner, "to": outer, "center": [0.4, 0.65], "radius": 1},
            "border": {"width": 6, "color": rim}, "gloss": 0.35}


ART = {
    "rebate_page_ribbon": rounded(240, 140, 60, "#FF8A65", "#F4511E", "#FFFFFF", 0.3, 6),
    "rebate_page_head": rounded(120, 80, 30, "#FFB74D", "#F57C00"),
    "rebate_page_row": rounded(120, 120, 28, "#FFFFFF", "#FFF6E6", "#F3D9B1", None, 3),
    "rebate_page_medal_1": medal("#FFF59D", "#F9A825", "#FF8F00"),
    "rebate_page_medal_2": medal("#F5F5F5", "#9E9E9E", "#757575"),
    "rebate_page_medal_3": medal("#FFCC80", "#BF6A2A", "#8D4A1C"),
    "rebate_page_avatar": {"shape": "circle", "size": 84,
                      "gradient": {"type": "linear", "from": "#81D4FA", "to": "#4FC3F7", "angle": -90},
                      "border": {"width": 4, "color": "#FFFFFF"}},
    "rebate_page_ad": rounded(60, 48, 12, "#BA68C8", "#8E24AA", "#FFFFFF", 0.3, 3),
}


def write(rel, tree):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("reward/extends/QnFriendRebateRankView.json", rank_view())
    write("reward/extends/QnFriendRebateRecordView.json", record_view())
    for name, desc in ART.items():
        write("reward/art/" + name + ".json", desc)


if __name__ == "__main__":
    main()
