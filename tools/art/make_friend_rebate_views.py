#!/usr/bin/env python3
"""Writes the friend rebate's and the returning invitee's templates (assets/reward/extends/
QnFriendRebate*.json, QnOldInvited*.json and the shared friend row in parts/) and their pictures
(assets/reward/art/friend_*.json). Run it after changing the layout here."""
import json
import os

from template_nodes import rt, node, image, lang, fill, ref, canvas

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def text(value, size, color="#FFFFFF", align="MiddleCenter", bold=False, rich=False):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    if rich:
        f["supportRichText"] = True
    return {"type": "Text", "fields": f}


def top(y, size, x=0):
    return rt((0.5, 1), (0.5, 1), (x, y), size)


def shadow():
    return {"type": "Shadow", "fields": {"effectColor": "#00000055", "effectDistance": [2, -3]}}


def button(name, transform, sprite, caption, key, size=42, outline=None):
    comps = [text(caption, size, "#FFFFFF", bold=True)]
    if key:
        comps.append(lang(key))
    if outline:
        comps.append({"type": "Outline", "fields": {"effectColor": outline, "effectDistance": [3, -3]}})
    return node(name, transform, [image(sprite=sprite, raycast=True, sliced=True), {"type": "Button"}],
                [node("Label", fill(), comps)])


def round_button(name, transform, glyph, color):
    return node(name, transform, [image(color, "reward/art/friend_round", raycast=True), {"type": "Button"}],
                [node("Glyph", fill(), [text(glyph, 50, "#FFFFFF", bold=True), shadow()])])


def friend_row(prefix):
    """The row of an invited-friends list; `prefix` is its path from the template's root."""
    fields = {"Id": ref(prefix + "Id", "Text"), "Number": ref(prefix + "Number", "Text"),
              "CountTxt": ref(prefix + "CountTxt", "Text")}
    return node("FriendRebateItem", rt((0, 1), (1, 1), (0, 0), (0, 96), (0.5, 1)), [
        image(sprite="reward/art/friend_row", sliced=True),
        {"type": "LayoutElement", "fields": {"preferredHeight": 96}},
        {"type": "FriendRebateItem", "fields": fields},
    ], [
        node("Id", rt((0, 0), (0.45, 1), (20, 0), (-30, 0)), [text("", 34, "#5D4037", "MiddleLeft", True)]),
        node("Number", rt((0.45, 0), (0.75, 1), (0, 0), (0, 0)), [text("", 32, "#8D6E63")]),
        node("CountTxt", rt((0.75, 0), (1, 1), (-24, 0), (-24, 0)), [text("", 36, "#E65100", "MiddleRight", True)]),
    ], active=False)


def top_bar(title, key):
    return node("TopBar", rt((0, 1), (1, 1), (0, -85), (0, 170)), [image(sprite="reward/art/friend_header")], [
        node("Title", fill(), [text(title, 58, "#FFFFFF", bold=True), lang(key), shadow()]),
        round_button("Close", rt((0, 0.5), (0, 0.5), (90, 0), (100, 100)), "x", "#E57373"),
        round_button("Rule", rt((1, 0.5), (1, 0.5), (-90, 0), (100, 100)), "?", "#FFB74D"),
    ])


