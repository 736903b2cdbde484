"""Pieces of UI object templates, shared by the scripts that write widget and screen templates.

Sizes and positions are in reference units; colours are "#RRGGBBAA" texts.
"""
import glob
import json
import os

# The content folder and its template folders, and the battle scenes (those with a battle manager), into
# which the screen tools write their screens.
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCREENS = os.path.join(CONTENT, "templates", "screens")
WIDGETS = os.path.join(CONTENT, "templates", "widgets")
BATTLE_SCENES = [p for p in sorted(glob.glob(os.path.join(CONTENT, "templates", "scenes", "*.json")))
                 if '"type": "BattleManager"' in open(p, encoding="utf-8").read()]

WHITE = "#FFFFFFFF"
GOLD = "#FFD54AFF"

# The battle screen's rows under its top band: the relic bars, and the tower's engraving bars below them.
RELIC_ROW_Y, ENGRAVING_ROW_Y = -92, -154

# TextAnchor values.
UPPER_LEFT, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER = 0, 1, 3, 4


def v2(x, y):
    return {"x": x, "y": y}


def rect(pos=(0, 0), size=(100, 100), anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": v2(*anchor_min), "anchorMax": v2(*(anchor_max or anchor_min)),
                                                 "pivot": v2(*pivot), "anchoredPosition": v2(*pos),
                                                 "sizeDelta": v2(*size)}}


def stretch():
    """A rect filling its parent."""
    return rect(size=(0, 0), anchor_min=(0, 0), anchor_max=(1, 1))


def image(sprite, color=WHITE, raycast=False, preserve=False):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast, "sprite": sprite,
                                         "preserveAspect": preserve}}


def text(value, size, align=MIDDLE_CENTER, color=WHITE, wrap=True):
    return {"type": "Text", "fields": {"color": color, "raycastTarget": False, "text": value, "fontSize": size,
                                        "alignment": align, "wrap": wrap}}


def button():
    return {"type": "Button", "fields": {"interactable": True, "targetGraphic": ""}}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def side_row(name, left, y, height, component, active=True):
    """An icon row under the battle screen's top band, on the left (the player's) or the right (the enemy's,
    right-aligned), laid out by a horizontal group."""
    side = (0, 1) if left else (1, 1)
    return node(name, [rect(pos=(16 if left else -16, y), size=(600, height), anchor_min=side, pivot=side),
                       {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 3 if left else 5, "spacing": 8}},
                       component], active=active)


def write_json(path, tree, newline=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=2)
        if newline:
            f.write("\n")


def replace_scene_screens(path, makers):
    """Replaces the named objects under the scene's "Screens" with makers[name]("Screens/<name>/")."""
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    screens = next(c for c in scene["children"] if c["name"] == "Screens")["children"]
    names = [c["name"] for c in screens]
    for name, make in makers.items():
        screens[names.index(name)] = make("Screens/" + name + "/")
    write_json(path, scene)


def replace_sprites(prefix, after, entries):
    """Replaces the lines of content/sprites.json whose names start with `prefix` by `entries` (name -> sprite),
    placed after the last line whose name starts with `after`."""
    path = os.path.join(CONTENT, "sprites.json")
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().split("\n") if not l.startswith('  "' + prefix)]
    at = max(i for i, l in enumerate(lines) if l.startswith('  "' + after)) + 1
    lines[at:at] = [f"  {json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}," for k, v in entries.items()]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))



# The tutorials' pointing hand: its fingertip (the bottom of the glyph) is its pivot, so the hand stands on a
# target from above and leaves the caption below a button's icon readable. Hidden until a step shows it; it
# takes no taps.
FINGER_SPRITE = "emoji/👇"


def finger(name="Finger"):
    return node(name, [rect(size=(64, 64), pivot=(0.5, 0.04)), image(FINGER_SPRITE, WHITE, preserve=True),
                       {"type": "TutorialFingerContrl", "fields": {}}], active=False)


def tutorial_text(name, value, width=360, height=64, pivot=(0.5, 0.5)):
    """A tutorial hint: a solid dark bubble with a short text, its pivot where a step places it; takes no taps."""
    return node(name, [rect(size=(width, height), pivot=pivot), image("ui/panel", "#101826FF")], [
        node("Text", [stretch(), text(value, 26, color=GOLD)]),
    ], active=False)
