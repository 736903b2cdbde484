#!/usr/bin/env python3
"""Writes the lineup screen: content/templates/screens/UILineup.json, its slot, option and skill-slot
templates (content/templates/widgets/LineupCardSlot.json, LineupItemSlot.json, EvolutionIRoot.json,
LineupHeroSkillShow.json), and in every run scene the "Screens/Lineup" object with the battle
manager's card list pointing at its card grid.

The room editor's test scenes (Battle_Test, Battle_Buffs) keep their fixed test lineup: the lineup
screen never opens in test mode.
In a scene the screen's references are paths from the scene's root, so the scene copy carries the
prefix "Screens/Lineup/".
Run from anywhere: python3 tools/make_lineup_screen.py
"""
import glob
import json
import os

from ui_templates import GOLD, MIDDLE_LEFT, UPPER_LEFT, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCREEN = os.path.join(CONTENT, "templates", "screens", "UILineup.json")
CARD_SHOW_SCREEN = os.path.join(CONTENT, "templates", "screens", "UILineupCardShow.json")
WIDGETS = os.path.join(CONTENT, "templates", "widgets")
TEST_SCENES = ("Battle_Test.json", "Battle_Buffs.json")
SCENES = [p for p in sorted(glob.glob(os.path.join(CONTENT, "templates", "scenes", "*.json")))
          if '"type": "BattleManager"' in open(p, encoding="utf-8").read()
          and os.path.basename(p) not in TEST_SCENES]

PANEL = "#1A2333F0"
FRAME = "#1A2333FF"
DIM = "#05080DD0"
SLOT = "#FFFFFF16"

# The card grid: cards of 400 x 560 at 0.3 in slots of 132 x 180, four to a row, three rows shown.
CARD_CELL = (132, 180)
# The stack grids: stacks of 160 x 200 at 0.6 in slots of 104 x 122, five to a row, two rows shown.
ITEM_CELL = (104, 122)
GAP = 8
ITEM_GAP = 6
HEADER = 52  # a section's title row, above its grid
TOP = -78    # where the sections start, below the screen's title row
CARD_SHOW = "LineupCardShow"  # the card panel's layer, beside the lineup screen


def text(value, size, align=MIDDLE_LEFT, color=WHITE, wrap=False):
    return ui_text(value, size, align=align, color=color, wrap=wrap)


def label(name, value, pos, size, font, align=4, color=WHITE, anchor=(0.5, 0.5), pivot=(0.5, 0.5), wrap=False,
          active=True):
    return node(name, [rect(pos=pos, size=size, anchor_min=anchor, pivot=pivot), text(value, font, align, color, wrap)],
                active=active)


def text_button(name, caption, pos, size, colour, anchor=(0.5, 0.5), pivot=(0.5, 0.5), font=28, active=True):
    return node(name, [rect(pos=pos, size=size, anchor_min=anchor, pivot=pivot), image("ui/button", colour, raycast=True),
                       button()], [label("Text", caption, (0, 0), size, font)], active=active)


def close_button(pos=(-24, -12), anchor=(1, 1), pivot=(1, 1)):
    return text_button("CloseBtn", "关闭", pos, (150, 58), "#3A6EA5FF", anchor=anchor, pivot=pivot)


def section_height(cell, rows, gap):
    return HEADER + rows * cell[1] + (rows - 1) * gap + 10


