#!/usr/bin/env python3
"""Writes the unit guide:
- content/templates/screens/IllustratedGuide.json: the screen (FigureIllustratedGuideContrl, hidden), its
  scrolling plane with one slot for every unit of the unit library that is not an enemy, grouped by rank into the
  sections 普通, 稀有, 史诗 and 传说 (rows of 4, the slots directly in their rows: the plane builds slots at most
  two levels deep), a tab per section, the detail panel, the counter and a close button;
- content/templates/widgets/: IllustratedGuideCard_<RANK> (the card of a guide slot, ranks 0 to 3) and
  IllustratedGuideEmpty (the slot of a unit not unlocked yet);
- the ranks 0 to 3 of IllustratedGuideCardRankSprite in content/GameRoot.json (the others stay empty).
Run from anywhere: python3 tools/make_guide_screen.py
"""
import json
import os
import re

from ui_templates import CONTENT, GOLD, MIDDLE_CENTER, MIDDLE_LEFT, SCREENS, UPPER_LEFT, WHITE, WIDGETS
from ui_templates import button, image, node, rect, stretch, text, v2, write_json

# The sections, by rank: enumeration value, template suffix, title and colour (as the unit cards' frames).
SECTIONS = [(0, "NORMAL", "普通", "#C9D1DC"), (1, "RARE", "稀有", "#4A94FF"),
            (2, "EPIC", "史诗", "#B065F5"), (3, "LEGEND", "传说", "#FFB02E")]
PER_ROW = 4
SLOT = (150, 210)
SLOT_STEP = 170
ROW_HEIGHT = 226
TITLE_HEIGHT = 56
VIEW = (700, 560)  # the plane's visible part, left of the detail panel
PANEL = (490, 560)
TOP = 140  # the band above the plane and the panel: title, counter and tabs
EMPTY = "widgets/IllustratedGuideEmpty"
SOFT = "#D8DEE8FF"
ROOT = "IllustratedGuide"


def label(name, value, pos, size, font, align=MIDDLE_CENTER, color=WHITE, anchor=(0.5, 0.5), wrap=False):
    return node(name, [rect(pos, size, anchor_min=anchor, pivot=anchor), text(value, font, align, color, wrap=wrap)])


def push_button(name, caption, pos, size, color, anchor, component=None, font=28):
    comps = [rect(pos, size, anchor_min=anchor, pivot=anchor), image("ui/button", color, raycast=True), button()]
    if component:
        comps.append(component)
    return node(name, comps, [label("Label", caption, (0, 0), size, font)])


def units():
    with open(os.path.join(CONTENT, "libraries", "FigureLibConfig.json"), encoding="utf-8") as f:
        dic = json.load(f)["dic"]
    return {int(k): v for k, v in dic.items() if not v.get("IsEnemy", False)}


def card(rank, colour):
    return node("IllustratedGuideCard_" + rank, [
        rect(size=SLOT), image("widget/offer_" + rank, raycast=True), button(),
        {"type": "IllustratedGuideCardBase", "fields": {"AnimationRoot": "AnimationRoot", "NameText": "NameText"}},
    ], [
        node("AnimationRoot", [rect((0, 22), (120, 120))]),
        label("NameText", "", (0, -70), (140, 40), 26, color=colour + "FF"),
    ])


def empty_slot():
    return node("IllustratedGuideEmpty", [rect(size=SLOT), image("ui/panel_framed", "#1C222DFF")], [
        node("Icon", [rect((0, 18), (64, 64)), image("emoji/🔒", "#FFFFFF80", preserve=True)]),
        label("Text", "未解锁", (0, -70), (140, 36), 22, color="#7A8494FF"),
    ])


def top_node(name, components, y, height, children=None):
    # A plane child hanging from the plane's top edge, `y` below it.
    return node(name, [rect((0, -y), (VIEW[0], height), anchor_min=(0.5, 1), pivot=(0.5, 1))] + components, children)


