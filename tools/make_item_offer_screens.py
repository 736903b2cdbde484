#!/usr/bin/env python3
"""Writes the consumable, relic and engraving offers: content/templates/screens/SelectConsumables.json,
SelectSacred.json and SelectEngraving.json, and the same trees as the "Screens/SelectConsumables",
"Screens/SelectSacred" and "Screens/SelectEngraving" objects of every battle scene (references there
are paths from the scene's root, so the scene copy carries the prefix "Screens/<name>/"). The weight
tables are the screens' own fields. Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_item_offer_screens.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, BATTLE_SCENES as SCENES

# NORMAL, RARE, EPIC, LEGEND percent weights of the three slots per visit; the last slot is the
# lucky one. Relics run a little rarer than consumables.
CONSUMABLE_VISITS = [
    ([65, 28, 7, 0], [50, 33, 14, 3]),
    ([55, 32, 11, 2], [42, 35, 18, 5]),
    ([45, 35, 16, 4], [32, 37, 23, 8]),
    ([35, 37, 21, 7], [24, 36, 28, 12]),
]
CONSUMABLE_BOSS = ([15, 40, 32, 13], [0, 30, 45, 25])
RELIC_VISITS = [
    ([70, 25, 5, 0], [55, 30, 12, 3]),
    ([60, 30, 9, 1], [45, 35, 16, 4]),
    ([50, 33, 14, 3], [35, 38, 20, 7]),
    ([40, 35, 20, 5], [28, 37, 25, 10]),
]
RELIC_BOSS = ([10, 40, 35, 15], [0, 30, 45, 25])

# Offer items are 300 x 420; one slot is 360 wide.
SLOT = 360
ROW_POS = (0, 10)
ITEM_FRAME = (324, 444)


def weights(w):
    return {"probability": {str(rank): value for rank, value in enumerate(w)}}


def table(common, lucky):
    return {"OptionProbabilityDatas": [weights(common)] * 2 + [weights(lucky)]}


def label(name, value, size, color=WHITE, pos=(0, 0), box=(100, 60)):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, color=color, wrap=False)])


def action(name, caption, pos, color):
    return node(name, [rect(pos=pos, size=(250, 84)), image("ui/button", color, raycast=True), button()], [
        node("Label", [stretch(), ui_text(caption, 36, wrap=False)]),
    ])


def screen(name, title, hint, slots, controller, prefix, skip=True):
    def ref(path):
        return prefix + path

    row = (SLOT * slots, 440)
    fields = {
        "UICloseData": {"CloseEvent": 0},
        "ItemListRoot": ref("ItemListRoot"),
        "SelectBack": ref("ItemFrameRoot/SelectBack"),
        "EnterBtn": ref("EnterBtn"),
    }
    fields.update(controller(ref))
    buttons = [action("EnterBtn", "选择", (200 if skip else 0, -290), "#D9822BFF")]
    if skip:
        buttons.insert(0, action("SkipBtn", "跳过", (-200, -290), "#5A6472FF"))
    return node(name, [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 45, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": fields.pop("type"), "fields": fields},
    ], [
        # Dims and blocks what lies behind the offer.
        node("Back", [stretch(), image("ui/rect", "#0B1018F0", raycast=True)]),
        label("Title", title, 44, GOLD, pos=(0, 305), box=(700, 64)),
        label("Hint", hint, 26, "#C9D1DCFF", pos=(0, 258), box=(900, 40)),
        # Lies exactly over the item row, so an item's place is also the frame's.
        node("ItemFrameRoot", [rect(pos=ROW_POS, size=row)], [
            node("SelectBack", [rect(size=ITEM_FRAME), image("ui/panel", "#7FE3FFFF")], active=False),
        ]),
        node("ItemListRoot", [rect(pos=ROW_POS, size=row)]),
    ] + buttons, active=False)


def drawn_offer(type_name, visits, boss):
    return lambda ref: {"type": type_name, "SkipBtn": ref("SkipBtn"),
                        "ProbabilityDatas": [table(*v) for v in visits], "BossProbabilityDatas": table(*boss)}


def engraving_offer(ref):
    return {"type": "SelectRandomEngraving", "CurrentEngravingRange": v2(-1, -1)}


OFFERS = {
    "SelectConsumables": lambda prefix: screen(
        "SelectConsumables", "选择一件消耗品", "战斗准备时拖到随从身上使用", 3,
        drawn_offer("SelectConsumablesContrl", CONSUMABLE_VISITS, CONSUMABLE_BOSS), prefix),
    "SelectSacred": lambda prefix: screen(
        "SelectSacred", "选择一件圣物", "圣物在整局中持续生效", 3,
        drawn_offer("SelectSacredContrl", RELIC_VISITS, RELIC_BOSS), prefix),
    "SelectEngraving": lambda prefix: screen(
        "SelectEngraving", "选择一个印刻", "你选择的印刻归你，另一个归敌人", 2, engraving_offer, prefix, skip=False),
}


if __name__ == "__main__":
    for name, make in OFFERS.items():
        write_json(os.path.join(SCREENS, name + ".json"), make(""))
    for p in SCENES:
        replace_scene_screens(p, OFFERS)
