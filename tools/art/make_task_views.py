#!/usr/bin/env python3
"""Writes the daily tasks' and the invite task's templates (assets/reward/extends/QnDailyTask*.json,
QnInviteTaskView.json), their pictures (assets/reward/art/task_*.json and the icon atlas
task_icons.png with its sheet task_icons.json) and, through make_dev_scene.py, the developer scene
(assets/scenes/DevTools.scene.json) with this diagnostic panel. Run it after changing the layout here."""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from template_nodes import rt, node, image, lang, fill, ref, canvas  # noqa: E402
from make_offer_wall_views import ROOT, text, rounded, write  # noqa: E402
import make_dev_scene  # noqa: E402

# The icon atlas: one cell per sprite, in this order; the names are those of daily_task_kinds.h.
ICONS = [("icon_calendar", (66, 165, 245)), ("icon_invite", (236, 64, 122)), ("icon_level", (102, 187, 106)),
         ("icon_bubble", (41, 182, 246)), ("watch_video", (239, 83, 80)), ("icon_wheel", (255, 167, 38)),
         ("icon_scratch", (171, 71, 188)), ("icon_slot", (255, 202, 40)), ("icon_clock", (38, 166, 154)),
         ("icon_share", (92, 107, 192))]
CELL = 96


def png(path, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\x00" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon_pixel(x, y):
    cell, cx = divmod(x, CELL)
    r, g, b = ICONS[cell][1]
    d = math.hypot(cx + 0.5 - CELL / 2, y + 0.5 - CELL / 2)
    outer = CELL / 2 - 3
    if d > outer + 1:
        return (0, 0, 0, 0)
    a = int(255 * max(0.0, min(1.0, outer + 1 - d)))
    if d > outer - 6:
        return (255, 255, 255, a)
    # A lighter inner mark: one dot per kind's place, so the icons differ beyond their colour.
    k = cell % 5 + 1
    for i in range(k):
        ang = 2 * math.pi * i / k
        if math.hypot(cx + 0.5 - CELL / 2 - 16 * math.cos(ang) * (k > 1), y + 0.5 - CELL / 2 - 16 * math.sin(ang) * (k > 1)) < 9:
            return (255, 255, 255, 255)
    return (r, g, b, 255)


def close_button(pos, size=88):
    return node("Close", rt((1, 1), (1, 1), pos, (size, size)), [
        image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
        [node("X", fill(), [text("x", 48, "#FFFFFF", bold=True)])])


def caption_button(name, transform, sprite, caption, key, size=40, active=True):
    kids = [node("Label", fill(), [text(caption, size, "#FFFFFF", bold=True)] + ([lang(key)] if key else []))]
    return node(name, transform, [image(sprite=sprite, raycast=True, sliced=True), {"type": "Button"}], kids,
                active=active)


def panel(children, size, pos=(0, 0)):
    return node("Panel", rt((0.5, 0.5), (0.5, 0.5), pos, size), [
        image(sprite="reward/art/mall_panel", sliced=True), {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}],
        children)


def marker():
    fields = {"Line": ref("Panel/Bar/Markers/LineItem/Line", "Image"),
              "moneyText": ref("Panel/Bar/Markers/LineItem/Money", "Text"),
              "btn": ref("Panel/Bar/Markers/LineItem/Cash", "Button"),
              "icon": ref("Panel/Bar/Markers/LineItem/Lock")}
    return node("LineItem", rt((0, 0.5), (0, 0.5), (0, 0), (80, 80)), [{"type": "LineItem", "fields": fields}], [
        node("Line", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (137, 6), (0, 0.5)), [image("#FFE0B2")]),
        node("Dot", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (44, 44)), [image(sprite="reward/art/task_marker")]),
        node("Money", rt((0.5, 0.5), (0.5, 0.5), (0, 58), (170, 50)), [text("", 34, "#E65100", bold=True)]),
        caption_button("Cash", rt((0.5, 0.5), (0.5, 0.5), (0, -70), (150, 64)), "reward/art/wall_btn_claim",
                       "Cash out", "daily_task_cash", 28),
        node("Lock", rt((0.5, 0.5), (0.5, 0.5), (0, -70), (56, 56)), [image(sprite="reward/art/mini_lock")]),
    ], active=False)


