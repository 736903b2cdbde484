#!/usr/bin/env python3
"""Writes the shop: content/templates/screens/Shop.json, its shelf slot templates
(content/templates/widgets/ShopArticleItemBack.json, ShopSacredBack.json) and price tag templates per
rank (ShopEvolutionItem_<RANK>.json, ShopSacredItem_<RANK>.json, named by the game root's
ShopEvolutionItemRankSprite / ShopSacredItemRankSprite), and the same screen as the "Screens/Shop"
object of every battle scene (references there are paths from the scene's root, so the scene copy
carries the prefix "Screens/Shop/"). Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_shop_screen.py
"""
import os

from make_widget_templates import RANKS
from ui_templates import replace_scene_screens, GOLD, MIDDLE_LEFT, UPPER_LEFT, WHITE, image, node, rect, stretch, v2, write_json
from ui_templates import button as ui_button
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, WIDGETS, BATTLE_SCENES as SCENES

PANEL = "#1A2333F0"
SOFT = "#D8DEE8FF"
# Only the four ranks a shop draws have tags.
SHOP_RANKS = RANKS[:4]

# NORMAL, RARE, EPIC, LEGEND percent weights of every draw.
PROBABILITY = [55, 30, 12, 3]

TAG = (150, 200)
SLOT = (164, 214)
SPACING = 18
SHELF_X = -250

STANDBY = ["欢迎光临！随便看看吧。", "走过路过，不要错过！", "今天的货都是刚到的。"]
SELECT = ["好眼光！这件很抢手。", "这个嘛，物有所值。", "喜欢就带走吧。"]
NO_MONEY = ["金币不够哦，下次再来吧。", "小本生意，概不赊账。"]
BUY_END = ["谢谢惠顾！", "祝你一路顺风！", "用得好再来光顾。"]


def label(name, value, pos, box, size, align=4, color=WHITE, wrap=False):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, align=align, color=color, wrap=wrap)])


def tag(kind, component, rank):
    # The icon, the name under it and the price at the bottom; the discount badge at the top right.
    fields = {"NameText": "NameText", "Image": "Icon", "costText": "Price/Cost", "costOffText": "Off/Text",
              "costOff": 1}
    return node(f"{kind}_{rank}", [
        rect(size=TAG),
        image(f"widget/item_{rank}", raycast=True),
        {"type": component, "fields": fields},
    ], [
        node("Icon", [rect(pos=(0, 30), size=(96, 96)), image("", preserve=True)]),
        label("NameText", "", (0, -36), (140, 34), 22),
        node("Price", [rect(pos=(0, -70), size=(120, 34))], [
            node("Coin", [rect(pos=(-28, 0), size=(26, 26)), image("emoji/🪙", preserve=True)]),
            label("Cost", "", (22, 0), (70, 34), 26, align=MIDDLE_LEFT),
        ]),
        node("Off", [rect(pos=(52, 84), size=(66, 50)), image("widget/badge")], [
            label("Text", "", (0, 0), (66, 50), 16, wrap=True),
        ], active=False),
    ])


def slot(name):
    return node(name, [rect(size=SLOT), image("ui/panel", "#FFFFFF12")])


def shelf(name, caption, y):
    # Both shelves are four slots wide; the layout centres a shorter row.
    width = 4 * SLOT[0] + 3 * SPACING
    return [
        label(name + "Title", caption, (SHELF_X - width / 2 + 150, y + 125), (300, 34), 26, align=MIDDLE_LEFT,
              color=GOLD),
        node(name, [rect(pos=(SHELF_X, y), size=(width, SLOT[1])),
                    {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": SPACING}}]),
    ]


def text_button(name, caption, pos, colour, size=(220, 76)):
    return node(name, [rect(pos=pos, size=size), image("ui/button", colour, raycast=True), ui_button()],
                [label("Label", caption, (0, 0), size, 34)])


def screen(prefix):
    def ref(path):
        return prefix + path

    fields = {
        "OffNum": 1, "ConsumablesNum": 4, "SacredNum": 3,
        "ProbabilityData": {str(rank): w for rank, w in enumerate(PROBABILITY)},
        "ConsumablesRoot": ref("ConsumablesRoot"),
        "SacredRoot": ref("SacredRoot"),
        "SelectBack": ref("SelectBack"),
        "ShopArticleItemBackPrefab": "widgets/ShopArticleItemBack",
        "ShopSacredBackPrefab": "widgets/ShopSacredBack",
        "InfoRoot": ref("InfoRoot"),
        "Icon": ref("InfoRoot/Icon"),
        "Name": ref("InfoRoot/Name"),
        "Explain": ref("InfoRoot/Explain"),
        "TalkText": ref("Keeper/Bubble/TalkText"),
        "BuyButton": ref("InfoRoot/ShopBuyBtn"),
        "CloseBtn": ref("ShopCloseBtn"),
        "StandbyText": STANDBY, "SelectText": SELECT, "NoMoneyText": NO_MONEY, "BuyEnd": BUY_END,
    }
    # Below the top bar (35), so the gold counter stays in sight.
    return node("Shop", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 30, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "Shop", "fields": fields},
    ], [
        # Dims and blocks what lies behind the shop.
        node("Back", [stretch(), image("ui/rect", "#0B1018F8", raycast=True)]),
        label("Title", "商店", (-250, 318), (400, 60), 44, color=GOLD),
        node("Keeper", [rect(pos=(-250, 255), size=(760, 70))], [
            node("Face", [rect(pos=(-340, 0), size=(64, 64)), image("emoji/🧙", preserve=True)]),
            node("Bubble", [rect(pos=(40, 0), size=(660, 56)), image("ui/panel", "#FFFFFF1E")], [
                label("TalkText", "", (0, 0), (630, 50), 26, align=MIDDLE_LEFT, color=SOFT),
            ]),
        ]),
    ] + shelf("ConsumablesRoot", "消耗品", 60) + shelf("SacredRoot", "圣物", -215) + [
        node("SelectBack", [rect(size=(SLOT[0] + 14, SLOT[1] + 14)), image("ui/panel", "#7FE3FFFF")], active=False),
        node("InfoRoot", [rect(pos=(420, -20), size=(360, 520)), image("ui/panel", PANEL)], [
            node("Icon", [rect(pos=(0, 160), size=(140, 140)), image("", preserve=True)]),
            label("Name", "", (0, 62), (330, 48), 34, color=GOLD),
            label("Explain", "", (0, -70), (320, 200), 24, align=UPPER_LEFT, color=SOFT, wrap=True),
            text_button("ShopBuyBtn", "购买", (0, -210), "#D9822BFF"),
        ], active=False),
        text_button("ShopCloseBtn", "离开", (420, -318), "#5A6472FF", size=(200, 64)),
    ], active=False)


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "Shop.json"), screen(""))
    write_json(os.path.join(WIDGETS, "ShopArticleItemBack.json"), slot("ShopArticleItemBack"))
    write_json(os.path.join(WIDGETS, "ShopSacredBack.json"), slot("ShopSacredBack"))
    for rank, _, _ in SHOP_RANKS:
        write_json(os.path.join(WIDGETS, f"ShopEvolutionItem_{rank}.json"),
                   tag("ShopEvolutionItem", "ShopEvolutionItemBase", rank))
        write_json(os.path.join(WIDGETS, f"ShopSacredItem_{rank}.json"), tag("ShopSacredItem", "ShopSacredBase", rank))
    for p in SCENES:
        replace_scene_screens(p, {"Shop": screen})
