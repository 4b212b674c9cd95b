#!/usr/bin/env python3
"""Writes the developer scene (assets/scenes/DevTools.scene.json): the test bench ADController with its
inputs, toggles, language list and balance texts, a scrolling grid with one button per operation and
the reward entrances of the game's bar, the daily-task and invite-task buttons and the diagnostic
panel. make_task_views.py calls it; run either after changing the layout here."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from template_nodes import rt, node, image, fill, ref  # noqa: E402
from make_offer_wall_views import ROOT, text, write  # noqa: E402

CONTENT = "Canvas/Feature/Viewport/Content"
# (button name, caption, method, argument): one per operation of ADController, in the grid's order.
OPERATIONS = [
    ("Login", "Login", "SDKInit", None), ("InitExtends", "Entrances", "InitExtends", None),
    ("FloatBox", "Float box", "OpenFloatBox", None), ("BubbleBox", "Bubble box", "OpenBubbleBox", None),
    ("OfflineBox", "Offline box", "OpenOfflineBox", None), ("PopupBox", "Pop-up box", "OpenPopupBox", None),
    ("ScratchCard", "Scratch card", "OpenScratchCard", None), ("Slot", "Slot", "OpenSlot", None),
    ("Turntable", "Wheel", "OpenTurntable", None), ("SignIn", "Sign-in", "OpenSignInView", None),
    ("NoviceTask", "Novice task", "OpenNoviceTask", None), ("EnvelopeBox", "Envelope box", "OpenEnvelopeBox", None),
    ("NewcomerGuide", "Newcomer", "OpenNewcomerGuide", None), ("WithdrawPage", "Phone lottery", "WithdrawPageBtn", None),
    ("RateGuide", "Rate guide", "OpenRateGuide", None), ("OpenAchievement", "Achievement", "OpenAchievement", None),
    ("ReachAchievement", "Reach achiev.", "ReachAchievement", None), ("AdPlay", "Interstitial", "AdPlay", None),
    ("AdConfig", "Mediation", "ShowApplovinAdConfig", None), ("RequireATT", "Ad id ask", "RequireATT", None),
    ("CoinConfigList", "Coin configs", "GetCoinConfigList", None), ("UserCoinInfo", "Coin balances", "GetUserCoinInfo", None),
    ("UserCoinInfoSysCode", "Coin code info", "GetUserCoinInfoSysCode", None),
    ("GenerateCoinSysCode", "New coin code", "GenerateCoinSysCode", None),
    ("AddUserScore", "Add score", "AddUserScore", None), ("SubUserScore", "Add score 2", "SubUserScore", None),
    ("AddCurrencyCoin", "Add game coin", "AddCurrencyCoin", None), ("AddLevel", "Add level", "AddLevel", None),
    ("ReportEvent", "Report event", "ReportEvent", None), ("ReportUserProfile", "Report profile", "ReportUserProfile", None),
    ("Withdraw0", "Withdraw 0", "Withdraw", "0"), ("Withdraw1", "Withdraw 1", "Withdraw", "1"),
    ("Withdraw2", "Withdraw 2", "Withdraw", "2"), ("Withdraw3", "Withdraw 3", "Withdraw", "3"),
    ("AccountTest", "Account test", "withdrawAccountTest", None),
    ("UploadTransform", "Attribution", "UploadTransformInfo", None),
    ("UploadTransformAdjust", "Attribution 2", "UploadTransformInfoAdjust", None),
    ("ChangeCountry", "Change country", "ChangeCountryCode", None),
]
# The entrances copied from the game's bar, with the ADController field that takes each.
OWN_ENTRANCES = {"NewcomerEntrance": "NewcomerWelfareEntrance", "ChristmasEntrance": "ChristmasTaskEntrance",
                 "DailyBonusEntrance": "DailyBonusEntrance", "OldInvitedEntrance": "OldInvitedEntrance",
                 "CreditCardEntrance": "creditCardEntrance", "OnlineShopEntrance": "onlineShopEntrance"}
OWN_TYPES = {"NewcomerEntrance": "QnNewcomerWelfareEntrance", "ChristmasEntrance": "QnChristmasTaskEntrance",
             "DailyBonusEntrance": "QnDailyBonusEntrance", "OldInvitedEntrance": "QnOldInvitedEntrance",
             "CreditCardEntrance": "QnCreditCardEntrance", "OnlineShopEntrance": "QnOnlineShopEntrance"}


def call(method, arg=None):
    c = {"target": {"ref": "", "component": "ADController"}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def grid_button(name, caption, method, arg=None, color="#3949AB", component="ADController"):
    target = call(method, arg)
    target["target"]["component"] = component
    return node(name, rt((0, 1), (0, 1), (0, 0), (250, 110)), [
        image(color, raycast=True), {"type": "Button", "fields": {"onClick": [target]}}],
        [node("Label", fill(), [text(caption, 30, "#FFFFFF", bold=True)])])


def header_button(name, y, x, caption, method):
    b = grid_button(name, caption, method, color="#00897B", component="DevToolsScene")
    b["transform"] = rt((0.5, 1), (0.5, 1), (x, y), (330, 90))
    return b


def input_field(name, x, y, hint):
    path = "Canvas/" + name
    return node(name, rt((0.5, 1), (0.5, 1), (x, y), (250, 80)), [
        image("#FFFFFF30", raycast=True),
        {"type": "InputField", "fields": {"textComponent": ref(path + "/Text", "Text"),
                                          "placeholder": ref(path + "/Placeholder", "Text")}}], [
        node("Placeholder", rt((0, 0), (1, 1), (0, 0), (-20, 0)), [text(hint, 28, "#B0BEC5", "MiddleLeft")]),
        node("Text", rt((0, 0), (1, 1), (0, 0), (-20, 0)), [text("", 30, "#FFFFFF", "MiddleLeft")]),
    ])


def toggle(name, x, y, caption):
    path = "Canvas/" + name
    return node(name, rt((0.5, 1), (0.5, 1), (x, y), (250, 80)), [
        image("#FFFFFF20", raycast=True), {"type": "Toggle", "fields": {"graphic": ref(path + "/Check", "Image")}}], [
        node("Box", rt((0, 0.5), (0, 0.5), (36, 0), (48, 48)), [image("#FFFFFF60")]),
        node("Check", rt((0, 0.5), (0, 0.5), (36, 0), (34, 34)), [image("#66BB6A")]),
        node("Label", rt((0, 0), (1, 1), (40, 0), (-80, 0)), [text(caption, 28, "#FFFFFF", "MiddleLeft")]),
    ])


def dropdown(name, x, y):
    path = "Canvas/" + name
    item = node("Item", rt((0, 1), (1, 1), (0, -30), (0, 60)), [
        image("#37474F", raycast=True), {"type": "Toggle", "fields": {"graphic": ref(path + "/Template/Item/Check", "Image")}}], [
        node("Check", rt((0, 0.5), (0, 0.5), (20, 0), (20, 20)), [image("#66BB6A")]),
        node("Label", rt((0, 0), (1, 1), (20, 0), (-50, 0)), [text("", 28, "#FFFFFF", "MiddleLeft")]),
    ])
    template = node("Template", rt((0, 0), (1, 0), (0, -520), (0, 1040)), [image("#263238")], [item], active=False)
    return node(name, rt((0.5, 1), (0.5, 1), (x, y), (250, 80)), [
        image("#FFFFFF30", raycast=True),
        {"type": "Dropdown", "fields": {"template": ref(path + "/Template"),
                                        "captionText": ref(path + "/Label", "Text")}}], [
        node("Label", rt((0, 0), (1, 1), (0, 0), (-20, 0)), [text("", 28, "#FFFFFF", "MiddleLeft")]),
        template,
    ])


def balance_text(name, x, y):
    return node(name, rt((0.5, 1), (0.5, 1), (x, y), (250, 60)), [text("0", 32, "#FFE082")])


def rewrite_refs(tree, old, new):
    if isinstance(tree, dict):
        for k, v in tree.items():
            if k == "ref" and isinstance(v, str) and (v == old or v.startswith(old + "/")):
                tree[k] = new + v[len(old):]
            else:
                rewrite_refs(v, old, new)
    elif isinstance(tree, list):
        for v in tree:
            rewrite_refs(v, old, new)


def bar_entrances():
    """The bar's entrance buttons as grid cells, and the ADController fields that name them."""
    bar = json.load(open(os.path.join(ROOT, "screens/UISDKBtn.json")))
    cells, fields = [], {"entrances": [], "extendsEntrances": []}
    for column in bar["children"]:
        if column["name"] not in ("Left", "Right"):
            continue
        for entrance in column["children"]:
            cell = copy.deepcopy(entrance)
            name = cell["name"]
            rewrite_refs(cell, column["name"] + "/" + name, CONTENT + "/" + name)
            cell["transform"] = rt((0, 1), (0, 1), (0, 0), (250, 110))
            cells.append(cell)
            kinds = [c["type"] for c in cell["components"]]
            path = CONTENT + "/" + name
            if "QnEntrance" in kinds:
                fields["entrances"].append(ref(path, "QnEntrance"))
            elif "QnExtendsEntrance" in kinds:
                fields["extendsEntrances"].append(ref(path, "QnExtendsEntrance"))
            elif name in OWN_ENTRANCES:
                fields[OWN_ENTRANCES[name]] = ref(path, OWN_TYPES[name])
    return cells, fields


