#!/usr/bin/env python3
"""Writes the tower's display into the Battle_Tower scene: the level header shown with the run map
("Screens/Map/TowerHeader": this and the next level's doors, the chain links, the title number with its
tally marks, the enemy line), the engraving panel with its text popup ("Screens/TowerEngravings"), the
tally-mark template (content/templates/widgets/TowerTallyMark.json) and the tower controller's display
fields. The controller's level data is written by make_run_maps.py, which calls add_tower_display; run this
script after make_run_map_screen.py, which rewrites the map screen.
Run from anywhere: python3 tools/make_tower_screen.py
"""
import json
import os

from ui_templates import ENGRAVING_ROW_Y, GOLD, WHITE, button, image, node, rect, side_row, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, WIDGETS

SCENE = os.path.join(CONTENT, "templates", "scenes", "Battle_Tower.json")

LEVELS = 5
DOOR_NUMBERS = ["emoji/%d\ufe0f\u20e3" % n for n in range(1, LEVELS + 1)]
TALLY = "widgets/TowerTallyMark"
HEADER = "Screens/Map/TowerHeader/"
ENGRAVINGS = "Screens/TowerEngravings/"
CHAIN_STEP = 44
CHAIN_CENTRE = -50


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, color=color)])


def tally_mark():
    return node("TowerTallyMark", [rect(size=(9, 46)), image("ui/rect", GOLD)])


def door(name, caption, x):
    return node(name, [rect(pos=(x, 10), size=(84, 84)), image("ui/panel_framed", "#3A2A52FF")], [
        node("Number", [rect(size=(60, 60)), image("", WHITE, preserve=True)]),
        label("Caption", caption, (0, -58), (120, 28), 20, "#C9D1DCFF"),
    ])


def tally_root(name, x):
    return node(name, [rect(pos=(x, 10), size=(80, 70)),
                       {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 9}}])


def header():
    links = [node("TowerChain%d" % i, [rect(pos=(CHAIN_CENTRE - CHAIN_STEP * 2 + CHAIN_STEP * i, 10), size=(38, 38)),
                                       image("emoji/🔗", WHITE, preserve=True)]) for i in range(LEVELS)]
    return node("TowerHeader", [rect(pos=(0, -288), size=(1180, 130)), image("ui/panel", "#141C2AE8")], [
        label("TowerTitle", "爬塔", (-470, 52), (200, 26), 20, "#C9D1DCFF"),
        tally_root("TowerTallyA", -555),
        node("TowerTitleNumber", [rect(pos=(-470, 8), size=(72, 72)), image("", WHITE, preserve=True)]),
        tally_root("TowerTallyB", -385),
        door("TowerDoorNow", "本层", -230),
    ] + links + [
        door("TowerDoorNext", "下一层", 130),
        label("TowerEnemyBuffText", "", (385, 10), (390, 100), 22, "#FF9A8AFF"),
    ])


def engraving_panel():
    # Both sides' engraving bars, under the battle screen's relic bars, and the text popup.
    def bar(name, team):
        return side_row(name, team == 1, ENGRAVING_ROW_Y, 48, {"type": "BattleEngravingList", "fields": {
            "Team": team, "ListRoot": ENGRAVINGS + name, "ItemPrefab": "widgets/BattleEngravingListItem"}})

    info = node("EngravingInfo", [rect(size=(340, 130)), image("ui/panel_framed", "#1A2333F4")], [
        node("Text", [rect(size=(310, 110)), ui_text("", 22)]),
    ])
    close_touch = node("EngravingInfoRoot", [stretch(), image("ui/rect", "#00000001", raycast=True), button()],
                       [info], active=False)
    return node("TowerEngravings", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 60, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "UI_EngravingItemList", "fields": {
            "PlayerBattleEngravingList": ENGRAVINGS + "PlayerEngravingBar",
            "EnemyBattleEngravingList": ENGRAVINGS + "EnemyEngravingBar",
            "EngravingInfo": ENGRAVINGS + "EngravingInfoRoot/EngravingInfo"}},
    ], [bar("PlayerEngravingBar", 1), bar("EnemyEngravingBar", 2), close_touch])


def display_fields():
    return {
        "EngravingItemList": "Screens/TowerEngravings",
        "Chain": [HEADER + "TowerChain%d" % i for i in range(LEVELS)],
        "Door": [HEADER + "TowerDoorNow/Number", HEADER + "TowerDoorNext/Number"],
        "TitleNumber": HEADER + "TowerTitleNumber",
        "TitleImageRoot": [HEADER + "TowerTallyA", HEADER + "TowerTallyB"],
        "DoorNumber": DOOR_NUMBERS,
        "TitleNumberObj": TALLY,
        "EnemyAttributeBuffText": HEADER + "TowerEnemyBuffText",
    }


def replace_child(children, new, after=None):
    names = [c["name"] for c in children]
    if new["name"] in names:
        children[names.index(new["name"])] = new
    elif after in names:
        children.insert(names.index(after) + 1, new)
    else:
        children.append(new)


def add_tower_display(scene):
    """Puts the header, the engraving panel and the controller's display fields into a scene tree."""
    screens = next(c for c in scene["children"] if c["name"] == "Screens")["children"]
    map_screen = next(c for c in screens if c["name"] == "Map")
    replace_child(map_screen.setdefault("children", []), header())
    replace_child(screens, engraving_panel(), "Battle")
    tower = next(c for c in scene["children"] if c["name"] == "TowerContrl")
    fields = next(c for c in tower["components"] if c["type"] == "TowerContrl")["fields"]
    order = ["CurrentLevel", "EnemyTowerBuff", "EngravingLevelSetting", "LevelLibConfigs", "EngravingPlayerList",
             "EngravingEnemyList", "EngravingItemList", "Chain", "Door", "TitleNumber", "TitleImageRoot",
             "DoorNumber", "TitleNumberObj", "EnemyAttributeBuffText", "FirstEnterDialogues",
             "NormalizationEnterDialogues"]
    merged = {**fields, **display_fields()}
    fields.clear()
    fields.update({k: merged[k] for k in order if k in merged})


if __name__ == "__main__":
    write_json(os.path.join(WIDGETS, "TowerTallyMark.json"), tally_mark())
    with open(SCENE, encoding="utf-8") as f:
        tree = json.load(f)
    add_tower_display(tree)
    write_json(SCENE, tree)