def grid_section(ref, name, title, pos, width, cell, columns, rows, gap, slot, grid_type):
    """A titled panel with a scrolling grid of slots; `rows` rows show without scrolling."""
    view_h = rows * cell[1] + (rows - 1) * gap
    size = (width, section_height(cell, rows, gap))
    return node(name, [
        rect(pos=pos, size=size, anchor_min=(0, 1), pivot=(0, 1)),
        image("ui/panel", PANEL),
        {"type": grid_type, "fields": {"ListRoot": ref(name + "/View/ListRoot"), "BackPrefab": slot,
                                       "cell": v2(columns, rows), "Number": ref(name + "/Header/Number")}},
    ], [
        node("Header", [rect(pos=(0, -4), size=(size[0] - 32, 44), anchor_min=(0.5, 1), pivot=(0.5, 1))], [
            label("Title", title, (0, 0), (200, 44), 30, align=3, color=GOLD, anchor=(0, 0.5), pivot=(0, 0.5)),
            label("Number", "x0", (0, 0), (160, 44), 28, align=5, anchor=(1, 0.5), pivot=(1, 0.5)),
        ]),
        node("View", [
            rect(pos=(0, -HEADER), size=(columns * cell[0] + (columns - 1) * gap, view_h), anchor_min=(0.5, 1),
                 pivot=(0.5, 1)),
            image("ui/rect", "#00000001", raycast=True),
            {"type": "ScrollRect", "fields": {"content": ref(name + "/View/ListRoot"), "viewport": ref(name + "/View"),
                                              "horizontal": False, "vertical": True}},
        ], [
            node("ListRoot", [
                rect(size=(0, view_h), anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                {"type": "GridLayoutGroup", "fields": {"childAlignment": 0, "cellSize": v2(*cell),
                                                       "spacing": v2(gap, gap), "constraint": 1,
                                                       "constraintCount": columns}},
                {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0, "verticalFit": 2}},
            ]),
        ]),
    ])


def card_panel(ref):
    p = "CardPanel/"
    frame = node("Frame", [rect(pos=(0, 0), size=(1040, 560)), image("ui/rect", FRAME, raycast=True)])
    arrow_single = node("ArrowSingle", [rect(pos=(-150, 30), size=(90, 90)), image("emoji/➡️", WHITE, preserve=True)],
                        active=False)
    arrow_double = node("ArrowDouble", [rect(pos=(-150, 30), size=(90, 180))], [
        node("Up", [rect(pos=(0, 50), size=(80, 80)), image("emoji/↗️", WHITE, preserve=True)]),
        node("Down", [rect(pos=(0, -50), size=(80, 80)), image("emoji/↘️", WHITE, preserve=True)]),
    ], active=False)
    animation = node("PromotionAnimation", [
        stretch(), image("ui/rect", DIM, raycast=True),
        {"type": "PromotionAnimation", "fields": {
            "CardRoot": [ref("PromotionAnimation/Places/Source1"), ref("PromotionAnimation/Places/Source2"),
                         ref("PromotionAnimation/Places/Result")],
            "EffectSound": "ShopBuy"}},
    ], [
        label("Title", "合成！", (0, -140), (600, 70), 52, color=GOLD, anchor=(0.5, 1)),
        node("Places", [rect(size=(1100, 320))], [
            node("Source1", [rect(pos=(-420, 0), size=(200, 280))]),
            label("Plus", "+", (-275, 0), (80, 80), 64),
            node("Source2", [rect(pos=(-130, 0), size=(200, 280))]),
            node("Arrow", [rect(pos=(60, 0), size=(100, 100)), image("emoji/➡️", WHITE, preserve=True)]),
            node("Result", [rect(pos=(300, 0), size=(200, 280))]),
        ]),
    ], active=False)
    # The panel's own node is hidden with the cards; the animation lives beside it so Hide keeps it.
    return node("CardPanel", [
        stretch(), image("ui/rect", DIM, raycast=True),
        {"type": "LineupFigureCardShow", "fields": {
            "SacrificeBtn": ref(p + "SacrificeBtn"), "CardShowRoot": ref(p + "CardShowRoot"),
            "EvolutionList": ref(p + "EvolutionList"), "EvolutionItemPrefab": "widgets/EvolutionIRoot",
            "ArrrowSingle": ref(p + "ArrowSingle"), "ArrrowDouble": ref(p + "ArrowDouble"),
            "promotionAnimation": ref("PromotionAnimation"), "CloseBtn": ref(p + "CloseBtn")}},
    ], [
        frame,
        label("Title", "卡牌详情", (-500, 250), (400, 50), 32, align=3, color=GOLD, pivot=(0, 0.5)),
        node("CardShowRoot", [rect(pos=(-330, 30), size=(200, 280))]),
        arrow_single, arrow_double,
        node("EvolutionList", [
            rect(pos=(190, 10), size=(600, 360)),
            {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 30}},
        ]),
        text_button("SacrificeBtn", "献祭", (-330, -200), (200, 60), "#C0392BFF", active=False),
        close_button(pos=(500, 260), anchor=(0.5, 0.5), pivot=(1, 1)),
    ], active=False), animation


