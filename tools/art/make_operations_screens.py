#!/usr/bin/env python3
"""Writes the templates of the operations centre and of the question and answer screens, and the
centre's tab pictures.

    python3 tools/art/make_operations_screens.py

The output is deterministic, so running it again changes nothing.
"""

import json
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
BROWN = "#5D4037"
DARK = "#3E2723"
SOFT = "#8D6E63"


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def centered(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def top(pos, size):
    return rect((0.5, 1), (0.5, 1), pos, size)


def stretch(pos=(0, 0), size=(0, 0)):
    return rect((0, 0), (1, 1), pos, size)


def node(name, transform, comps=None, children=None, active=True):
    return {"name": name, "rect": True, "active": active, "layer": "UI", "transform": transform,
            "components": comps or [], "children": children or []}


def image(sprite=None, color="#FFFFFF", raycast=False, sliced=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=34, color=DARK, align="MiddleCenter", bold=False, wrap=False):
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    if wrap:
        fields["horizontalOverflow"] = "Wrap"
    return {"type": "Text", "fields": fields}


def lang(key):
    return {"type": "LanguageText", "fields": {"LanguageKey": key}}


def label(name, transform, value, key=None, **style):
    comps = [text(value, **style)]
    if key:
        comps.append(lang(key))
    return node(name, transform, comps)


def button(name, transform, caption=None, key=None, sprite="reward/art/withdraw_button", font=40,
           color="#FFFFFF", children=None):
    kids = []
    if caption is not None:
        kids.append(label("Label", stretch(), caption, key, size=font, color=color, bold=True))
    return node(name, transform, [image(sprite, raycast=True, sliced=True), {"type": "Button"}],
                kids + (children or []))


def close_button(name="close"):
    return node(name, rect((1, 1), (1, 1), (-24, -24), (88, 88)),
                [image("reward/art/popup_close", raycast=True), {"type": "Button"}],
                [label("X", stretch(), "x", size=48, color="#FFFFFF")])


def root(name, view_component, children):
    return {
        "name": name, "rect": True, "layer": "UI", "transform": stretch(),
        "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1080, 1920],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"},
            view_component,
        ],
        "children": [node("Cover", stretch(), [image(color="#000000B3", raycast=True)])] + children,
    }


def ref(path, component=None):
    out = {"ref": path}
    if component:
        out["component"] = component
    return out


def question_rows(prefix, first_y, step, width):
    """Six question buttons q0..q5 (the last one writes to support)."""
    rows = []
    for i in range(6):
        sprite = "reward/art/op_question_mail" if i == 5 else "reward/art/op_question_row"
        rows.append(node(f"q{i}", top((0, first_y - i * step), (width, step - 24)),
                         [image(sprite, raycast=True, sliced=True), {"type": "Button"}],
                         [label("Label", stretch((-10, 0), (-100, 0)), f"Question {i + 1}",
                                f"qa_q{i}_title", size=36, color=DARK, align="MiddleLeft"),
                          label("Arrow", rect((1, 0.5), (1, 0.5), (-50, 0), (60, 60)), ">", size=44,
                                color=SOFT, bold=True)]))
    return rows


def answer_panel(name, panel_path, size, active=True):
    """The answer with its question, the support address and the mail button."""
    w, h = size
    return node(name, centered((0, 0), size),
                [image("reward/art/mall_panel", raycast=True, sliced=True),
                 {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}] if name == "Panel" else
                [image("reward/art/mall_panel", raycast=True, sliced=True)],
                [
                    label("Head", top((0, -70), (w - 200, 70)), "Answer", "qa_answer_title", size=48,
                          color="#D84315", bold=True),
                    label("questionText", top((0, -170), (w - 120, 100)), "", size=38, color=DARK, bold=True,
                          wrap=True),
                    label("desText", top((0, -420), (w - 120, 380)), "", size=34, color=BROWN,
                          align="UpperLeft", wrap=True),
                    label("MailHint", rect((0.5, 0), (0.5, 0), (0, 330), (w - 120, 50)),
                          "Still need help? Write to:", "qa_mail_hint", size=30, color=SOFT),
                    label("mailText", rect((0.5, 0), (0.5, 0), (0, 270), (w - 120, 60)), "", size=34,
                          color="#1565C0", bold=True),
                    button("sendMall", rect((0.5, 0), (0.5, 0), (0, 130), (520, 120)), "Write to us",
                           "qa_mail_button"),
                    close_button(),
                ], active=active)


