#!/usr/bin/env python3
"""Writes the run map: the room and decoration templates (content/templates/widgets/RoomIcon.json,
RoomBackIcon.json), and in every battle scene the map screen "Screens/Map" and the caption canvases
"Screens/StageCaption" and "Screens/Captions", with the battle manager's fields pointing at them (the area-cleared panel is
tools/make_reward_screens.py's).
Run from anywhere: python3 tools/make_run_map_screen.py
"""
import json
import os

from ui_templates import GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text
from ui_templates import CONTENT, WIDGETS, BATTLE_SCENES as SCENES

OFFSET = 60  # margin of the map on both sides
ROW = 80


def room_icon():
    return node("RoomIcon", [
        rect(size=(96, 96)),
        button(),
        {"type": "RoomIcon", "fields": {
            "back": "Back", "RoomfunctionIcon": "Symbol", "EndIconImage": "EndIcon",
            "EndIconSpriteList": ["emoji/✅", "emoji/❌"], "CanSelectBack": "CanSelectBack"}},
    ], [
        node("CanSelectBack", [rect(size=(128, 128)), image("ui/ring", GOLD)], active=False),
        node("Back", [rect(size=(92, 92)), image("ui/circle", "#E9DFC4FF", raycast=True)]),
        node("Symbol", [rect(size=(58, 58)), image("", WHITE, preserve=True)]),
        node("EndIcon", [rect(pos=(32, -32), size=(40, 40)), image("", WHITE, preserve=True)], active=False),
    ])


def back_icon():
    return node("RoomBackIcon", [rect(size=(60, 60)), image("", WHITE, preserve=True)])


def map_screen():
    arrow = node("PlayerArrow", [
        rect(pos=(OFFSET, -ROW // 2), size=(72, 72), anchor_min=(0, 0.5), pivot=(0.5, 0.15)),
        image("emoji/🏃", WHITE, preserve=True),
        {"type": "UIPlayerArrow", "fields": {"MoveSpeed": 8, "_uiMap": "Screens/Map",
                                            "DirArrowUp": "Screens/Map/RoomListPlane/PlayerArrow/Up",
                                            "DirArrowDown": "Screens/Map/RoomListPlane/PlayerArrow/Down"}},
    ], [
        node("Up", [rect(pos=(0, 52), size=(36, 36)), image("emoji/⬆️", WHITE, preserve=True)], active=False),
        node("Down", [rect(pos=(0, -52), size=(36, 36)), image("emoji/⬇️", WHITE, preserve=True)], active=False),
    ])
    plane = node("RoomListPlane", [
        rect(size=(1280, 0), anchor_min=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5)),
    ], [
        # Rows are laid out from the top row down; the root sits half a row low to centre them.
        node("RoomRoot", [rect(pos=(OFFSET, -ROW // 2), size=(0, 0), anchor_min=(0, 0.5))]),
        arrow,
    ])
    return node("Map", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 5, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "UIMap", "fields": {
            "RoomListPlane": "Screens/Map/RoomListPlane", "RoomIconDis": v2(162, ROW),
            "CenterArea": v2(0, 0), "OffsetDis": OFFSET, "RoomRoot": "Screens/Map/RoomListPlane/RoomRoot",
            "RoomIconPre": "widgets/RoomIcon", "RoomBackIconPre": "widgets/RoomBackIcon",
            "RoomInfoText": "Screens/Map/Progress/Text", "PlayerArrow": "Screens/Map/RoomListPlane/PlayerArrow",
            "GrayMaterial": 1}},
    ], [
        node("Back", [stretch(), image("ui/rect", "#22301FFF")]),
        plane,
        # Top left: the top bar's hearts and counters take the middle and the right.
        node("Progress", [rect(pos=(20, -14), size=(300, 60), anchor_min=(0, 1), pivot=(0, 1)),
                          image("ui/button", "#000000A0")],
             [node("Text", [stretch(), text("0/0", 36, color=GOLD, wrap=False)])]),
    ], active=False)


def caption_canvas(name, order, label):
    return node(name, [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
    ], [label])


def banner(name, components):
    # The clip's "Hide" event at its end takes the banner off (StageText).
    return node(name, components + [{"type": "Animator", "fields": {"clips": ["StageTextAnimation"]}},
                                    {"type": "StageText", "fields": {}}], active=False)


def stage_caption():
    # Over the map, the battle, the shop, the altar and the top bar (35), under the room choosers and
    # event panels (40): a room entered at once opens its chooser while "准备前进" still plays.
    return caption_canvas("StageCaption", 38, banner("StageText", [rect(pos=(0, 150), size=(900, 90)),
                                                                   text("", 60, color=GOLD, wrap=False)]))


def captions():
    # Tips (a consumable refused, the countdown over) come in battle, over every panel but the
    # offers (45) and the lineup (50).
    return caption_canvas("Captions", 42, banner("TipText", [rect(pos=(0, -150), size=(1000, 60)),
                                                            text("", 32, wrap=False)]))


def put(children, new, after, moved=()):
    names = [c["name"] for c in children]
    if new["name"] in names:
        # Other tools hang their own nodes under these screens (the tower's header under the map): keep them.
        old = children[names.index(new["name"])]
        ours = {c["name"] for c in new.get("children", [])} | set(moved)
        new.setdefault("children", []).extend(c for c in old.get("children", []) if c["name"] not in ours)
        children[names.index(new["name"])] = new
    else:
        children.insert(names.index(after) + 1, new)


def set_fields(fields, pairs, after):
    items = [(k, v) for k, v in fields.items() if k not in dict(pairs)]
    at = [k for k, _ in items].index(after) + 1
    return dict(items[:at] + pairs + items[at:])


def update_scene(path):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    screens = next(c for c in scene["children"] if c["name"] == "Screens")["children"]
    # The fight test scenes open no run: their map stays a stand-in.
    if any(c["name"] == "Map" and c["components"][0]["type"] == "StandInScreen" for c in screens):
        return
    put(screens, map_screen(), "Altar")
    put(screens, stage_caption(), "SystemMenu")
    put(screens, captions(), "StageCaption", moved=["StageText"])
    manager = next(c for c in scene["children"] if c["name"] == "BattleManager")
    for comp in manager["components"]:
        if comp["type"] == "BattleManager":
            comp["fields"]["MapUI"] = "Screens/Map"
            comp["fields"] = set_fields(comp["fields"], [("Congratulation", "Screens/Congratulation"),
                                                         ("StageText", "Screens/StageCaption/StageText"),
                                                         ("TipText", "Screens/Captions/TipText")], "SystemMenuUI")
    write_json(path, scene)


if __name__ == "__main__":
    write_json(os.path.join(WIDGETS, "RoomIcon.json"), room_icon())
    write_json(os.path.join(WIDGETS, "RoomBackIcon.json"), back_icon())
    for p in SCENES:
        update_scene(p)