def task_row():
    base = "Panel/Tasks/Viewport/Content/TaskItem/"
    fields = {"claimBtn": ref(base + "Button", "Button"), "claimBtnBg": ref(base + "Button", "Image"),
              "icon": ref(base + "Icon", "Image"), "taskTitle": ref(base + "Title", "Text"),
              "taskProgress": ref(base + "Button/Progress", "Text"),
              "taskBtnText": ref(base + "Button/Caption", "Image"), "moneyText": ref(base + "Money", "Text"),
              "doneSprite": "reward/art/task_btn_done", "activeSprite": "reward/art/task_btn_active",
              "claimedSprite": "reward/art/task_caption_claimed", "claimSprite": "reward/art/task_caption_claim"}
    return node("TaskItem", rt((0, 1), (1, 1), (0, 0), (0, 128), (0.5, 1)), [
        image("#FFF8EC", "reward/art/wall_task_bg", sliced=True),
        {"type": "LayoutElement", "fields": {"preferredHeight": 128}},
        {"type": "TaskItem", "fields": fields},
    ], [
        node("Icon", rt((0, 0.5), (0, 0.5), (70, 0), (88, 88)), [image(sprite="reward/art/task_btn_done")]),
        node("Title", rt((0, 0.5), (1, 0.5), (-20, 20), (-420, 52)), [text("", 30, "#4E342E", "MiddleLeft", True)]),
        node("Money", rt((0, 0.5), (1, 0.5), (-20, -26), (-420, 44)), [text("", 30, "#E65100", "MiddleLeft", True)]),
        node("Button", rt((1, 0.5), (1, 0.5), (-130, 0), (210, 84)), [
            image(sprite="reward/art/task_btn_active", raycast=True), {"type": "Button"}], [
            node("Progress", fill(), [text("", 36, "#FFFFFF", bold=True),
                                      {"type": "Outline", "fields": {"effectColor": "#2E7D32", "effectDistance": [2, -2]}}]),
            node("Caption", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (60, 60)), [image(sprite="reward/art/task_caption_claim")]),
        ]),
    ], active=False)


