#!/usr/bin/env python3
"""Writes the templates of the game screen's reward block panels and pop-ups, and the placeholder
item sprites of the collection album.

    python3 tools/art/make_reward_panels.py

The output is deterministic, so running it again changes nothing.
"""

import json
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"


def node(name, pos=(0, 0), size=(0, 0), comps=None, children=None, active=True, stretch=False):
    return {
        "name": name, "rect": True, "active": active, "layer": "UI", "tag": "Untagged",
        "transform": {"anchorMin": [0, 0] if stretch else [0.5, 0.5],
                      "anchorMax": [1, 1] if stretch else [0.5, 0.5],
                      "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)},
        "components": comps or [],
        "children": children or [],
    }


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


def label(name, value, pos, size, font=32, color="#FFFFFF", active=True):
    return node(name, pos, size, [text(value, font, color)], active=active)


def button(name, caption, pos, size, sprite="ui/art/btn_green", font=36, active=True, children=None):
    return node(name, pos, size,
                [image(sprite=sprite, raycast=True, kind="Sliced"),
                 {"type": "Button", "fields": {"targetGraphic": {"ref": name, "component": "Image"}}}],
                [node("Label", comps=[text(caption, font)], stretch=True)] + (children or []),
                active=active)


def close_button(pos):
    return button("BtnClose", "X", pos, (90, 90), sprite="ui/art/btn_red")


def fill_bar(name, pos, size, active=True):
    return node(name, pos, size, [image("#00000066")], [
        node("Fill", comps=[image(sprite="ui/art/btn_green", kind="Filled", fillMethod="Horizontal",
                                  fillAmount=0)], stretch=True),
        node("Text", comps=[text("", 26)], stretch=True),
    ], active=active)


def popup(name, size, title, children):
    """A pop-up: a dimmed full-screen root with a framed panel and a title."""
    w, h = size
    return node(name, comps=[image("#000000AA", raycast=True)], stretch=True, children=[
        node("Panel", size=size, comps=[image(sprite="ui/art/panel", raycast=True, kind="Sliced")],
             children=[label("Title", title, (0, h / 2 - 70), (w - 160, 100), 52, "#FFD54A")]),
    ] + children)


def marker(pos, active=False):
    return node("GuideMarker", pos, (70, 70), [image("#FFD54A", sprite="ui/art/guide_ring")], active=active)


# --- redeem panel -----------------------------------------------------------------------------

def redeem_tier(i, y):
    w = 880
    kids = [
        label("Name", "Cash out %d" % (i + 1), (-300, 40), (260, 50), 30, "#FFD54A"),
        label("Threshold", "", (-300, -20), (260, 60), 36),
        node("NotEnough", (280, 0), (220, 80), [image("#00000055")],
             [node("Label", comps=[text("Not enough", 28, "#CCCCCC")], stretch=True)]),
        button("BtnClaim", "Claim", (280, 0), (220, 90), active=False),
        fill_bar("Progress", (20, 0), (300, 44)),
        node("Waiting", (20, 20), (300, 50), [], [label("CD", "", (0, 0), (300, 50), 30)], active=False),
        label("LevelMet", "Level reached", (20, -30), (300, 40), 26, "#7BE08A", active=False),
        label("LevelHint", "", (160, -30), (560, 40), 24, "#CCCCCC", active=False),
        node("Approved", (160, 0), (560, 100), [], [
            label("Label", "Approved", (-120, 0), (280, 50), 30, "#7BE08A"),
            button("BtnApproved", "Continue", (160, 0), (220, 80), sprite="ui/art/btn_orange", font=30),
        ], active=False),
        node("Wait6", (160, 0), (560, 100), [], [
            label("Label", "Second review", (-120, 0), (280, 50), 28),
            label("CD", "", (160, 0), (260, 50), 28),
        ], active=False),
        node("Wait5", (160, 0), (560, 100), [], [
            label("Label", "Final review", (-120, 0), (280, 50), 28),
            label("CD", "", (160, 0), (260, 50), 28),
        ], active=False),
        node("Invite", (160, 0), (560, 100), [], [label("Hint", "", (0, 0), (560, 60), 26)], active=False),
        button("BtnQuestion", "Details", (280, 0), (220, 90), sprite="ui/art/btn_blue", active=False),
    ]
    if i == 0:
        kids.append(marker((400, 40)))
    return node("Tier%d" % i, (0, y), (w, 150), [image("#1B2E66CC", sprite="ui/art/panel", kind="Sliced")],
                kids)


def redeem():
    step = 160
    a = node("GroupA", (0, 0), (880, 160), [], [redeem_tier(0, 0)])
    b = node("GroupB", (0, -240), (880, 320), [], [redeem_tier(1, 80), redeem_tier(2, -80)])
    c = node("GroupC", (0, -800), (880, 800), [], [redeem_tier(3 + k, 320 - k * step) for k in range(5)])
    return popup("Redeem", (960, 1700), "Cash Out", [
        label("Balance", "", (0, 680), (700, 70), 44),
        marker((300, 680)),
        node("List", (0, 440), (900, 1400), [], [a, b, c]),
        close_button((430, 800)),
    ])


def cashout_load():
    return popup("Cashoutload", (700, 420), "Processing", [
        label("Message", "Your request is being processed...", (0, -20), (600, 120), 32),
        close_button((300, 160)),
    ])


def cashout_success():
    return popup("Cashoutsuc", (700, 460), "Submitted", [
        label("Message", "Your cash-out request was submitted.", (0, -10), (600, 120), 32),
        button("BtnCancel", "OK", (0, -150), (260, 100)),
    ])


def cashout_approved():
    return popup("Cashoutapproved", (760, 620), "Approved", [
        label("Amount", "", (0, 120), (600, 80), 52, "#FFD54A"),
        label("Message", "", (0, -10), (660, 160), 28),
        button("BtnConfirm", "Confirm", (0, -200), (300, 100)),
        close_button((330, 260)),
    ])


# --- scatter pick -----------------------------------------------------------------------------

def scatter():
    item = node("ItemPref", (0, 0), (220, 220),
                [image(sprite="ui/art/btn_purple", raycast=True, kind="Sliced"),
                 {"type": "Button", "fields": {"targetGraphic": {"ref": "ItemPref", "component": "Image"}}}],
                [label("Mark", "?", (0, 10), (200, 120), 80, "#FFD54A"),
                 label("Label", "", (0, -70), (210, 60), 30),
                 node("Key", (60, 60), (70, 70), [image("#FFD54A", sprite="ui/art/btn_round")], active=False)])
    content = node("Content", (0, 0), (720, 720),
                   [{"type": "GridLayoutGroup", "fields": {"cellSize": [220, 220], "spacing": [30, 30],
                                                           "constraint": "FixedColumnCount",
                                                           "constraintCount": 3,
                                                           "childAlignment": "MiddleCenter"}}])
    return popup("Scatter", (880, 1280), "Lucky Pick", [
        label("Hint", "Pick an item with each key", (0, 470), (760, 60), 32),
        node("Scroll", (0, 40), (760, 760), [], [content]),
        item,
        node("KeySource", (0, -470), (80, 80), [image("#FFD54A", sprite="ui/art/btn_round")]),
        label("KeyCount", "3/3", (120, -470), (160, 70), 44),
        node("FlyKey", (-120, -470), (70, 70), [image("#FFD54A", sprite="ui/art/btn_round")], active=False),
        node("GuideHand", (0, 200), (90, 90), [image("#FFFFFFCC", sprite="ui/art/guide_ring")], active=False),
        close_button((390, 590)),
    ])


def scatter_end():
    return popup("ScatterEnd", (760, 700), "You Won", [
        label("Win", "0", (0, 120), (600, 110), 80, "#FFD54A"),
        label("Offer", "Watch a video for 3 more keys", (0, -20), (660, 60), 30),
        label("Ending", "Well done!", (0, -20), (660, 60), 34, active=False),
        button("BtnVideo", "3 more keys", (0, -160), (360, 110)),
        button("BtnCancel", "Collect", (0, -290), (300, 90), sprite="ui/art/btn_orange", font=32),
    ])


# --- bank ---------------------------------------------------------------------------------------

def bank():
    return popup("Bank", (760, 720), "Piggy Bank", [
        label("Hint", "Watch a video to break the bank", (0, 170), (660, 60), 30),
        label("Amount", "", (0, 40), (600, 120), 80, "#FFD54A"),
        button("BtnVideo", "Break it", (0, -160), (360, 120)),
        close_button((330, 310)),
    ])


def bank_box():
    return popup("BankBox", (700, 560), "Bonus Box", [
        node("Box", (0, 0), (220, 200), [image(sprite="ui/art/btn_orange", kind="Sliced")]),
        label("Hint", "Opening...", (0, -180), (600, 60), 30),
    ])


# --- collection ---------------------------------------------------------------------------------

ITEM_COLOURS = ["#E57373", "#F06292", "#BA68C8", "#9575CD", "#7986CB", "#64B5F6", "#4FC3F7", "#4DD0E1",
                "#4DB6AC", "#81C784", "#AED581", "#DCE775", "#FFF176", "#FFD54F", "#FFB74D", "#FF8A65",
                "#A1887F", "#E0E0E0", "#90A4AE", "#F44336", "#9C27B0", "#3F51B5", "#009688", "#CDDC39"]
SPECIAL_COLOURS = ["#FFD700", "#C0C0C0", "#CD7F32"]


def item_sprite(colour, locked=False, special=False):
    if locked:
        return {"shape": "roundedRect", "width": 120, "height": 120, "cornerRadius": 28,
                "gradient": {"type": "linear", "from": "#555555", "to": "#333333", "angle": -90},
                "border": {"width": 6, "color": "#222222"}, "gloss": 0.05}
    return {"shape": "circle" if special else "roundedRect", "width": 120, "height": 120,
            "cornerRadius": 28, "gradient": {"type": "linear", "from": colour, "to": "#FFFFFF",
                                             "angle": -90},
            "border": {"width": 6, "color": "#FFFFFF"}, "gloss": 0.25}


def collection():
    cell = node("CellPref", (0, 0), (120, 150),
                [image("#FFFFFF00", raycast=True),
                 {"type": "Button", "fields": {"targetGraphic": {"ref": "CellPref", "component": "Image"}}}],
                [node("Owned", (0, 0), (120, 150), [], [
                    node("Icon", (0, 15), (110, 110), [image(sprite="ui/collect/item_1")]),
                    label("Count", "", (35, -55), (60, 40), 26, "#FFD54A")]),
                 node("Locked", (0, 0), (120, 150), [], [
                     node("Icon", (0, 15), (110, 110), [image(sprite="ui/collect/item_1_lock")])],
                      active=False)])
    grid = node("Grid", (0, 170), (840, 640),
                [{"type": "GridLayoutGroup", "fields": {"cellSize": [120, 150], "spacing": [20, 10],
                                                        "constraint": "FixedColumnCount",
                                                        "constraintCount": 6,
                                                        "childAlignment": "MiddleCenter"}}])
    steps = []
    for n in range(1, 5):
        x = -330 + (n - 1) * 220
        steps.append(label("Hint%d" % n, "", (x, 80), (200, 50), 28, "#FFD54A", active=False))
        if n <= 3:
            steps.append(button("Box%d" % n, "%d items" % (6 * n), (x, 0), (190, 100), sprite="ui/art/btn_orange",
                                font=28, children=[node("Claimed", (60, 30), (50, 50),
                                                        [image("#7BE08A", sprite="ui/art/btn_round")],
                                                        active=False)]))
        else:
            steps.append(node("Box4", (x, 0), (190, 100), [image(sprite="ui/art/btn_purple", kind="Sliced")],
                              [node("Label", comps=[text("24 items", 28)], stretch=True)]))
    return popup("Collection", (940, 1500), "Collection", [
        label("RewardTitle", "Collect items to open the boxes", (0, 600), (800, 60), 30),
        label("AuditTitle", "Collect them all", (0, 600), (800, 60), 30, active=False),
        grid, cell,
        fill_bar("Progress", (0, -230), (700, 50)),
        node("Steps", (0, -400), (900, 200), [], steps),
        button("BtnHelp", "?", (-380, -620), (90, 90), sprite="ui/art/btn_blue"),
        button("BtnBox", "Special", (300, -620), (240, 90), sprite="ui/art/btn_blue", font=30),
        close_button((420, 700)),
    ])


def coll_item():
    return node("CollItem", comps=[image("#00000088", raycast=True)], stretch=True, children=[
        node("Item", (0, 60), (300, 300), [], [node("Image", (0, 0), (300, 300), [image(sprite="ui/collect/item_1")])]),
        label("Name", "", (0, -160), (400, 80), 48, "#FFD54A"),
        label("Hint", "New item!", (0, 260), (600, 80), 52, "#FFFFFF"),
    ])


def collection_box():
    rows = [label("Row%d" % k, "", (120, 90 - 90 * k), (260, 60), 36) for k in range(3)]
    icons = [node("Icon%d" % k, (-120, 90 - 90 * k), (70, 70), [image(sprite="ui/collect/item_s%d" % (k + 1))])
             for k in range(3)]
    return popup("CollectionBox", (700, 620), "Special Items", icons + [
        node("List", (0, 0), (700, 400), [], rows),
        close_button((300, 260)),
    ])


def collection_help():
    return popup("CollectionHelp", (760, 760), "How It Works", [
        label("Intro", "An item drops every 60 pops.", (0, 200), (660, 60), 30),
        label("Reward1", "6 items: a box of coins", (0, 110), (660, 50), 28),
        label("Reward2", "12 items: a second box", (0, 50), (660, 50), 28),
        label("Reward3", "18 items: a third box", (0, -10), (660, 50), 28),
        label("Reward4", "24 items: the grand prize", (0, -70), (660, 50), 28),
        label("AuditText", "Collect all the items!", (0, 40), (660, 60), 30, active=False),
        close_button((330, 330)),
    ])


def block_button(name):
    return {"type": "Button", "fields": {"targetGraphic": {"ref": "", "component": "Image"}}}


def game_screen_blocks():
    """The bank, scatter and collect blocks of the game screen's block container."""
    path = ASSETS / "screens/UIGame.json"
    screen = json.loads(path.read_text(encoding="utf-8"))

    def find(n, name):
        if n.get("name") == name:
            return n
        for c in n.get("children", []):
            r = find(c, name)
            if r:
                return r
        return None

    blocks = {
        "BlockBank": ((110, 170), [
            node("FillBg", (0, -50), (110, 18), [image("#00000088")]),
            node("Fill", (0, -50), (110, 18), [image(sprite="ui/art/btn_green", kind="Filled",
                                                      fillMethod="Horizontal", fillAmount=0)]),
            label("Title", "Bank", (0, 10), (120, 50), 28),
            node("Full", (40, 40), (36, 36), [image("#FF5252", sprite="ui/art/btn_round")], active=False),
            label("CD", "", (0, -20), (120, 40), 24, active=False),
        ]),
        "BlockScatter": ((-250, 170), [
            label("Title", "Pick", (0, 0), (120, 50), 30),
            node("Marker", (40, 40), (36, 36), [image("#FF5252", sprite="ui/art/btn_round")]),
        ]),
        "BlockCollect": ((250, 170), [
            node("Icon", (0, 5), (80, 80), [image(sprite="ui/collect/item_1")]),
            label("Count", "0", (35, -40), (60, 40), 26, "#FFD54A"),
        ]),
    }
    for name, (pos, children) in blocks.items():
        b = find(screen, name)
        b["active"] = name != "BlockScatter"
        b["transform"]["anchorMin"] = [0.5, 0.5]
        b["transform"]["anchorMax"] = [0.5, 0.5]
        b["transform"]["anchoredPosition"] = list(pos)
        b["components"] = [image(sprite="ui/art/btn_round", raycast=True), block_button(name)]
        b["children"] = children
    path.write_text(json.dumps(screen, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def write(rel, tree):
    path = ASSETS / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    write("panels/Redeem.json", redeem())
    write("panels/Cashoutload.json", cashout_load())
    write("panels/Cashoutsuc.json", cashout_success())
    write("panels/Cashoutapproved.json", cashout_approved())
    write("panels/Scatter.json", scatter())
    write("panels/ScatterEnd.json", scatter_end())
    write("panels/Bank.json", bank())
    write("panels/BankBox.json", bank_box())
    write("panels/Collection.json", collection())
    write("panels/CollItem.json", coll_item())
    write("panels/CollectionBox.json", collection_box())
    write("panels/CollectionHelp.json", collection_help())
    for i, colour in enumerate(ITEM_COLOURS, start=1):
        write("ui/collect/item_%d.json" % i, item_sprite(colour))
        write("ui/collect/item_%d_lock.json" % i, item_sprite(colour, locked=True))
    for i, colour in enumerate(SPECIAL_COLOURS, start=1):
        write("ui/collect/item_s%d.json" % i, item_sprite(colour, special=True))
    game_screen_blocks()


if __name__ == "__main__":
    main()
