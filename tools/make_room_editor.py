#!/usr/bin/env python3
"""Writes the room editor:
- content/templates/scenes/RoomEditor.json: the battlefield (grid, floor, indicator box, placement ghost, unit root),
  the editor's manager, its panel with the palettes of units, heroes, bosses and boxes (a tab each), the buttons
  along the top, and the settings menu with its "菜单" button;
- content/templates/units/RoomEditFigure.json: a placed unit, its collider on the layer "Figure";
- content/templates/widgets/RoomEditBack.json: a palette slot.
The panel finds its buttons by their names ("切换阵营" ... "测试战斗", "Tab0" ... "Tab3").
The panel's canvas is laid out on 1920 x 1080 units, so that the palette panel fills either half of the screen
at x 0 or x 960. Run from anywhere: python3 tools/make_room_editor.py
"""
import os
from collections import OrderedDict

from ui_templates import CONTENT, GOLD, SCREENS, WHITE, WIDGETS, button, image, node, rect, text, v2, write_json
from make_system_menu import menu as system_menu, menu_button as system_menu_button

SCENE = os.path.join(CONTENT, "templates", "scenes", "RoomEditor.json")
UNIT = os.path.join(CONTENT, "templates", "units", "RoomEditFigure.json")
SLOT = "widgets/RoomEditBack"
CANVAS = "Screens/Editor/"
PANEL = CANVAS + "FigureListUI/"

# (tab caption, the game root's library)
PALETTES = [("单位", "FigureLibConfig"), ("英雄", "HeroLibConfig"), ("首领", "BossLibConfig"), ("箱子", "BoxLibConfig")]
# (object name = caption, colour); the panel wires them by name.
BUTTONS = [("切换阵营", "#7A43B6FF"), ("清空友方", "#4A5568FF"), ("清空敌方", "#4A5568FF"), ("读取阵容", "#2F6FB0FF"),
           ("保存阵容", "#2F6FB0FF"), ("清空阵容", "#8A3B3BFF"), ("新建阵容", "#4A5568FF"), ("测试战斗", "#3F7F4AFF")]
BUTTON_SIZE = (196, 72)
BUTTON_STEP = 208
# The cards are the rank widgets at 0.4: 160 x 224.
CELL = (160, 224)
GAP = 16
COLUMNS, ROWS = 4, 3
PANEL_SIZE = (960, 840)
TAB_HEIGHT = 72


def canvas(order):
    return {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": v2(1920, 1080),
                                         "matchWidthOrHeight": 1}}


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), text(value, size, color=color)])


def push_button(name, caption, pos, colour, box, anchor=(0.5, 0.5)):
    return node(name, [rect(pos=pos, size=box, anchor_min=anchor, pivot=anchor), image("ui/button", colour, raycast=True),
                       button()], [label("Label", caption, (0, 0), box, 30)])


def palette(index, library):
    name = "Palette%d" % index
    path = PANEL + name + "/"
    view_w = COLUMNS * CELL[0] + (COLUMNS - 1) * GAP
    view_h = ROWS * CELL[1] + (ROWS - 1) * GAP
    return node(name, [
        rect(pos=(0, -TAB_HEIGHT - 16), size=(view_w, view_h), anchor_min=(0.5, 1), pivot=(0.5, 1)),
        {"type": "RoomEditNormalCardList", "fields": OrderedDict([
            ("ListRoot", path + "View/ListRoot"), ("BackPrefab", SLOT), ("cell", v2(COLUMNS, ROWS)),
            ("UseFigureConfigs", library)])},
    ], [
        node("View", [
            rect(size=(view_w, view_h)), image("ui/rect", "#00000001", raycast=True),
            {"type": "ScrollRect", "fields": {"content": path + "View/ListRoot", "viewport": path + "View",
                                              "horizontal": False, "vertical": True}},
        ], [
            node("ListRoot", [
                rect(size=(0, view_h), anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                {"type": "GridLayoutGroup", "fields": {"childAlignment": 0, "cellSize": v2(*CELL),
                                                       "spacing": v2(GAP, GAP), "constraint": 1,
                                                       "constraintCount": COLUMNS}},
                {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}},
            ]),
        ]),
    ])


def tabs():
    step = PANEL_SIZE[0] // len(PALETTES)
    first = -step * (len(PALETTES) - 1) / 2
    return [push_button("Tab%d" % i, caption, (first + i * step, -8), "#2A3A52FF", (step - 16, TAB_HEIGHT - 8),
                        anchor=(0.5, 1)) for i, (caption, _) in enumerate(PALETTES)]


def figure_list_ui():
    # Anchored at the bottom left: x 0 is the left half of the screen, x 960 the right half.
    return node("FigureListUI", [
        rect(pos=(0, 0), size=PANEL_SIZE, anchor_min=(0, 0), pivot=(0, 0)),
        image("ui/panel", "#0E1622C8", raycast=True),
    ], tabs() + [palette(i, lib) for i, (_, lib) in enumerate(PALETTES)] + [
        node("SelectCardBack", [rect(size=(CELL[0] + 16, CELL[1] + 16)), image("ui/rect", GOLD)], active=False),
    ])