def daily_task_view():
    fields = {"sceneType": "DailyTask", "closeBtn": ref("Panel/Close", "Button"),
              "btn_credit": ref("Panel/Credit", "Button"), "remainDaysText": ref("Panel/Days/Value", "Text"),
              "progress": ref("Panel/Bar/Fill", "Image"), "lineItemContent": ref("Panel/Bar/Markers"),
              "lineItem": ref("Panel/Bar/Markers/LineItem"), "taskItemContent": ref("Panel/Tasks/Viewport/Content"),
              "taskItem": ref("Panel/Tasks/Viewport/Content/TaskItem")}
    content = node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 10, 10, 20], "spacing": 14,
                                                    "childAlignment": "UpperCenter", "childControlWidth": True,
                                                    "childControlHeight": True, "childForceExpandWidth": True,
                                                    "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
    ], [task_row()])
    tasks = node("Tasks", rt((0, 0), (1, 1), (0, -250), (-60, -560)), [
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True,
                                           "content": ref("Panel/Tasks/Viewport/Content"),
                                           "viewport": ref("Panel/Tasks/Viewport")}},
    ], [node("Viewport", fill(), [image("#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])])
    bar = node("Bar", rt((0.5, 1), (0.5, 1), (-20, -330), (620, 30)), [image(sprite="reward/art/task_bar_bg", sliced=True)], [
        node("Fill", fill(), [{"type": "Image", "fields": {"sprite": "reward/art/task_bar_fill", "type": "Filled",
                                                            "fillMethod": "Horizontal", "fillOrigin": 0,
                                                            "fillAmount": 0, "raycastTarget": False}}]),
        node("Markers", rt((0, 0.5), (0, 0.5), (0, 0), (550, 80), (0, 0.5)), [], [marker()]),
    ])
    body = panel([
        node("Title", rt((0, 1), (1, 1), (0, -70), (0, 100)), [text("Daily Tasks", 60, "#5D4037", bold=True),
                                                                lang("daily_task_heading")]),
        close_button((-10, -10)),
        caption_button("Credit", rt((0, 1), (0, 1), (110, -70), (170, 80)), "reward/art/wall_btn_install", "Card",
                       "daily_task_card", 34, active=False),
        node("Days", rt((0, 1), (1, 1), (0, -160), (-100, 60)), [], [
            node("Label", rt((0, 0), (0.7, 1)), [text("Days left", 36, "#8D6E63", "MiddleRight"), lang("daily_task_days")]),
            node("Value", rt((0.7, 0), (1, 1), (20, 0), (-20, 0)), [text("0", 44, "#E65100", "MiddleLeft", True)]),
        ]),
        node("Hint", rt((0, 1), (1, 1), (0, -230), (-100, 50)), [
            text("Complete tasks to fill the bar and cash out each step", 30, "#8D6E63"), lang("daily_task_hint")]),
        bar, tasks,
    ], (980, 1640))
    return {"name": "QnDailyTaskView", "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas("QnDailyTaskView", fields),
            "children": [node("Cover", fill(), [image("#000000B0", raycast=True)]), body]}


def guide_view():
    fields = {"sceneType": "DailyTaskGuide", "btn": ref("Panel/Go", "Button")}
    body = panel([
        node("Icon", rt((0.5, 1), (0.5, 1), (0, -150), (160, 160)), [image(sprite="reward/art/task_marker")]),
        node("Text", rt((0, 1), (1, 1), (0, -340), (-80, 160)), [
            text("Finish today's tasks and cash out real money!", 44, "#5D4037", bold=True), lang("daily_task_guide_text")]),
        caption_button("Go", rt((0.5, 0), (0.5, 0), (0, 110), (420, 120)), "reward/art/wall_btn_go", "Let's go",
                       "daily_task_guide_go", 48),
        node("Hand", rt((0.5, 0), (0.5, 0), (120, 60), (120, 120)), [image(sprite="reward/art/guide_hand")]),
    ], (800, 620))
    return {"name": "QnGuideCanvas", "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas("QnDailyTaskGuideView", fields),
            "children": [node("Cover", fill(), [image("#000000B0", raycast=True)]), body]}


def invite_row():
    base = "Panel/InviteItem/"
    fields = {"avatar_btn": ref(base + "Avatar", "Button"), "task_content": ref(base + "Games"),
              "taskItem": ref(base + "Games/TaskItem")}
    line = node("TaskItem", rt((0, 1), (1, 1), (0, 0), (0, 56), (0.5, 1)), [
        {"type": "LayoutElement", "fields": {"preferredHeight": 56}}], [
        node("Title", rt((0, 0), (0.7, 1)), [text("", 30, "#4E342E", "MiddleLeft")]),
        node("Progress", rt((0.7, 0), (1, 1)), [text("", 30, "#E65100", "MiddleRight", True)]),
    ], active=False)
    return node("InviteItem", rt((0.5, 0.5), (0.5, 0.5), (0, -3000), (860, 200)), [
        image("#FFF8EC", "reward/art/wall_task_bg", sliced=True),
        {"type": "HorizontalLayoutGroup", "fields": {"padding": [20, 20, 16, 16], "spacing": 0,
                                                      "childAlignment": "MiddleLeft", "childControlWidth": False,
                                                      "childControlHeight": False, "childForceExpandWidth": False,
                                                      "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
        {"type": "InviteItem", "fields": fields},
    ], [
        node("Avatar", rt((0, 0.5), (0, 0.5), (0, 0), (120, 120)), [
            image(sprite="reward/art/task_avatar", raycast=True), {"type": "Button"}]),
        node("Games", rt((0, 0.5), (0, 0.5), (0, 0), (680, 168)), [
            {"type": "VerticalLayoutGroup", "fields": {"padding": [24, 0, 0, 0], "spacing": 0,
                                                        "childControlWidth": True, "childControlHeight": True,
                                                        "childForceExpandWidth": True, "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
        ], [line]),
    ], active=False)


def invite_view():
    fields = {"sceneType": "InviteTask", "closeBtn": ref("Panel/Close", "Button"),
              "inviteBtn": ref("Panel/InviteBox/Invite", "Button"), "creditCardBtn": ref("Panel/Credit", "Button"),
              "withdraw": ref("Panel/Withdraw", "Button"), "slider": ref("Panel/Bar/Fill", "Image"),
              "withdrawImg": ref("Panel/Withdraw", "Image"), "inviteTargetText": ref("Panel/Target", "Text"),
              "inviteReward": ref("Panel/Reward", "Text"),
              "sprite_withdraw": "reward/art/wall_btn_claim", "sprite_withdraw_grey": "reward/art/wall_btn_received",
              "InviteItem": ref("Panel/InviteItem"), "InviteItemContent": ref("Panel/Friends"),
              "guideView": ref("Guide"), "guideHand": ref("Guide/Hand"),
              "userIdContent": ref("UserId"), "userIdBg": ref("UserIdBg"),
              "userId_btn_ok": ref("UserId/Ok", "Button"), "userIdText": ref("UserId/Value", "Text")}
    body = panel([
        node("Title", rt((0, 1), (1, 1), (0, -70), (0, 100)), [text("Invite Friends", 60, "#5D4037", bold=True),
                                                                lang("invite_task_heading")]),
        close_button((-10, -10)),
        caption_button("Credit", rt((0, 1), (0, 1), (110, -70), (170, 80)), "reward/art/wall_btn_install", "Card",
                       "daily_task_card", 34, active=False),
        node("Target", rt((0, 1), (1, 1), (0, -170), (-100, 90)), [text("", 36, "#5D4037")]),
        node("Reward", rt((0, 1), (1, 1), (0, -260), (-100, 80)), [text("", 64, "#E65100", bold=True)]),
        node("Bar", rt((0.5, 1), (0.5, 1), (-130, -350), (560, 34)), [image(sprite="reward/art/task_bar_bg", sliced=True)], [
            node("Fill", fill(), [{"type": "Image", "fields": {"sprite": "reward/art/task_bar_fill", "type": "Filled",
                                                                "fillMethod": "Horizontal", "fillOrigin": 0,
                                                                "fillAmount": 0, "raycastTarget": False}}])]),
        caption_button("Withdraw", rt((0.5, 1), (0.5, 1), (300, -350), (240, 90)), "reward/art/wall_btn_received",
                       "Cash out", "invite_task_withdraw", 36),
        node("InviteBox", rt((0.5, 1), (0.5, 1), (0, -470), (520, 120)), [], [
            caption_button("Invite", fill(), "reward/art/wall_btn_go", "Invite now", "invite_task_invite", 46)]),
        node("FriendsTitle", rt((0, 1), (1, 1), (0, -570), (-100, 60)), [
            text("Invited friends", 38, "#8D6E63", bold=True), lang("invite_task_friends")]),
        # The scroll view stands from the start so that the end-of-drag control finds it when it
        # starts; the grid fills in its viewport and content.
        node("Friends", rt((0.5, 0), (0.5, 0), (0, 530), (880, 1000), (0.5, 0.5)), [
            {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}},
            {"type": "QnScrollGridVertical", "fields": {"tempCell": ref("Panel/InviteItem"), "spacing": 14, "bottom": 14}},
            {"type": "QnScrollRectControl"}]),
        invite_row(),
    ], (980, 1680))
    guide = node("Guide", fill(), [image("#000000A0", raycast=True)], [
        node("Hand", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)), [image(sprite="reward/art/guide_hand")])],
        active=False)
    user_bg = node("UserIdBg", fill(), [image("#00000099", raycast=True)], active=False)
    user = node("UserId", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (700, 420)), [image(sprite="reward/art/mall_panel", sliced=True)], [
        node("Title", rt((0, 1), (1, 1), (0, -60), (0, 80)), [text("Friend's ID", 44, "#5D4037", bold=True),
                                                               lang("invite_task_userid")]),
        node("Value", rt((0, 0.5), (1, 0.5), (0, 10), (-60, 90)), [text("", 56, "#E65100", bold=True)]),
        caption_button("Ok", rt((0.5, 0), (0.5, 0), (0, 80), (300, 100)), "reward/art/wall_btn_go", "OK",
                       "invite_task_ok", 44),
    ])
    return {"name": "QnInviteTaskView", "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas("QnInviteTaskView", fields),
            "children": [node("Cover", fill(), [image("#000000B0", raycast=True)]), body, guide, user_bg, user]}


def judge_panel():
    base = "Canvas/JudgePanel/"
    text_rows = ["Product", "Country", "Blank", "Version", "Created"]
    select_rows = ["Review", "Checkin", "LuckyScratch", "LuckyWheel", "Slot", "Openbox__popup", "Openbox__bubble",
                   "Openbox__offline", "Balance"]
    kids = [node("Title", rt((0, 1), (1, 1), (0, -50), (0, 80)), [text("Diagnostics (F2)", 44, "#FFFFFF", bold=True)])]
    for i, name in enumerate(text_rows):
        kids.append(node(name, rt((0, 1), (1, 1), (0, -130 - i * 64), (-60, 60)), [], [
            node("Value", rt((0.45, 0), (1, 1)), [text("", 34, "#FFE082", "MiddleLeft")]),
            node("Caption", rt((0, 0), (0.42, 1)), [text(name, 32, "#B0BEC5", "MiddleRight")]),
        ]))
    for i, name in enumerate(select_rows):
        toggle_path = base + name + "/Toggle/Check"
        kids.append(node(name, rt((0, 1), (1, 1), (0, -470 - i * 64), (-60, 60)), [], [
            node("Caption", rt((0, 0), (0.42, 1)), [text(name, 32, "#B0BEC5", "MiddleRight")]),
            node("Toggle", rt((0.45, 0), (1, 1)), [
                {"type": "Image", "fields": {"color": "#FFFFFF20", "raycastTarget": True}},
                {"type": "Toggle", "fields": {"isOn": False, "graphic": ref(toggle_path, "Image")}}], [
                node("Box", rt((0, 0.5), (0, 0.5), (30, 0), (48, 48)), [image("#FFFFFF60")]),
                node("Check", rt((0, 0.5), (0, 0.5), (30, 0), (34, 34)), [image("#66BB6A")]),
                node("Label", rt((0, 0), (1, 1), (40, 0), (-80, 0)), [text("", 32, "#FFFFFF", "MiddleLeft")]),
            ]),
        ]))
    fields = {"texts": [ref(base + n) for n in text_rows], "selects": [ref(base + n) for n in select_rows]}
    return node("JudgePanel", rt((0.5, 0.5), (0.5, 0.5), (0, -120), (900, 1100)), [
        image("#263238E6"), {"type": "JudgePanel", "fields": fields}], kids, active=False)


ART = {
    "task_bar_bg": rounded(120, 34, 17, "#D7CCC8", "#BCAAA4"),
    "task_bar_fill": rounded(120, 34, 17, "#FFCA28", "#FB8C00"),
    "task_marker": {"shape": "circle", "width": 64, "height": 64, "fill": "#FFB300",
                    "border": {"width": 6, "color": "#FFFFFF"}},
    "task_btn_active": rounded(210, 84, 42, "#66BB6A", "#2E7D32", "#FFFFFF", 0.3),
    "task_btn_done": rounded(210, 84, 42, "#E0E0E0", "#9E9E9E", "#FFFFFF"),
    "task_caption_claim": {"shape": "circle", "width": 60, "height": 60, "fill": "#FFD54F",
                           "border": {"width": 6, "color": "#F57C00"}},
    "task_caption_claimed": {"shape": "circle", "width": 60, "height": 60, "fill": "#43A047",
                             "border": {"width": 6, "color": "#FFFFFF"}},
    "task_avatar": {"shape": "circle", "width": 120, "height": 120, "fill": "#90CAF9",
                    "border": {"width": 6, "color": "#FFFFFF"}},
}


def main():
    write("reward/extends/QnDailyTaskView.json", daily_task_view())
    write("reward/extends/QnDailyTaskGuideView.json", guide_view())
    write("reward/extends/QnInviteTaskView.json", invite_view())
    for name, desc in ART.items():
        write("reward/art/" + name + ".json", desc)
    png(os.path.join(ROOT, "reward/art/task_icons.png"), CELL * len(ICONS), CELL, icon_pixel)
    make_dev_scene.main(judge_panel())
    write("reward/art/task_icons.json", {"image": "task_icons.png", "pixelsPerUnit": 100, "sprites": [
        {"name": name, "rect": [i * CELL, 0, CELL, CELL]} for i, (name, _) in enumerate(ICONS)]})


if __name__ == "__main__":
    main()