def question_view():
    panel = node("Panel", centered((0, 0), (920, 1300)),
                 [image("reward/art/mall_panel", raycast=True, sliced=True),
                  {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}],
                 [label("Title", top((0, -80), (720, 90)), "Questions & Answers", "qa_title", size=52,
                        color="#D84315", bold=True)]
                 + question_rows("Panel", -250, 170, 820)
                 + [close_button()])
    comp = {"type": "QnQuestionView", "fields": {"sceneType": "Question", "close": ref("Panel/close", "Button")}}
    for i in range(6):
        comp["fields"][f"q{i}"] = ref(f"Panel/q{i}", "Button")
    return root("QnQuestionView", comp, [panel])


def answer_view():
    comp = {"type": "QnAnswerView", "fields": {
        "sceneType": "Answer",
        "close": ref("Panel/close", "Button"),
        "sendMall": ref("Panel/sendMall", "Button"),
        "desText": ref("Panel/desText", "Text"),
        "questionText": ref("Panel/questionText", "Text"),
        "mailText": ref("Panel/mailText", "Text"),
    }}
    return root("QnAnswerView", comp, [answer_panel("Panel", "Panel", (900, 1100))])


TABS = [("activityBtn", "Activity", "op_tab_activity"), ("announceBtn", "Notice", "op_tab_announce"),
        ("questionBtn", "Help", "op_tab_question"), ("redeemBtn", "Redeem", "op_tab_redeem")]


def operational_view():
    tab_bar = node("Tabs", top((0, -230), (940, 110)),
                   [{"type": "HorizontalLayoutGroup", "fields": {
                       "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": False,
                       "childControlHeight": False, "childForceExpandWidth": False,
                       "childForceExpandHeight": False}}],
                   [button(name, centered((0, 0), (220, 100)), caption, key, sprite="reward/art/op_tab_normal",
                           font=34, color=BROWN) for name, caption, key in TABS])
    area = (940, 1420)
    content_rect = top((0, -330 - area[1] / 2), area)
    content_rect["pivot"] = [0.5, 0.5]

    activity = node("Activity", content_rect, [{"type": "QnOPActivityView", "fields": {
        "open": ref("Panel/Activity/open", "Button"), "img": ref("Panel/Activity/img", "Image")}}], [
        label("Hint", top((0, -50), (860, 80)), "Follow our channel for events, tips and bonus codes",
              "op_activity_hint", size=34, color=SOFT, wrap=True),
        node("img", top((0, -560), (820, 820)),
             [image("reward/art/wemedia_picture", preserveAspect=True)]),
        button("open", rect((0.5, 0), (0.5, 0), (0, 170), (520, 130)), "Go now", "op_activity_open",
               sprite="reward/art/wemedia_open", font=46),
    ])
    announce = node("Announce", content_rect, [{"type": "QnOPAnnounceView", "fields": {
        "des": ref("Panel/Announce/Scroll/Content/des", "Text")}}], [
        label("Head", top((0, -50), (860, 80)), "Announcement", "op_announce_title", size=44,
              color="#D84315", bold=True),
        node("Scroll", stretch((0, -70), (-80, -220)),
             [image("reward/art/op_sheet", raycast=True, sliced=True), {"type": "RectMask2D"},
              {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True,
                                                "content": ref("Panel/Announce/Scroll/Content")}}],
             [node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                   [{"type": "VerticalLayoutGroup", "fields": {
                       "padding": [40, 40, 40, 40], "spacing": 0, "childControlWidth": True,
                       "childControlHeight": True, "childForceExpandWidth": True,
                       "childForceExpandHeight": False}},
                    {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                   [label("des", top((0, 0), (780, 100)), "", size=36, color=BROWN, align="UpperLeft",
                          wrap=True)])]),
    ])
    qa_comp = {"type": "QnOPQAView", "fields": {
        "AnswerObj": ref("Panel/Question/Answer"),
        "sendMall": ref("Panel/Question/Answer/sendMall", "Button"),
        "close": ref("Panel/Question/Answer/close", "Button"),
        "desText": ref("Panel/Question/Answer/desText", "Text"),
        "questionText": ref("Panel/Question/Answer/questionText", "Text"),
        "mailText": ref("Panel/Question/Answer/mailText", "Text"),
    }}
    for i in range(6):
        qa_comp["fields"][f"q{i}"] = ref(f"Panel/Question/q{i}", "Button")
    question = node("Question", content_rect, [qa_comp],
                    question_rows("Panel/Question", -110, 180, 860)
                    + [answer_panel("Answer", "Panel/Question/Answer", (940, 1420))])
    redeem = node("Redeem", content_rect, [{"type": "QnOPRedeemView", "fields": {
        "codeInput": ref("Panel/Redeem/codeInput", "InputField"), "btn": ref("Panel/Redeem/btn", "Button")}}], [
        label("Head", top((0, -90), (860, 80)), "Redeem a code", "op_redeem_title", size=48, color="#D84315",
              bold=True),
        node("Gift", top((0, -330), (300, 300)), [image("reward/art/box_gift_closed", preserveAspect=True)]),
        label("Hint", top((0, -560), (820, 110)),
              "Codes come from our channel and events. Each code can be used once.", "op_redeem_hint",
              size=32, color=SOFT, wrap=True),
        node("codeInput", top((0, -720), (800, 120)),
             [image("reward/art/withdraw_input", raycast=True, sliced=True),
              {"type": "InputField", "fields": {"textComponent": ref("Panel/Redeem/codeInput/Text", "Text"),
                                                "placeholder": ref("Panel/Redeem/codeInput/Placeholder",
                                                                   "Text")}}],
             [label("Placeholder", stretch(size=(-40, 0)), "Enter your redeem code", "op_redeem_placeholder",
                    size=36, color="#9E9E9E", align="MiddleLeft"),
              label("Text", stretch(size=(-40, 0)), "", size=38, color=DARK, align="MiddleLeft")]),
        button("btn", top((0, -900), (520, 130)), "Redeem", "op_redeem_button", font=46),
    ])
    panel = node("Panel", stretch((0, -40), (-60, -200)),
                 [image("reward/art/mall_panel", raycast=True, sliced=True)],
                 [label("Title", top((0, -90), (700, 100)), "Operations Centre", "op_title", size=56,
                        color="#D84315", bold=True),
                  node("back", rect((0, 1), (0, 1), (90, -90), (110, 110)),
                       [image("reward/art/op_back", raycast=True), {"type": "Button"}],
                       [label("Arrow", stretch(), "<", size=60, color="#FFFFFF", bold=True)]),
                  tab_bar, activity, announce, question, redeem])
    fields = {"sceneType": "Operational", "backBtn": ref("Panel/back", "Button"),
              "btnNormal": "reward/art/op_tab_normal", "btnSelect": "reward/art/op_tab_select",
              "activityObj": ref("Panel/Activity", "QnOPActivityView"),
              "announceObj": ref("Panel/Announce", "QnOPAnnounceView"),
              "questionObj": ref("Panel/Question"), "redeemObj": ref("Panel/Redeem")}
    for name, _, _ in TABS:
        fields[name] = ref(f"Panel/Tabs/{name}", "Button")
    return root("QnOperationalView", {"type": "QnOperationalView", "fields": fields}, [panel])


