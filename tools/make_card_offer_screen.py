#!/usr/bin/env python3
"""Writes the card offer: content/templates/screens/SelectCard.json, and the same tree as the
"Screens/SelectCard" object of every battle scene (references there are paths from the scene's
root, so the scene copy carries the prefix "Screens/SelectCard/"). The weight tables are the
screen's own fields. Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_card_offer_screen.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, BATTLE_SCENES as SCENES

SCREEN = os.path.join(CONTENT, "templates", "screens", "SelectCard.json")

# NORMAL, RARE, EPIC, LEGEND percent weights of the four slots; the last slot is the lucky one.
VISITS = [
    ([70, 25, 5, 0], [55, 30, 12, 3]),
    ([60, 30, 9, 1], [45, 35, 16, 4]),
    ([50, 33, 14, 3], [35, 38, 20, 7]),
    ([40, 35, 20, 5], [28, 37, 25, 10]),
    ([30, 36, 26, 8], [20, 35, 30, 15]),
]
BOSS = ([10, 40, 35, 15], [0, 30, 45, 25])

# The card row: four cards of 400 x 560 at 0.6.
ROW_POS = (0, 30)
ROW_SIZE = (1080, 360)


def weights(w):
    return {"probability": {str(rank): value for rank, value in enumerate(w)}}


def table(common, last):
    return {"OptionProbabilityDatas": [weights(common)] * 3 + [weights(last)]}


def text(value, size, color=WHITE):
    return ui_text(value, size, color=color, wrap=False)


def label(name, value, size, color=WHITE, pos=(0, 0), size_box=None):
    if size_box:
        return node(name, [rect(pos=pos, size=size_box), text(value, size, color)])
    return node(name, [stretch(), text(value, size, color)])


def screen(prefix):
    def ref(path):
        return prefix + path

    refresh = node("UpdateCostBtn", [rect(pos=(-300, -282), size=(250, 84)),
                                     image("ui/button", "#3A6EA5FF", raycast=True), button()], [
        label("Label", "刷新", 34, pos=(-50, 0), size_box=(100, 60)),
        node("Coin", [rect(pos=(30, 0), size=(42, 42)), image("emoji/🪙", WHITE, preserve=True)]),
        label("UpdateCostText", "3", 36, GOLD, pos=(78, 0), size_box=(60, 60)),
    ])
    free_line = label("FreeUpdataText", "剩余 0 次免费刷新", 28, GOLD, pos=(-300, -220), size_box=(420, 44))
    free_line["active"] = False
    # The row holds the switch button, which holds its mark.
    auto_row = node("AutoUpgradeRow", [rect(pos=(0, -282), size=(250, 84))], [
        node("AutoUpgradeBtn", [rect(pos=(-80, 0), size=(60, 60)),
                                image("ui/button", "#E9DFC4FF", raycast=True), button()], [
            node("AutoUpgradeSwitch", [rect(size=(48, 48)), image("emoji/✅", WHITE, preserve=True)]),
        ]),
        label("Label", "自动合成", 30, pos=(40, 0), size_box=(160, 60)),
    ])
    enter = node("EnterBtn", [rect(pos=(300, -282), size=(250, 84)),
                              image("ui/button", "#D9822BFF", raycast=True), button()], [
        label("Label", "选择", 36),
    ])
    glow = node("EnterBtnEffect", [rect(pos=(300, -282), size=(274, 108)), image("ui/button", "#FFD54A90")],
                active=False)
    return node("SelectCard", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 45, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "SelectCardContrl", "fields": {
            "UICloseData": {"CloseEvent": 0},
            "CardListRoot": ref("CardListRoot"),
            "UpdateCostBtn": ref("UpdateCostBtn"),
            "baseCost": 3,
            "SelectCardBack": ref("CardFrameRoot/SelectCardBack"),
            "AutoUpgradeSwitch": ref("AutoUpgradeRow/AutoUpgradeBtn/AutoUpgradeSwitch"),
            "UpdateCostText": ref("UpdateCostBtn/UpdateCostText"),
            "EnterBtn": ref("EnterBtn"),
            "EnterBtnEffect": ref("EnterBtnEffect"),
            "FreeUpdataText": ref("FreeUpdataText"),
            "ProbabilityDatas": [table(*v) for v in VISITS],
            "BossProbabilityDatas": table(*BOSS),
        }},
    ], [
        # Dims and blocks what lies behind the offer.
        node("Back", [stretch(), image("ui/rect", "#0B1018F0", raycast=True)]),
        label("Title", "选择一名随从", 44, GOLD, pos=(0, 300), size_box=(600, 70)),
        # Lies exactly over the card row, so a card's place is also the frame's.
        node("CardFrameRoot", [rect(pos=ROW_POS, size=ROW_SIZE)], [
            node("SelectCardBack", [rect(size=(284, 382)), image("ui/panel", "#7FE3FFFF")], active=False),
        ]),
        node("CardListRoot", [rect(pos=ROW_POS, size=ROW_SIZE)]),
        free_line,
        refresh,
        auto_row,
        glow,
        enter,
    ], active=False)


if __name__ == "__main__":
    write_json(SCREEN, screen(""))
    for p in SCENES:
        replace_scene_screens(p, {"SelectCard": screen})