def item_panel(ref, name, kind, title):
    p = name + "/"
    return node(name, [
        stretch(), image("ui/rect", DIM, raycast=True),
        {"type": kind, "fields": {"CardShowRoot": ref(p + "CardShowRoot"), "ExplainText": ref(p + "ExplainText"),
                                  "CloseBtn": ref(p + "CloseBtn")}},
    ], [
        node("Frame", [rect(size=(820, 420)), image("ui/rect", FRAME, raycast=True)]),
        label("Title", title, (-380, 170), (400, 50), 32, align=3, color=GOLD, pivot=(0, 0.5)),
        node("CardShowRoot", [rect(pos=(-220, -10), size=(240, 300))]),
        label("ExplainText", "", (150, -20), (420, 280), 28, align=UPPER_LEFT, wrap=True),
        close_button(pos=(400, 200), anchor=(0.5, 0.5), pivot=(1, 1)),
    ], active=False)


def hero_panel(ref):
    p = "HeroPanel/"
    return node("HeroPanel", [
        stretch(), image("ui/rect", DIM, raycast=True),
        {"type": "LineupHeroCardShow", "fields": {
            "CardShowRoot": ref(p + "CardShowRoot"), "SkillShowRoot": ref(p + "SkillShowRoot"),
            "SelectHeroSkillShowPrefab": "widgets/LineupHeroSkillShow", "SkillName": ref(p + "SkillName"),
            "SkillExplain": ref(p + "SkillExplain"), "SelectionCursor": ref(p + "SelectionCursor"),
            "LockImage": "emoji/🔒", "CloseBtn": ref(p + "CloseBtn")}},
    ], [
        node("Frame", [rect(size=(1040, 580)), image("ui/rect", FRAME, raycast=True)]),
        node("CardShowRoot", [rect(pos=(-310, 0), size=(280, 392))]),
        node("SkillShowRoot", [
            rect(pos=(180, 150), size=(520, 140)),
            {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 16}},
        ]),
        node("SelectionCursor", [rect(size=(124, 144)), image("ui/panel_framed", "#FFD54A60")], active=False),
        label("SkillName", "", (180, 20), (520, 90), 30, align=3, color=GOLD, wrap=True),
        label("SkillExplain", "", (180, -140), (520, 200), 26, align=UPPER_LEFT, wrap=True),
        close_button(pos=(510, 280), anchor=(0.5, 0.5), pivot=(1, 1)),
    ], active=False)


def card_show(prefix):
    """The card panel and the merge animation in a layer of their own above the lineup: the card offer
    merges and asks for a choice while the lineup screen is closed."""
    def ref(path):
        return prefix + path

    panel, animation = card_panel(ref)
    return node(CARD_SHOW, [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 55, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
    ], [panel, animation])


