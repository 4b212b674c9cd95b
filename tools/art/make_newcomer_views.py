#!/usr/bin/env python3
"""Writes the newcomer plan's templates: the introduction pop-up and the task screen with its
day-button and task-row templates. Run from the repository root."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = dict(anchor_min=(0, 0), anchor_max=(1, 1))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "rect": True, "transform": transform, "components": list(components),
         "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(sprite=None, color="#FFFFFF", raycast=False, kind="Sliced", **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        fields["type"] = kind
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color="#5D4A33", align="MiddleCenter", key=None):
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                         "raycastTarget": False}}]
    if key:
        comps.append({"type": "LanguageText", "fields": {"LanguageKey": key}})
    return comps


def label(name, value, size, transform, color="#5D4A33", align="MiddleCenter", key=None):
    return node(name, transform, text(value, size, color, align, key))


def button(name, transform, sprite, caption=None, key=None, size=40, color="#FFFFFF"):
    kids = []
    if caption is not None:
        kids.append(label("Text", caption, size, rect(**STRETCH), color, key=key))
    return node(name, transform, [image(sprite, raycast=True), {"type": "Button"}], kids)


def root(name, view_fields, children):
    return {"name": name, "rect": True, "layer": "UI", "transform": rect(**STRETCH),
            "components": [
                {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 10}},
                {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                    "referenceResolution": [1080, 1920],
                                                    "matchWidthOrHeight": 0.5}},
                {"type": "GraphicRaycaster"},
                {"type": name, "fields": view_fields}],
            "children": [node("Cover", rect(**STRETCH), [image(color="#000000A6", raycast=True)])] + children}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def popup():
    panel = node("Panel", rect(size=(900, 1100)), [image("reward/art/mall_panel", raycast=True),
                                                   {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}], [
        node("Header", rect((0.5, 1), (0.5, 1), (0, -20), (700, 130)), [image("reward/art/mall_title")],
             [label("Text", "Newcomer welfare", 56, rect(**STRETCH), "#FFFFFF", key="newcomer_title")]),
        node("Bg", rect(pos=(0, 120), size=(760, 420)), [image("reward/art/reward_panel")], [
            label("Lead", "Your starting cash", 40, rect(pos=(0, 130), size=(700, 70)), "#FFFFFF", key="newcomer_intro_lead"),
            label("Money", "", 110, rect(pos=(0, 10), size=(700, 150)), "#FFD54F"),
            label("Note", "Finish the daily tasks for 7 days and cash out", 34,
                  rect(pos=(0, -130), size=(700, 110)), "#EDE7F6", key="newcomer_intro_note"),
        ]),
        node("Icon", rect(pos=(330, 330), size=(90, 90)), [image("reward/art/box_gift_closed", raycast=True),
                                                           {"type": "Button"}], active=False),
        button("WithDrawBtn", rect(pos=(0, -320), size=(560, 140)), "reward/art/wall_btn_claim", "Start now",
               key="newcomer_intro_button", size=48),
        node("Hand", rect(pos=(190, -390), size=(120, 120)), [image("reward/art/guide_hand", kind="Simple")]),
    ])
    fields = {"sceneType": "NewcomerWelfare",
              "bg": ref("Panel/Bg"),
              "moneyTxt": ref("Panel/Bg/Money", "Text"),
              "hand": ref("Panel/Hand"),
              "mask": ref("Cover", "Image"),
              "withDrawBtn": ref("Panel/WithDrawBtn", "Button"),
              "icon": ref("Panel/Icon", "Button"),
              "_moneyTxt": ref("Panel/Bg/Lead", "Text"),
              "moneyStr": "{0}{1}"}
    return root("QnNewcomerWelfareView", fields, [panel])


def day_button():
    return node("DayBtn", rect(pos=(0, 0), size=(150, 150)),
                [image("reward/art/mall_slot", color="#BDBDBD", raycast=True), {"type": "Button"}], [
                    label("Label", "Day 1", 34, rect(**STRETCH), "#757575"),
                    node("Open", rect(**STRETCH), [image("reward/art/mall_slot")],
                         [label("Label", "Day 1", 34, rect(**STRETCH), "#5D4A33")]),
                    node("Select", rect(**STRETCH), [image("reward/art/mall_slot_new")],
                         [label("Label", "Day 1", 36, rect(**STRETCH), "#FFFFFF")], active=False),
                    node("RedPoint", rect((1, 1), (1, 1), (-18, -18), (34, 34)),
                         [image("reward/art/mini_flash", color="#E53935", kind="Simple")], active=False),
                ], active=False)


def task_row():
    return node("TaskItem", rect((0.5, 1), (0.5, 1), (0, 0), (860, 190), (0.5, 1)),
                [image("reward/art/mall_row")], [
                    label("Title", "", 38, rect(pos=(-130, 45), size=(560, 60)), align="MiddleLeft"),
                    node("Bar", rect(pos=(-200, -20), size=(420, 30)), [image("reward/art/shop_bar_bg")], [
                        node("Fill", rect(**STRETCH), [image("reward/art/shop_bar_fill", kind="Filled",
                                                             fillMethod="Horizontal", fillOrigin=0)])]),
                    label("Count", "0/1", 30, rect(pos=(60, -20), size=(120, 40))),
                    label("Reward", "", 40, rect(pos=(-270, -65), size=(280, 50)), "#E65100", align="MiddleLeft"),
                    button("GoBtn", rect(pos=(300, 0), size=(200, 90)), "reward/art/wall_btn_go", "Go",
                           key="newcomer_go"),
                    button("GetBtn", rect(pos=(300, 0), size=(200, 90)), "reward/art/wall_btn_claim", "Claim",
                           key="newcomer_claim"),
                    node("Received", rect(pos=(300, 0), size=(200, 90)), [image("reward/art/shop_done")],
                         [label("Text", "Received", 34, rect(**STRETCH), "#FFFFFF", key="newcomer_received")]),
                ], active=False)


def task_screen():
    strip = node("DayStrip", rect((0, 1), (1, 1), (0, -560), (-40, 170)),
                 [{"type": "RectMask2D"},
                  {"type": "ScrollRect", "fields": {"content": ref("Panel/DayStrip/Content"), "horizontal": True,
                                                    "vertical": False}}], [
                     node("Content", rect((0, 0), (0, 1), (0, 0), (1100, 0), (0, 0.5)),
                          [{"type": "HorizontalLayoutGroup", "fields": {
                              "spacing": 8, "padding": [8, 8, 10, 10], "childControlWidth": False,
                              "childControlHeight": False, "childForceExpandWidth": False,
                              "childForceExpandHeight": False}}])])
    rows = node("TaskList", rect(**STRETCH, pos=(0, -300), size=(-40, -760)),
                [image(color="#FFF3DC"), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "fields": {"content": ref("Panel/TaskList/Content"), "horizontal": False,
                                                   "vertical": True}}], [
                    node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                         [{"type": "VerticalLayoutGroup", "fields": {
                             "spacing": 12, "padding": [0, 0, 12, 12], "childControlWidth": False,
                             "childControlHeight": False, "childForceExpandWidth": False,
                             "childForceExpandHeight": False}},
                          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])])
    panel = node("Panel", rect(size=(960, 1640)), [image("reward/art/mall_panel", raycast=True),
                                                   {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}], [
        node("Header", rect((0.5, 1), (0.5, 1), (0, -20), (700, 130)), [image("reward/art/mall_title")],
             [label("Text", "Newcomer welfare", 56, rect(**STRETCH), "#FFFFFF", key="newcomer_title")]),
        button("Close", rect(pos=(420, 760), size=(90, 90)), "reward/art/mall_close", "X", size=44),
        node("Top", rect((0.5, 1), (0.5, 1), (0, -290), (880, 300)), [image("reward/art/reward_panel")], [
            label("Money", "", 80, rect(pos=(-180, 60), size=(480, 110)), "#FFD54F"),
            label("Title", "", 40, rect(pos=(-180, -20), size=(480, 60)), "#FFFFFF"),
            node("Bar", rect(pos=(-130, -90), size=(560, 36)), [image("reward/art/shop_bar_bg")], [
                node("Fill", rect(**STRETCH), [image("reward/art/shop_bar_fill", kind="Filled",
                                                     fillMethod="Horizontal", fillOrigin=0)])]),
            button("WithDrawBtn", rect(pos=(300, 10), size=(220, 110)), "reward/art/wall_btn_claim", "Cash out",
                   key="newcomer_cash_out", size=40),
        ]),
        label("Time", "", 34, rect((0.5, 1), (0.5, 1), (0, -470), (880, 50)), "#8D6E63"),
        label("Tips", "Finish a day's tasks to collect its cash", 30,
              rect((0.5, 0), (0.5, 0), (0, 40), (880, 50)), key="newcomer_tips"),
        strip,
        rows,
        node("Templates", rect(size=(0, 0)), [], [day_button(), task_row()], active=True),
        node("Toast", rect(pos=(0, -200), size=(700, 120)), [image("reward/art/guide_text_bg", color="#202020CC")],
             [label("Text", "", 38, rect(**STRETCH), "#FFFFFF")], active=False),
    ])
    fields = {"sceneType": "NewcomerWelfareTask",
              "bar": ref("Panel/Top/Bar/Fill", "Image"),
              "moneyTxt": ref("Panel/Top/Money", "Text"),
              "TitileMoneyTxt": ref("Panel/Top/Title", "Text"),
              "timeTxt": ref("Panel/Time", "Text"),
              "tipsTxt": ref("Panel/Tips", "Text"),
              "closeBtn": ref("Panel/Close", "Button"),
              "withDrawBtn": ref("Panel/Top/WithDrawBtn", "Button"),
              "moneyStr": "{0}{1}",
              "itemBtn": ref("Panel/Templates/DayBtn"),
              "itemBtnsContent": ref("Panel/DayStrip/Content"),
              "item": ref("Panel/Templates/TaskItem"),
              "itemContent": ref("Panel/TaskList/Content"),
              "toast": ref("Panel/Toast"),
              "toastTxt": ref("Panel/Toast/Text", "Text"),
              "itemBtnSR": ref("Panel/DayStrip", "ScrollRect"),
              "itemSR": ref("Panel/TaskList", "ScrollRect")}
    return root("QnNewcomerWelfareTaskView", fields, [panel])


def write(path, tree):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("reward/extends/QnNewcomerWelfareView.json", popup())
    write("reward/extends/QnNewcomerWelfareTaskView.json", task_screen())