def friend_list(y_top, bottom, columns):
    """The list panel from `y_top` below the screen's top to `bottom` above its foot."""
    heads = [node("H%d" % i, rt((a, 0), (b, 1)), [text(t, 30, "#A1887F", align), lang(k)])
             for i, (t, k, a, b, align) in enumerate(columns)]
    content = node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 10, 6, 20], "spacing": 10,
                                                    "childAlignment": "UpperCenter", "childControlWidth": True,
                                                    "childControlHeight": True, "childForceExpandWidth": True,
                                                    "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
    ])
    scroll = node("Scroll", rt((0, 0), (1, 1), (0, -40), (-30, -100)), [
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True,
                                           "content": ref("FriendList/Scroll/Viewport/Content"),
                                           "viewport": ref("FriendList/Scroll/Viewport")}},
        {"type": "QnScrollRectControl"},
    ], [node("Viewport", fill(), [image("#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])])
    return node("FriendList", rt((0, 0), (1, 1), (0, (bottom - y_top) / 2), (-60, -(y_top + bottom))), [
        image(sprite="reward/art/friend_card", sliced=True)], [
        node("Head", rt((0, 1), (1, 1), (0, -40), (-60, 60)), [], heads),
        scroll,
    ])


def profile_strip(y, with_balance):
    kids = [node("MyID", rt((0, 0), (0.6, 1), (30, 0), (-40, 0)), [text("", 36, "#FFFFFF", "MiddleLeft", True),
                                                                    shadow()])]
    if with_balance:
        kids += [
            node("Coin", rt((0.6, 0.5), (0.6, 0.5), (30, 0), (64, 64)), [image(sprite="reward/art/friend_coin")]),
            node("Diamond", rt((0.6, 0), (1, 1), (90, 0), (-120, 0)), [text("", 44, "#FFF59D", "MiddleLeft", True),
                                                                        shadow()]),
        ]
    return node("Profile", top(y, (1000, 110)), [image("#00000033", "reward/art/friend_strip", sliced=True)], kids)


def rebate_view():
    card_size = (480, 400)
    ad_card = node("AdPot", top(-480, card_size, -250), [image(sprite="reward/art/friend_card", sliced=True)], [
        node("Today", top(-55, (440, 60)), [text("", 34, "#8D6E63", bold=True)]),
        node("CountDown", top(-55, (440, 60)), [text("", 40, "#D84315", bold=True)], active=False),
        node("Coin", top(-165, (80, 80), -140), [image(sprite="reward/art/friend_coin")]),
        node("Reward", top(-165, (300, 100), 40), [text("0", 64, "#E65100", "MiddleLeft", True)]),
        button("AdBtn", top(-310, (320, 110)), "reward/art/friend_btn_claim", "Claim", "friend_rebate_claim", 44,
               "#B04A00"),
    ])
    invite_card = node("InvitePot", top(-480, card_size, 250), [image(sprite="reward/art/friend_card", sliced=True)], [
        node("Get", top(-55, (440, 60)), [text("", 34, "#8D6E63", bold=True)]),
        node("Coin", top(-165, (80, 80), -140), [image(sprite="reward/art/friend_coin")]),
        node("Reward", top(-165, (300, 100), 40), [text("0", 64, "#E65100", "MiddleLeft", True)]),
        button("FriendBtn", top(-310, (320, 110)), "reward/art/friend_btn_claim", "Claim", "friend_rebate_claim", 44,
               "#B04A00"),
    ])
    counts = node("Counts", top(-745, (1000, 90)), [image("#00000033", "reward/art/friend_strip", sliced=True)], [
        node("FriendCount", rt((0, 0), (0.5, 1), (20, 0), (-40, 0)), [text("", 36, "#FFFFFF", "MiddleLeft", True),
                                                                       shadow()]),
        node("Yesterday", rt((0.5, 0), (1, 1), (-20, 0), (-40, 0)),
             [text("", 36, "#FFFFFF", "MiddleRight", True, rich=True), shadow()]),
    ])
    pages = node("Pages", top(-860, (1000, 100)), [], [
        button("RankBtn", rt((0, 0.5), (0, 0.5), (160, 0), (300, 96)), "reward/art/friend_btn_page", "Ranking",
               "friend_rebate_rank_btn", 38),
        button("RecordBtn", rt((1, 0.5), (1, 0.5), (-160, 0), (300, 96)), "reward/art/friend_btn_page", "History",
               "friend_rebate_history_btn", 38),
    ])
    fields = {
        "sceneType": "FriendRebate",
        "DiamondTxt": ref("Profile/Diamond", "Text"), "MyIDTxt": ref("Profile/MyID", "Text"),
        "RewardTxt": ref("AdPot/Reward", "Text"), "FriendCountTxt": ref("Counts/FriendCount", "Text"),
        "InvitationCountTxt": ref("Counts/Yesterday", "Text"), "Get": ref("InvitePot/Get", "Text"),
        "FriendRewardTxt": ref("InvitePot/Reward", "Text"), "TodayTxt": ref("AdPot/Today", "Text"),
        "CountDown": ref("AdPot/CountDown", "Text"),
        "RankBtn": ref("Pages/RankBtn", "Button"), "RuleBtn": ref("TopBar/Rule", "Button"),
        "CloseBtn": ref("TopBar/Close", "Button"), "AdBtn": ref("AdPot/AdBtn", "Button"),
        "FriendBtn": ref("InvitePot/FriendBtn", "Button"), "InvitedBtn": ref("InvitedBtn", "Button"),
        "RecordBtn": ref("Pages/RecordBtn", "Button"),
        "ItemP": ref("FriendList/Scroll/Viewport/Content"), "Item": ref("Templates/FriendRebateItem"),
        "ScrollRectControl": ref("FriendList/Scroll", "QnScrollRectControl"),
    }
    columns = [("Friend", "friend_rebate_col_friend", 0, 0.45, "MiddleLeft"),
               ("Ads", "friend_rebate_col_ads", 0.45, 0.75, "MiddleCenter"),
               ("Coins", "friend_rebate_col_coins", 0.75, 1, "MiddleRight")]
    return {
        "name": "QnFriendRebateView", "rect": True, "layer": "UI", "transform": fill(),
        "components": canvas("QnFriendRebateView", fields),
        "children": [
            node("Bg", fill(), [image(sprite="reward/art/friend_bg", raycast=True)]),
            profile_strip(-240, True), ad_card, invite_card, counts, pages,
            friend_list(930, 250, columns),
            button("InvitedBtn", rt((0.5, 0), (0.5, 0), (0, 130), (680, 150)), "reward/art/friend_btn_invite",
                   "Invite friends", "friend_rebate_invite", 54, "#1B5E20"),
            top_bar("Friend Rebate", "friend_rebate_title"),
            node("Templates", fill(), [], [friend_row("Templates/FriendRebateItem/")], active=False),
        ],
    }


def old_invited_view():
    cash = node("Cash", top(-520, (1000, 400)), [image(sprite="reward/art/friend_card", sliced=True)], [
        node("Get", top(-60, (900, 60)), [text("", 36, "#8D6E63", bold=True)]),
        node("Amount", top(-165, (900, 110)), [text("", 80, "#2E7D32", bold=True)]),
        button("FriendBtn", top(-310, (360, 116), -180), "reward/art/friend_btn_cash", "Cash out",
               "old_invited_cash_out", 46, "#1E7A34"),
        button("RecordBtn", top(-310, (300, 116), 200), "reward/art/friend_btn_page", "Records",
               "old_invited_records", 40),
    ])
    info = node("Info", top(-810, (1000, 150)), [image("#00000033", "reward/art/friend_strip", sliced=True)], [
        node("SingleLabel", rt((0, 0.5), (0.3, 1), (20, 0), (-40, 0)),
             [text("Per invite", 34, "#FFFFFF", "MiddleLeft", True), lang("old_invited_single"), shadow()]),
        node("Single", rt((0.3, 0.5), (0.5, 1), (0, 0), (0, 0)), [text("", 36, "#FFF59D", "MiddleLeft", True),
                                                                   shadow()]),
        node("Rewarded", rt((0.5, 0.5), (1, 1), (-20, 0), (-40, 0)),
             [text("", 34, "#FFFFFF", "MiddleRight", True, rich=True), shadow()]),
        node("FriendCount", rt((0, 0), (1, 0.5), (0, 0), (-40, 0)), [text("", 34, "#FFFFFF", bold=True), shadow()]),
    ])
    tips = node("Tips", top(-935, (1000, 80)), [], [
        node("Text", fill(), [text("", 30, "#FFF8E1"), shadow()])])
    fields = {
        "sceneType": "OldInvited",
        "MyIDTxt": ref("Profile/MyID", "Text"), "FriendCountTxt": ref("Info/FriendCount", "Text"),
        "InvitationCountTxt": ref("Info/Rewarded", "Text"), "InvitationTipsTxt": ref("Tips/Text", "Text"),
        "InvitationSingleRewardTxt": ref("Info/Single", "Text"), "Get": ref("Cash/Get", "Text"),
        "FriendRewardTxt": ref("Cash/Amount", "Text"),
        "RuleBtn": ref("TopBar/Rule", "Button"), "CloseBtn": ref("TopBar/Close", "Button"),
        "FriendBtn": ref("Cash/FriendBtn", "Button"), "InvitedBtn": ref("InvitedBtn", "Button"),
        "RecordBtn": ref("Cash/RecordBtn", "Button"),
        "ItemP": ref("FriendList/Scroll/Viewport/Content"), "Item": ref("Templates/FriendRebateItem"),
        "ScrollRectControl": ref("FriendList/Scroll", "QnScrollRectControl"),
    }
    columns = [("Friend", "friend_rebate_col_friend", 0, 0.45, "MiddleLeft"),
               ("Ads", "friend_rebate_col_ads", 0.45, 0.75, "MiddleCenter")]
    return {
        "name": "QnOldInvitedView", "rect": True, "layer": "UI", "transform": fill(),
        "components": canvas("QnOldInvitedView", fields),
        "children": [
            node("Bg", fill(), [image(sprite="reward/art/friend_bg_green", raycast=True)]),
            profile_strip(-240, False), cash, info, tips,
            friend_list(990, 250, columns),
            button("InvitedBtn", rt((0.5, 0), (0.5, 0), (0, 130), (680, 150)), "reward/art/friend_btn_invite",
                   "Invite friends", "friend_rebate_invite", 54, "#1B5E20"),
            top_bar("Invite Rewards", "old_invited_title"),
            node("Templates", fill(), [], [friend_row("Templates/FriendRebateItem/")], active=False),
        ],
    }


def rule_view(view_type, scene, count, title_key, height):
    fields = {"sceneType": scene, "close": ref("Panel/Close", "Button")}
    paragraphs = []
    for i in range(count):
        fields["des%d" % i] = ref("Panel/Rules/Des%d" % i, "Text")
        paragraphs.append(node("Des%d" % i, rt((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)), [
            text("", 34, "#5D4037", "UpperLeft"),
            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]))
    rules = node("Rules", rt((0, 0), (1, 1), (0, -60), (-100, -220)), [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 22, "childAlignment": "UpperLeft",
                                                    "childControlWidth": True, "childControlHeight": True,
                                                    "childForceExpandWidth": True, "childForceExpandHeight": False}},
    ], paragraphs)
    panel = node("Panel", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (900, height)), [
        image(sprite="reward/art/friend_card", sliced=True), {"type": "QnViewAni", "fields": {"viewType": "Scale_Outback"}}], [
        node("Title", rt((0, 1), (1, 1), (0, -75), (0, 100)), [text("Rules", 56, "#5D4037", bold=True), lang(title_key)]),
        rules,
        node("Close", rt((1, 1), (1, 1), (-10, -10), (88, 88)), [
            image(sprite="reward/art/popup_close", raycast=True), {"type": "Button"}],
             [node("X", fill(), [text("x", 48, "#FFFFFF", bold=True)])]),
    ])
    return {"name": view_type, "rect": True, "layer": "UI", "transform": fill(),
            "components": canvas(view_type, fields),
            "children": [node("Cover", fill(), [image("#000000B0", raycast=True)]), panel]}


def rounded(w, h, r, top_color, bottom, border=None, gloss=None):
    d = {"shape": "roundedRect", "width": w, "height": h, "cornerRadius": r,
         "gradient": {"type": "linear", "from": top_color, "to": bottom, "angle": -90}}
    if border:
        d["border"] = {"width": 5, "color": border}
    if gloss:
        d["gloss"] = gloss
    return d


ART = {
    "friend_bg": {"shape": "rect", "width": 64, "height": 64,
                  "gradient": {"type": "linear", "from": "#FF8A65", "to": "#FFCC80", "angle": -90}},
    "friend_bg_green": {"shape": "rect", "width": 64, "height": 64,
                        "gradient": {"type": "linear", "from": "#43A047", "to": "#C5E1A5", "angle": -90}},
    "friend_header": {"shape": "rect", "width": 64, "height": 64,
                      "gradient": {"type": "linear", "from": "#F4511E", "to": "#E64A19", "angle": -90}},
    "friend_card": rounded(160, 160, 40, "#FFFDF7", "#FFF3E0", "#FFCC80"),
    "friend_row": rounded(120, 96, 28, "#FFFFFF", "#FFF8EC", "#FFE0B2"),
    "friend_strip": rounded(120, 90, 45, "#FFFFFF", "#FFFFFF"),
    "friend_round": {"shape": "circle", "width": 100, "height": 100, "fill": "#FFFFFF",
                     "border": {"width": 6, "color": "#FFFFFF"}},
    "friend_coin": {"shape": "circle", "width": 80, "height": 80, "fill": "#FFD54F",
                    "border": {"width": 6, "color": "#F9A825"}},
    "friend_btn_claim": rounded(320, 110, 55, "#FFB74D", "#F57C00", "#FFFFFF", 0.3),
    "friend_btn_cash": rounded(360, 116, 58, "#66BB6A", "#2E7D32", "#FFFFFF", 0.3),
    "friend_btn_page": rounded(300, 96, 48, "#64B5F6", "#1E88E5", "#FFFFFF", 0.25),
    "friend_btn_invite": rounded(680, 150, 75, "#81C784", "#2E7D32", "#FFFFFF", 0.3),
}


def write(rel, tree):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("reward/extends/QnFriendRebateView.json", rebate_view())
    write("reward/extends/QnOldInvitedView.json", old_invited_view())
    write("reward/extends/QnFriendRebateRuleView.json",
          rule_view("QnFriendRebateRuleView", "FriendRebateRule", 6, "friend_rebate_rule_title", 1000))
    write("reward/extends/QnOldInvitedRuleView.json",
          rule_view("QnOldInvitedRuleView", "OldInvitedRule", 2, "old_invited_rule_title", 640))
    write("reward/extends/parts/FriendRebateItem.json", friend_row(""))
    for name, desc in ART.items():
        write("reward/art/" + name + ".json", desc)


if __name__ == "__main__":
    main()