ART = {
    "op_tab_normal": {"shape": "roundedRect", "width": 120, "height": 100, "cornerRadius": 40,
                      "fill": "#FFF3E0", "border": {"width": 4, "color": "#F5B041"}},
    "op_tab_select": {"shape": "roundedRect", "width": 120, "height": 100, "cornerRadius": 40,
                      "gradient": {"type": "linear", "from": "#FFD54F", "to": "#FB8C00", "angle": -90},
                      "border": {"width": 4, "color": "#FFFFFF"}, "gloss": 0.3},
    "op_question_row": {"shape": "roundedRect", "width": 120, "height": 120, "cornerRadius": 32,
                        "fill": "#FFFFFF", "border": {"width": 4, "color": "#F3D9B1"}},
    "op_question_mail": {"shape": "roundedRect", "width": 120, "height": 120, "cornerRadius": 32,
                         "fill": "#E3F2FD", "border": {"width": 4, "color": "#90CAF9"}},
    "op_sheet": {"shape": "roundedRect", "width": 120, "height": 120, "cornerRadius": 32,
                 "fill": "#FFFFFF", "border": {"width": 3, "color": "#F3D9B1"}},
    "op_back": {"shape": "circle", "size": 110,
                "gradient": {"type": "linear", "from": "#FFB74D", "to": "#F57C00", "angle": -90},
                "border": {"width": 5, "color": "#FFFFFF"}},
}


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    write(ASSETS / "reward/extends/QnOperationalView.json", operational_view())
    write(ASSETS / "reward/extends/QnQuestionView.json", question_view())
    write(ASSETS / "reward/extends/QnAnswerView.json", answer_view())
    for name, art in ART.items():
        write(ASSETS / f"reward/art/{name}.json", art)


if __name__ == "__main__":
    main()