def plane(by_rank):
    children, tabs, y = [], [], 0
    for value, rank, title, colour in SECTIONS:
        ids = sorted(i for i, u in by_rank.items() if u["Rank"] == value)
        tabs.append((title, colour, y))
        children.append(top_node("Section_" + rank, [], y, TITLE_HEIGHT, [
            label("Title", title, (24, 0), (300, TITLE_HEIGHT), 32, MIDDLE_LEFT, colour + "FF", anchor=(0, 0.5)),
            node("Line", [rect((0, 4), (-48, 2), anchor_min=(0, 0), anchor_max=(1, 0)), image("ui/rect", colour + "80")]),
        ]))
        y += TITLE_HEIGHT
        for r in range(0, len(ids), PER_ROW):
            row = ids[r:r + PER_ROW]
            slots = [node("Slot_%d" % i, [rect(((k - (PER_ROW - 1) / 2) * SLOT_STEP, 0), SLOT),
                                          {"type": "IllustratedGuideItem", "fields": {"FigureID": i}}])
                     for k, i in enumerate(row)]
            children.append(top_node("%s_Row%d" % (rank, r // PER_ROW + 1), [], y + 8, SLOT[1], slots))
            y += ROW_HEIGHT
    return children, tabs, y + 8


def attribute_rows():
    names = [("HP", "生命"), ("ATK", "攻击"), ("CRT", "暴击"), ("ASPEED", "攻速"),
             ("DODGE", "闪避"), ("CRT_D", "暴伤"), ("VAMPIRE", "吸血"), ("MSPEED", "移速")]
    rows = []
    for k, (field, caption) in enumerate(names):
        x = -112 if k % 2 == 0 else 112
        y = 96 - (k // 2) * 62
        rows.append(node(field, [rect((x, y), (212, 54)), image("ui/button", "#FFFFFF14")], [
            label("Name", caption, (14, 0), (90, 54), 24, MIDDLE_LEFT, SOFT, anchor=(0, 0.5)),
            label("Value", "", (-14, 0), (110, 54), 28, 5, GOLD, anchor=(1, 0.5)),
        ]))
    return rows


def info_panel():
    base = "Info/"
    fields = {"CardRoot": base + "CardRoot", "TagIcon": base + "TagIcon", "RankText": base + "RankText",
              "ExplainText": base + "ExplainText", "AttribiteRoot": base + "AttribiteRoot"}
    for f in ["HP", "ATK", "CRT", "ASPEED", "DODGE", "CRT_D", "VAMPIRE", "MSPEED"]:
        fields[f] = base + "AttribiteRoot/" + f + "/Value"
    return node("Info", [
        rect((-30, -TOP), PANEL, anchor_min=(1, 1), pivot=(1, 1)), image("ui/rect", "#1A2333FF"),
        {"type": "IllustratedGuideInfo", "fields": fields},
    ], [
        node("CardRoot", [rect((-140, 150), SLOT)]),
        node("TagIcon", [rect((-20, 226), (52, 52)), image("", preserve=True)]),
        label("RankText", "?", (125, 226), (200, 48), 34, MIDDLE_LEFT, GOLD),
        label("ExplainText", "?", (95, 120), (280, 150), 22, UPPER_LEFT, SOFT, wrap=True),
        node("AttribiteRoot", [rect((0, -132), (450, 250))], attribute_rows()),
    ])


def screen():
    by_rank = units()
    children, tabs, height = plane(by_rank)
    tab_buttons = [push_button("Tab_" + title, title, (310 + 120 * k, -82), (110, 50), colour + "FF", (0, 1),
                               {"type": "IllustratedGuideTagBtn", "fields": {"PlanePos": y}}, font=26)
                   for k, (title, colour, y) in enumerate(tabs)]
    fields = {"emptyObj": EMPTY, "IllustratedGuideInfo": "Info", "IllustratedGuidePlane": "View",
              "UnlockText": "UnlockText", "CloseBtn": "CloseBtn"}
    view = node("View", [
        rect((30, -TOP), VIEW, anchor_min=(0, 1), pivot=(0, 1)), image("ui/rect", "#141B27FF", raycast=True),
        {"type": "ScrollRect", "fields": {"content": "View/Plane", "viewport": "View", "horizontal": False,
                                          "vertical": True}},
        {"type": "IllustratedGuidePlane", "fields": {"plane": "View/Plane"}},
    ], [
        node("Plane", [rect((0, 0), (VIEW[0], height), anchor_min=(0.5, 1), pivot=(0.5, 1))], children),
    ])
    return node(ROOT, [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 70, "referenceResolution": v2(1280, 720), "matchWidthOrHeight": 1}},
        {"type": "FigureIllustratedGuideContrl", "fields": fields},
    ], [
        node("Back", [stretch(), image("ui/rect", "#0B1018FF", raycast=True)]),
        label("Title", "图鉴", (40, -24), (200, 64), 48, MIDDLE_LEFT, GOLD, anchor=(0, 1)),
        label("UnlockText", "已解锁 0/%d" % len(by_rank), (40, -82), (260, 50), 28, MIDDLE_LEFT, SOFT, anchor=(0, 1)),
    ] + tab_buttons + [
        view,
        info_panel(),
        push_button("CloseBtn", "关闭", (-30, -30), (120, 56), "#4A5568FF", (1, 1)),
    ], active=False)


def set_rank_templates():
    path = os.path.join(CONTENT, "GameRoot.json")
    with open(path, encoding="utf-8") as f:
        data = f.read()
    start = data.index('"IllustratedGuideCardRankSprite": {')
    end = data.index("}", start)
    block = data[start:end]
    for value, rank, _title, _colour in SECTIONS:
        block = re.sub(r'"%d": "[^"]*"' % value, '"%d": "widgets/IllustratedGuideCard_%s"' % (value, rank), block)
    with open(path, "w", encoding="utf-8") as f:
        f.write(data[:start] + block + data[end:])


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "IllustratedGuide.json"), screen())
    for _value, rank, _title, colour in SECTIONS:
        write_json(os.path.join(WIDGETS, "IllustratedGuideCard_" + rank + ".json"), card(rank, colour))
    write_json(os.path.join(WIDGETS, "IllustratedGuideEmpty.json"), empty_slot())
    set_rank_templates()