def button_band():
    corner = (0, 1)
    return node("Buttons", [rect(pos=(16, -12), size=(BUTTON_STEP * len(BUTTONS), BUTTON_SIZE[1]), anchor_min=corner,
                                 pivot=corner)],
                [push_button(name, name, (i * BUTTON_STEP, 0), colour, BUTTON_SIZE, anchor=corner)
                 for i, (name, colour) in enumerate(BUTTONS)])


def editor_canvas():
    return node("Editor", [
        rect(size=(0, 0), anchor_min=(0, 0), anchor_max=(1, 1)), canvas(10),
        {"type": "RoomEditorContrl", "fields": OrderedDict([
            ("SelectCardBack", PANEL + "SelectCardBack"),
            ("UIList", [PANEL + "Palette%d" % i for i in range(len(PALETTES))]),
            ("LineupName", "CurrentLineupConfig"),
            # Chapter 1's custom battle: the first candidate of the first room of its first layer.
            ("CurrentLineupConfig", OrderedDict([("RoomConfig", "Chapter1_Map"), ("Layer", 0), ("Room", 0),
                                                 ("Candidate", 0)]))])},
    ], [button_band(), figure_list_ui()])


GHOST = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.45}


def marker(name, pos=(0, 0, 0), colour=GHOST):
    n = node(name, [{"type": "TileMarkerLook", "fields": {"Color": dict(colour), "Scale": 0.9, "Height": 0.03}}])
    if pos != (0, 0, 0):
        n["position"] = {"x": pos[0], "y": pos[1], "z": pos[2]}
    return n


def indicator_box(colour=GHOST):
    # A big unit's footprint: the tiles around its point (see the map's footprint of a big shape).
    big = [marker("Tile%d" % i, p, colour)
           for i, p in enumerate([(0, 0, 1), (1.5, 0, 0), (0, 0, -1), (-1.5, 0, 0)])]
    normal = node("Normal", [], [marker("Tile", colour=colour)], active=False)
    normal.pop("components")
    big_node = node("Big", [], big, active=False)
    big_node.pop("components")
    return node("IndicatorBox", [{"type": "IndicatorBox", "fields": {"Normal": "IndicatorBox/Normal",
                                                                      "Big": "IndicatorBox/Big"}}],
                [normal, big_node])


def manager():
    return node("RoomEditorManager", [{"type": "RoomEditorManager", "fields": OrderedDict([
        ("MapSettings", "maps/Battlefield.json"), ("MapView", "MapView"), ("IndicatorBox", "IndicatorBox"),
        ("WarcryInfoRoot", "WarcryInfoRoot"), ("WarcryInfoPrefab", "markers/WarcryInfo"),
        ("AttackRangeInfoRoot", "AttackRangeInfoRoot"), ("AttackRangeInfoPrefab", "markers/AttackRangeInfo"),
        ("OccupiedCubeRoot", "OccupiedCubeRoot"),
        ("BGM", "bgm_map"), ("UnitRoot", "UnitRoot"), ("FigureListUI", PANEL[:-1]),
        ("RoomEditorUI", CANVAS[:-1]), ("FigurePre", "units/RoomEditFigure"), ("MoveImage", "MoveImage"),
        ("RayMask", ["Figure"])])}])


def scene():
    empty = lambda name: {"name": name}
    move_image = {"name": "MoveImage", "active": False, "components": [{"type": "FigureMoveImage", "fields": {}}]}
    return node("RoomEditor", [], [
        node("MapView", [{"type": "MapView", "fields": {}}]),
        indicator_box(),
        empty("WarcryInfoRoot"), empty("AttackRangeInfoRoot"), empty("OccupiedCubeRoot"), empty("UnitRoot"),
        move_image,
        manager(),
        node("BattlefieldFloor", [{"type": "BattlefieldFloor", "fields": {"Manager": "RoomEditorManager"}}]),
        node("Screens", [], [editor_canvas(), system_menu("Screens/SystemMenu/"), system_menu_button()]),
    ])


def unit():
    return {"name": "RoomEditFigure", "layer": "Figure", "components": [
        {"type": "RoomEditFigure", "fields": {"AttackeventName": "attack"}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": {"x": 0, "y": 0.6, "z": 0},
                                           "size": {"x": 1, "y": 1.2, "z": 1}}},
    ]}


def slot():
    return node("RoomEditBack", [rect(size=CELL), image("ui/rect", "#FFFFFF14")])


if __name__ == "__main__":
    write_json(SCENE, scene())
    write_json(UNIT, unit())
    write_json(os.path.join(WIDGETS, "RoomEditBack.json"), slot())