def bonus_pool_entrance():
    """The bonus pool's own button, as the game screen carries it."""
    return node("BonusPoolEntrance", rt((0, 1), (0, 1), (0, 0), (250, 110)), [
        image("#8E24AA", raycast=True), {"type": "Button"},
        {"type": "QnBonusPoolEntrance", "fields": {"bonusTxt": ref(CONTENT + "/BonusPoolEntrance/BonusTxt", "Text"),
                                                   "timeTex": ref(CONTENT + "/BonusPoolEntrance/Timer/TimeTex", "Text")}}], [
        node("BonusTxt", rt((0, 0.5), (1, 1)), [text("0", 30, "#FFFFFF", bold=True)]),
        node("Timer", rt((0, 0), (1, 0.5)), [], [node("TimeTex", fill(), [text("", 26, "#FFE082")])]),
    ])


def dev_scene(judge_panel):
    game = json.load(open(os.path.join(ROOT, "scenes/Game.scene.json")))
    root = game["roots"][0]
    keep = {c["name"]: c for c in root["children"]}
    canvas_node = json.loads(json.dumps(keep["Canvas"]))
    entrance_cells, entrance_fields = bar_entrances()
    cells = [grid_button(n, c, m, a) for n, c, m, a in OPERATIONS]
    achievement = grid_button("AchievementEntrance", "Achievement", "OpenAchievement", color="#F4511E")
    cells.append(achievement)
    cells += entrance_cells + [bonus_pool_entrance()]
    content = node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [250, 110], "spacing": [12, 12],
                                               "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12},
                                               "constraint": "FixedColumnCount", "constraintCount": 4}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], cells)
    viewport = node("Viewport", fill(), [image("#FFFFFF08", raycast=True), {"type": "RectMask2D"}], [content])
    feature = node("Feature", rt((0, 0), (1, 1), (0, -250), (-20, -540)), [
        {"type": "ScrollRect", "fields": {"content": ref(CONTENT),
                                          "viewport": ref("Canvas/Feature/Viewport"),
                                          "horizontal": False, "vertical": True}}], [viewport])
    canvas_node["children"] = [
        node("Background", fill(), [image("#1B2A4A")]),
        node("Title", rt((0, 1), (1, 1), (0, -50), (0, 80)), [text("Developer tools", 52, "#FFFFFF", bold=True)]),
        node("UserId", rt((0, 1), (1, 1), (0, -120), (0, 50)), [text("not logged in", 32, "#B0BEC5")]),
        input_field("PrdidInput", -405, -200, "prdid"),
        input_field("VersionInput", -135, -200, "version"),
        input_field("CountryInput", 135, -200, "country"),
        input_field("OfflineInput", 405, -200, "offline s"),
        toggle("DebugToggle", -405, -295, "debug"),
        toggle("NewAccountToggle", -135, -295, "new user"),
        dropdown("LanguagesDropdown", 135, -295),
        node("AchievementView", rt((0.5, 1), (0.5, 1), (405, -295), (80, 80)), [image("#FFD54F")]),
        balance_text("CashTxt", -405, -370), balance_text("CoinTxt", -135, -370),
        balance_text("DiamondTxt", 135, -370), balance_text("CurrentCoinTxt", 405, -370),
        header_button("DailyTaskButton", -450, -180, "Daily tasks", "OpenDailyTask"),
        header_button("InviteTaskButton", -450, 180, "Invite task", "OpenInviteTask"),
        feature,
        judge_panel,
    ]
    canvas_node["children"][10]["transform"]["scale"] = [0, 0, 1]
    fields = {
        "offlineInternal": ref("Canvas/OfflineInput", "InputField"), "prdidInput": ref("Canvas/PrdidInput", "InputField"),
        "versionInput": ref("Canvas/VersionInput", "InputField"), "countryInput": ref("Canvas/CountryInput", "InputField"),
        "debugToggle": ref("Canvas/DebugToggle", "Toggle"), "newAccountToggle": ref("Canvas/NewAccountToggle", "Toggle"),
        "languagesDropdown": ref("Canvas/LanguagesDropdown", "Dropdown"), "userIdText": ref("Canvas/UserId", "Text"),
        "AchievementEntrance": ref(CONTENT + "/AchievementEntrance"),
        "feature": ref("Canvas/Feature"), "AchievementView": ref("Canvas/AchievementView"),
        "BonusPoolEntrance": ref(CONTENT + "/BonusPoolEntrance", "QnBonusPoolEntrance"),
        "cashTxt": ref("Canvas/CashTxt", "Text"), "coinTxt": ref("Canvas/CoinTxt", "Text"),
        "diamondTxt": ref("Canvas/DiamondTxt", "Text"), "currentCoinTxt": ref("Canvas/CurrentCoinTxt", "Text"),
    }
    fields.update(entrance_fields)
    # Paths of the scene's references run from the scene root.
    return {"roots": [
        {"name": "DevTools", "components": [
            {"type": "DevToolsScene", "fields": {"judgePanel": ref("Canvas/JudgePanel")}},
            {"type": "ADController", "fields": fields}],
         "children": [keep["Main Camera"], canvas_node, keep["EventSystem"]]},
        game["roots"][1],
    ]}


def main(judge_panel):
    write("scenes/DevTools.scene.json", dev_scene(judge_panel))
