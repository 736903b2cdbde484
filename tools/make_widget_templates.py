#!/usr/bin/env python3
"""Writes the item widget templates into content/templates/widgets/.

One unit card, relic stack, consumable stack and offer item per rank, and the engraving widget.
The rank shows in the frame's colour (the sprites widget/*_<RANK> of content/sprites.json) and in
the rank name on cards. Sizes are in reference units; callers scale the widgets (0.3 in the card
grid, 0.38 in the hand, 0.5 in detail panels, 0.6 in offers and stacks).
It also writes the widget/ sprites into content/sprites.json (after the icon/ entries).
Run from anywhere: python3 tools/make_widget_templates.py
"""
import os

from ui_templates import GOLD, MIDDLE_CENTER, MIDDLE_LEFT, UPPER_LEFT, WHITE, button, image, node, text, v2, write_json
from ui_templates import replace_sprites
from ui_templates import rect as ui_rect
from ui_templates import stretch as ui_stretch

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(CONTENT, "templates", "widgets")

# Rank, its name on cards, and the colour of its frame and name (also in sprites.json).
RANKS = [
    ("NORMAL", "普通", "#C9D1DC"),
    ("RARE", "稀有", "#4A94FF"),
    ("EPIC", "史诗", "#B065F5"),
    ("LEGEND", "传说", "#FFB02E"),
    ("HERO_FOREST", "森林英雄", "#4CC765"),
    ("HERO_STONE", "岩石英雄", "#B59A7A"),
    ("SPECIAL", "特殊", "#F05454"),
]

SOFT = "#D8DEE8FF"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return ui_stretch()
    return ui_rect(pos, size, anchor_min=anchor, pivot=pivot)


def label(name, value, pos, size, font, align=MIDDLE_CENTER, color=WHITE):
    return node(name, [rect(pos, size), text(value, font, align, color)])


def card(rank, rank_name, colour):
    # 400 x 560: the preview in the upper half, the name (or the explanation) below it, the bonds
    # and the attack / HP row at the bottom.
    fields = {
        "PreviewRoot": "PreviewRoot",
        "Preview": None,
        "ATKText": "Stats/ATK/Value",
        "HPText": "Stats/HP/Value",
        "normal": "Normal",
        "NameText": "Normal/NameText",
        "explain": "Explain",
        "explainNameText": "Explain/NameText",
        "explainText": "Explain/Text",
        "TrammelsText": "TrammelsText",
        "PromotionFrameBig": "PromotionFrameBig",
        "PromotionFrameSmall": "PromotionFrameSmall",
        "PromotionPromptText": "PromotionPromptText",
    }
    return node(f"CardBase_{rank}", [
        rect(size=(400, 560)),
        image(f"widget/card_{rank}", raycast=True),
        button(),
        {"type": "CardBase", "fields": fields},
    ], [
        label("RankText", rank_name, (-75, 244), (220, 40), 30, MIDDLE_LEFT, colour + "FF"),
        node("PreviewRoot", [rect((0, 110), (240, 240))]),
        node("Normal", [rect(stretch=True)], [
            label("NameText", "", (0, -45), (360, 60), 44, MIDDLE_CENTER, colour + "FF"),
        ]),
        node("Explain", [rect(stretch=True)], [
            label("NameText", "", (0, -15), (360, 48), 38, MIDDLE_CENTER, colour + "FF"),
            label("Text", "", (0, -100), (360, 110), 24, UPPER_LEFT, SOFT),
        ], active=False),
        label("TrammelsText", "", (0, -180), (360, 40), 28, MIDDLE_CENTER, SOFT),
        node("Stats", [rect(stretch=True)], [
            node("ATK", [rect((-95, -235), (170, 56))], [
                node("Icon", [rect((-57, 0), (50, 50)), image("emoji/🗡️", preserve=True)]),
                label("Value", "", (30, 0), (110, 56), 40, MIDDLE_LEFT),
            ]),
            node("HP", [rect((95, -235), (170, 56))], [
                node("Icon", [rect((-57, 0), (50, 50)), image("emoji/❤️", preserve=True)]),
                label("Value", "", (30, 0), (110, 56), 40, MIDDLE_LEFT),
            ]),
        ]),
        node("PromotionFrameSmall", [rect((0, 0), (412, 572)), image("widget/promotion_small")], active=False),
        node("PromotionFrameBig", [rect((0, 0), (420, 580)), image("widget/promotion_big")], active=False),
        # Above the frame, clear of the lifted preview.
        node("PromotionPromptText", [rect((0, 312), (240, 44)), text("可合成", 34, MIDDLE_CENTER, GOLD)],
             active=False),
    ])


