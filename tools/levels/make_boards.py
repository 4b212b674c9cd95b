#!/usr/bin/env python3
"""Writes the level boards, the game screen's own board and the level list.

    python3 tools/levels/make_boards.py            # rewrite the assets
    python3 tools/levels/make_boards.py --check    # exit 1 when the assets differ from what it writes

Boards are hexagonal heaps in the game screen's 1080 x 1400 playfield (canvas units; a bubble is 126
across): rows of at most 8 bubbles, odd rows shifted half a bubble to the right, each shape made so
that it stands when gravity starts. Colours are dealt from a fixed seed, in patches, so a board is
the same on every run. The goals are cumulative (the running score carries over from level to level)
and each level asks for about four fifths of what a player who always taps the largest group
scores on it (tests/app/level_play_test.cpp plays them).
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"

STEP = 126.0  # one bubble across
ROW = STEP * math.sqrt(3) / 2
COLUMNS = 8
FLOOR = -700.0  # top of the floor, in the playfield's coordinates
BOARD_Y = -60  # the playfield's offset on the screen, as the walls and the screen's own board

# Shapes: which places of the hexagonal grid a board fills, as a test of a bubble's row (0 on the
# floor) and its x (0 in the middle); a place is only filled when the two below it (or one and a
# side wall) are, so every shape stands.
SHAPES = {
    "pyramid": lambda r, x: abs(x) < 540 - 63 * r,
    "twin_hills": lambda r, x: r < 2 or min(abs(x - 250), abs(x + 250)) < 330 - 40 * r,
    "wall": lambda r, x: r < 6,
    "bowl": lambda r, x: r < 3 or (r < 9 and abs(x) > 130 + 45 * (r - 3)),
    "stairs": lambda r, x: r < 2 or x < 560 - 105 * (r - 1),
    "castle": lambda r, x: r < 5 or (r < 10 and (abs(x) > 280 or abs(x) < 150)),
    "full": lambda r, x: r < 10,
}
ROWS = 12  # the playfield's height in rows

SPRITES = {0: "board/bubble_{}", 1: "board/bubble_flat_{}"}

# One row per level, in play order: shape (None: the screen's own board, coloured at random when
# the level starts), skin, colours, patch size, goal step over the previous level's goal. Each other
# row gets a board of its own (Board01, Board02, ... in this order), drawn in its skin's pictures,
# which is how the game screen reads the colours.
#
# The steps are 4/5 of what the largest-group-first player of tests/app/level_play_test.cpp scores
# on the level with that test's seed, and at most 9/10 of its lowest score over four other seeds
# (BG_PRINT_LEVEL_SCORES=1 and BG_LEVEL_SEED=n print them). Change a board and measure again.
LEVELS = [
    ("pyramid", 0, 3, 4, 2400),
    ("twin_hills", 0, 3, 4, 1600),
    (None, 0, 3, 0, 2500),
    ("wall", 1, 3, 5, 2900),
    ("bowl", 0, 3, 5, 2200),
    (None, 1, 3, 0, 2500),
    ("stairs", 1, 3, 5, 2600),
    ("castle", 0, 3, 6, 2700),
    ("pyramid", 1, 4, 5, 1900),
    (None, 0, 4, 0, 1300),
    ("twin_hills", 0, 4, 5, 2100),
    ("bowl", 1, 4, 6, 2100),
    ("wall", 1, 4, 6, 2500),
    (None, 1, 4, 0, 1400),
    ("stairs", 0, 4, 6, 3200),
    ("castle", 1, 4, 7, 3200),
    ("bowl", 0, 4, 7, 3100),
    (None, 0, 5, 0, 1200),
    ("wall", 1, 5, 7, 2600),
    ("stairs", 0, 5, 7, 2800),
    (None, 1, 5, 0, 1100),
    ("castle", 1, 5, 8, 3100),
    ("bowl", 0, 5, 8, 2300),
    (None, 0, 5, 0, 1000),
    ("stairs", 0, 5, 8, 2500),
    (None, 1, 5, 0, 1100),
]

SEED = 20240617


def below(r, k):
    return [(r - 1, k - 1), (r - 1, k)] if r % 2 == 0 else [(r - 1, k), (r - 1, k + 1)]


def cells(shape):
    filled = set()
    for r in range(ROWS):
        for k in range(COLUMNS):
            if not SHAPES[shape](r, position(r, k)[0]):
                continue
            if r == 0 or all(c in filled or not 0 <= c[1] < COLUMNS for c in below(r, k)):
                filled.add((r, k))
    return sorted(filled)


def position(r, k):
    x = -472.5 + STEP * k + (STEP / 2 if r % 2 else 0)
    y = FLOOR + STEP / 2 + 4 + ROW * r
    return round(x, 1), round(y, 1)


def neighbours(r, k):
    shift = 0 if r % 2 == 0 else 1
    yield r, k - 1
    yield r, k + 1
    for dr in (-1, 1):
        yield r + dr, k - 1 + shift
        yield r + dr, k + shift


def deal(shape, colours, patch, rng):
    """Colours in patches of about `patch` bubbles: patch seeds, each bubble joining the nearest."""
    places = cells(shape)
    place_set = set(places)
    seeds = rng.sample(places, max(colours, round(len(places) / patch)))
    palette = []
    while len(palette) < len(seeds):
        palette += rng.sample(range(colours), colours)
    owner = {cell: palette[i] for i, cell in enumerate(seeds)}
    frontier = list(seeds)
    while frontier:
        grown = []
        rng.shuffle(frontier)
        for cell in frontier:
            for n in neighbours(*cell):
                if n in place_set and n not in owner:
                    owner[n] = owner[cell]
                    grown.append(n)
        frontier = grown
    return owner


def bubble(name, x, y, colour, skin):
    return {
        "name": name,
        "rect": True,
        "transform": {"anchoredPosition": [x, y], "sizeDelta": [126, 126]},
        "components": [
            {"type": "Image", "fields": {"sprite": SPRITES[skin].format(colour), "preserveAspect": True}},
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 1, "freezeRotation": True}},
            {"type": "CircleCollider2D", "fields": {"radius": 63, "friction": 0.2}},
            {"type": "Bubble", "fields": {"id": colour}},
        ],
    }


def board_text(name, bubbles):
    head = {
        "name": name,
        "rect": True,
        "transform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, BOARD_Y],
                      "sizeDelta": [1080, 1400]},
    }
    text = json.dumps(head)[:-1] + ', "children": [\n'
    text += ",\n".join("  " + json.dumps(b) for b in bubbles)
    return text + "\n]}\n"


def spread(total, colours):
    base, extra = divmod(total, colours)
    return [base + (1 if i < extra else 0) for i in range(colours)] + [0] * (5 - colours)


def build():
    rng = random.Random(SEED)
    files = {}
    for shape in SHAPES:
        if not 36 <= len(cells(shape)) <= 80:
            sys.exit(f"make_boards: {shape} holds {len(cells(shape))} bubbles")
    full = sorted(cells("full"))
    screen_path = ASSETS / "screens" / "UIGame.json"
    screen = json.loads(screen_path.read_text())
    root = next(c for c in screen["children"] if c["name"] == "BubbleRoot")
    # Only what shows before the level's own colouring.
    root["children"] = [bubble(f"R{i:04d}", *position(*cell), 4, 0) for i, cell in enumerate(full)]
    files[screen_path] = json.dumps(screen, indent=1) + "\n"

    rows = []
    goal = 0
    boards = 0
    for i, (shape, skin, colours, patch, step) in enumerate(LEVELS):
        goal += step
        name = ""
        if shape is None:
            counts = spread(len(full), colours)
        else:
            boards += 1
            name = f"Board{boards:02d}"
            while True:  # deal again until every colour shows
                dealt = deal(shape, colours, patch, rng)
                counts = [list(dealt.values()).count(c) for c in range(5)]
                if all(counts[:colours]):
                    break
            bubbles = [bubble(f"B{j:04d}", *position(*cell), colour, skin)
                       for j, (cell, colour) in enumerate(sorted(dealt.items()))]
            files[ASSETS / "board" / f"{name}.json"] = board_text(name, bubbles)
        rows.append({"levelName": f"Level {i + 1}", "level": i + 1, "goal": goal, "spare": 0, "skin": skin,
                     "randomColours": shape is None, "board": f"board/{name}" if name else "",
                     "colourCounts": counts})
    files[ASSETS / "levels" / "levels.json"] = (
        '{"levels": [\n' + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    files = build()
    stale = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
    if args.check:
        for p in stale:
            print(f"out of date: {p.relative_to(ASSETS.parent)}")
        return 1 if stale else 0
    for p in stale:
        p.write_text(files[p])
        print(f"wrote {p.relative_to(ASSETS.parent)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