def screen(prefix, layers):
    """The lineup screen; `layers` is the path of the objects beside it (the card panel's layer)."""
    def ref(path):
        return prefix + path

    cards_w = 4 * CARD_CELL[0] + 3 * GAP + 40
    items_w = 5 * ITEM_CELL[0] + 4 * ITEM_GAP + 40
    items_h = section_height(ITEM_CELL, 2, ITEM_GAP)
    return node("Lineup", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 50, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "LineupContrl", "fields": {
            "UICloseData": {"CloseEvent": 0},
            "GlobalCardList": ref("Cards"), "GlobalSacredList": ref("Relics"),
            "GlobalConsumablesList": ref("Consumables"), "heroCardShow": ref("HeroPanel"),
            "SacredShow": ref("RelicPanel"), "EvolutionShow": ref("ConsumablePanel"),
            "figureCardShow": layers + CARD_SHOW + "/CardPanel", "CloseBtn": ref("CloseBtn")}},
    ], [
        node("Back", [stretch(), image("ui/rect", "#0B1220FF", raycast=True)]),
        label("Title", "阵容", (40, -10), (400, 60), 42, align=3, color=GOLD, anchor=(0, 1), pivot=(0, 1)),
        label("Hint", "点击卡牌查看详情；两张相同的卡牌可以进化", (0, -40), (640, 40), 24, align=4, color="#C8D0DCFF",
              anchor=(0.5, 1), pivot=(0.5, 0.5)),
        close_button(),
        grid_section(ref, "Cards", "卡牌", (30, TOP), cards_w, CARD_CELL, 4, 3, GAP, "widgets/LineupCardSlot",
                     "GlobalCardList"),
        grid_section(ref, "Relics", "圣物", (1250 - items_w, TOP), items_w, ITEM_CELL, 5, 2, ITEM_GAP,
                     "widgets/LineupItemSlot", "GlobalSacredList"),
        grid_section(ref, "Consumables", "消耗品", (1250 - items_w, TOP - items_h - 12), items_w, ITEM_CELL, 5, 2,
                     ITEM_GAP, "widgets/LineupItemSlot", "GlobalConsumablesList"),
        hero_panel(ref),
        item_panel(ref, "RelicPanel", "LineupSacredShow", "圣物"),
        item_panel(ref, "ConsumablePanel", "LineupEvolutionShow", "消耗品"),
    ], active=False)


def slot(name, size):
    return node(name, [rect(size=size), image("ui/panel", SLOT)])


def evolution_option():
    return node("EvolutionIRoot", [
        rect(size=(220, 350)),
        {"type": "EvolutionIRoot", "fields": {"cardRoot": "CardRoot", "PromotionBtn": "PromotionBtn"}},
    ], [
        node("CardRoot", [rect(pos=(0, 35), size=(200, 280))]),
        text_button("PromotionBtn", "进化", (0, -148), (180, 54), "#D9822BFF", active=False),
    ])


def skill_slot():
    return node("LineupHeroSkillShow", [
        rect(size=(116, 136)), image("ui/panel", "#FFFFFF24", raycast=True), button(),
        {"type": "LineupHeroSkillShow", "fields": {"Icon": "Icon", "LvText": "Lv", "Label": "Name"}},
    ], [
        node("Icon", [rect(pos=(0, 18), size=(64, 64)), image("emoji/✨", WHITE, preserve=True)]),
        label("Name", "", (0, -42), (112, 40), 20, align=4, wrap=True),
        label("Lv", "", (28, 54), (60, 26), 18, align=5, color=GOLD),
    ])


def child(tree, name):
    return next(c for c in tree["children"] if c["name"] == name)


def update_scene(path):
    scene = json.load(open(path, encoding="utf-8"))
    screens = child(scene, "Screens")["children"]
    at = [c["name"] for c in screens].index("Lineup")
    screens[at] = screen("Screens/Lineup/", "Screens/")
    names = [c["name"] for c in screens]
    layer = card_show("Screens/" + CARD_SHOW + "/")
    if CARD_SHOW in names:
        screens[names.index(CARD_SHOW)] = layer
    else:
        screens.insert(at + 1, layer)
    # The top bar with its lineup button is tools/make_reward_screens.py's.
    # The card list is the screen's card grid now.
    scene["children"] = [c for c in scene["children"] if c["name"] != "LineupCards"]
    manager = child(scene, "BattleManager")
    next(c for c in manager["components"] if c["type"] == "BattleManager")["fields"]["LineupCards"] = \
        "Screens/Lineup/Cards"
    write_json(path, scene)


if __name__ == "__main__":
    # Alone, the screen template's card panel reference names the layer as a scene places it beside.
    write_json(SCREEN, screen("", "Screens/"))
    write_json(CARD_SHOW_SCREEN, card_show(""))
    write_json(os.path.join(WIDGETS, "LineupCardSlot.json"), slot("LineupCardSlot", CARD_CELL))
    write_json(os.path.join(WIDGETS, "LineupItemSlot.json"), slot("LineupItemSlot", ITEM_CELL))
    write_json(os.path.join(WIDGETS, "EvolutionIRoot.json"), evolution_option())
    write_json(os.path.join(WIDGETS, "LineupHeroSkillShow.json"), skill_slot())
    for p in SCENES:
        update_scene(p)