def stack(kind, component, rank):
    # 160 x 200: the icon, the name under it, the count badge at the top right; the explanation
    # hangs below the stack.
    fields = {
        "NameText": "NameText",
        "Image": "Icon",
        "explain": "Explain",
        "explainText": "Explain/Text",
        "itemNumRoot": "Badge",
        "itemNumText": "Badge/Text",
        "itemNum": 1,
    }
    return node(f"{kind}_{rank}", [
        rect(size=(160, 200)),
        image(f"widget/item_{rank}", raycast=True),
        button(),
        {"type": component, "fields": fields},
    ], [
        node("Icon", [rect((0, 22), (112, 112)), image("", preserve=True)]),
        label("NameText", "", (0, -68), (150, 40), 24),
        node("Badge", [rect((58, 78), (56, 44)), image("widget/badge")], [
            label("Text", "x1", (0, 0), (56, 44), 22),
        ], active=False),
        node("Explain", [rect((0, -165), (240, 120)), image("widget/explain_panel")], [
            label("Text", "", (0, 0), (224, 108), 20, UPPER_LEFT, SOFT),
        ], active=False),
    ])


def offer(name, component, frame, with_tag):
    # 300 x 420: the category tag on top, the icon, the name and the explanation.
    fields = {
        "NameText": "NameText",
        "Image": "Icon",
        "explain": "Explain",
        "explainText": "Explain/Text",
    }
    if with_tag:
        fields["Tag"] = "Tag"
    children = [
        node("Icon", [rect((0, 80), (170, 170)), image("", preserve=True)]),
        label("NameText", "", (0, -30), (280, 50), 36),
        node("Explain", [rect((0, -135), (270, 140))], [
            label("Text", "", (0, 0), (270, 140), 24, UPPER_LEFT, SOFT),
        ], active=False),
    ]
    if with_tag:
        children.insert(0, label("Tag", "", (0, 185), (200, 36), 26, MIDDLE_CENTER, SOFT))
    return node(name, [
        rect(size=(300, 420)),
        image(frame, raycast=True),
        button(),
        {"type": component, "fields": fields},
    ], children)


def write(name, tree):
    write_json(os.path.join(OUT, name + ".json"), tree)


def frame(size, radius, outline, width, fill="#262B36"):
    return {"shape": "roundrect", "size": list(size), "radius": radius, "fill": fill, "outline": outline,
            "outlineWidth": width}


def sprites():
    out = {}
    for rank, _, colour in RANKS:
        out[f"widget/card_{rank}"] = frame((200, 280), 16, colour, 8)
        out[f"widget/item_{rank}"] = frame((80, 100), 10, colour, 5)
        out[f"widget/offer_{rank}"] = frame((150, 210), 14, colour, 6)
    out["widget/engraving"] = frame((150, 210), 14, "#3CC8C8", 6, fill="#1F2A33")
    out["widget/promotion_small"] = frame((206, 286), 18, "#FFE08A", 4, fill="#00000000")
    out["widget/promotion_big"] = frame((210, 290), 20, "#FFC400", 9, fill="#00000000")
    out["widget/badge"] = {"shape": "roundrect", "size": [56, 44], "radius": 18, "fill": "#C0392BFF"}
    out["widget/explain_panel"] = frame((120, 60), 10, "#FFFFFF40", 2, fill="#141820E6")
    return out


def write_sprites():
    replace_sprites("widget/", "icon/", sprites())


def main():
    os.makedirs(OUT, exist_ok=True)
    write_sprites()
    for rank, rank_name, colour in RANKS:
        write(f"CardBase_{rank}", card(rank, rank_name, colour))
        write(f"SacredBase_{rank}", stack("SacredBase", "SacredBase", rank))
        write(f"EvolutionItem_{rank}", stack("EvolutionItem", "EvolutionItemBase", rank))
        write(f"SelectItem_{rank}", offer(f"SelectItem_{rank}", "SelectItemBase", f"widget/offer_{rank}", True))
    write("EngravingBase", offer("EngravingBase", "EngravingBase", "widget/engraving", False))


if __name__ == "__main__":
    main()
