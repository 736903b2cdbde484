#!/usr/bin/env python3
"""Writes the chapter reward panel and the small reward pieces:
- the panel "GetReward" (ChapterGetReward, hidden), which chapter selection places in its scene, with each
  chapter's clear rewards (diamonds) and the units shown with them (the units the chapter's scene unlocks, read
  from its AreaContrl), written by tools/make_chapter_select_screen.py;
- content/templates/widgets/: GlobalRewardItem.json (one reward of the panel), GetRewardEffect.json (the spark a
  claimed card sends off), GeneralRewardIcon.json (a reward with name and amount) and UI_False.json (a miss).
Run from anywhere: python3 tools/make_chapter_reward_panel.py
"""
import json
import os
from collections import OrderedDict

from ui_templates import GOLD, MIDDLE_CENTER, MIDDLE_LEFT, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, WIDGETS

# Opaque back and a near-opaque dim over the whole screen: nothing of the entry reads through.
PANEL = "#1A2333FF"
DIM = "#05080DF0"
ORANGE = "#D9822BFF"
GREY = "#4A5568FF"
DIAMOND = 6  # REWARD 钻石
# Diamonds each chapter pays, first to last.
CHAPTER_DIAMONDS = [100, 150, 200, 250, 300]
# The background's height; its width follows the cards (the panel sets it).
BACK_SIZE = (492, 560)
CARD_SHOWN = (160, 224)  # a card at the panel's 0.4


def text(value, size, color=WHITE, align=MIDDLE_CENTER):
    return ui_text(value, size, align=align, color=color, wrap=False)


def label(name, value, size, color=WHITE, pos=(0, 0), box=(200, 60), anchor=(0.5, 0.5), align=MIDDLE_CENTER):
    return node(name, [rect(pos=pos, size=box, anchor_min=anchor, pivot=anchor), text(value, size, color, align)])


def push_button(name, caption, pos, color, size, anchor=(0.5, 0.5), font=30):
    return node(name, [rect(pos=pos, size=size, anchor_min=anchor, pivot=anchor), image("ui/button", color, raycast=True),
                       button()], [label("Label", caption, font, box=size)])


def row(name, pos, height, spacing, margin):
    # As wide as the background less its margin, so the panel's width decides the room the row has.
    return node(name, [rect(pos=pos, size=(-margin, height), anchor_min=(0, 0.5), anchor_max=(1, 0.5)),
                       {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": spacing}}])


def panel():
    fields = OrderedDict([
        ("Back", "GetReward/Back"), ("GetItemRoot", "GetReward/Back/GetItemRoot"),
        ("GetCardRoot", "GetReward/Back/GetCardRoot"), ("ItemPrefab", "widgets/GlobalRewardItem"),
        ("Btn", "GetReward/Back/Btn"), ("BtnText", "GetReward/Back/Btn/Label"),
        ("GetItemEffectPrefab", "widgets/GetRewardEffect"), ("CloseBtn", "GetReward/Back/CloseBtn"),
    ])
    return node("GetReward", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 30, "referenceResolution": v2(1280, 720), "matchWidthOrHeight": 1}},
        {"type": "ChapterGetReward", "fields": fields},
    ], [
        node("Dim", [stretch(), image("ui/rect", DIM, raycast=True)]),
        node("Back", [rect(pos=(0, 0), size=BACK_SIZE), image("ui/panel_framed", PANEL)], [
            label("Title", "章节奖励", 42, GOLD, pos=(0, -22), box=(400, 60), anchor=(0.5, 1)),
            row("GetItemRoot", (0, 140), 80, 24, 80),
            label("CardsTitle", "通关解锁的单位", 24, "#C8D2E0FF", pos=(0, 78), box=(400, 36)),
            # 159 a card: the shown cards touch.
            row("GetCardRoot", (0, -50), CARD_SHOWN[1], -1, 80),
            push_button("Btn", "通关后领取", (0, 30), ORANGE, (280, 72), anchor=(0.5, 0)),
            push_button("CloseBtn", "关闭", (-14, -14), GREY, (96, 50), anchor=(1, 1), font=24),
        ]),
    ], active=False)


def reward_item():
    return node("GlobalRewardItem", [
        rect(size=(170, 80)), image("ui/button", "#00000070"),
        {"type": "GlobalRewardItem", "fields": {"Image": "Icon", "Number": "Number"}},
    ], [
        node("Icon", [rect(pos=(-42, 0), size=(58, 58)), image("emoji/💎", WHITE, preserve=True)]),
        label("Number", "x0", 32, GOLD, pos=(30, 0), box=(100, 60), align=MIDDLE_LEFT),
    ])


def reward_effect():
    return node("GetRewardEffect", [
        rect(size=(44, 44)), image("emoji/✨", WHITE, preserve=True),
        {"type": "GetRewardEffect", "fields": {}},
    ])


def general_reward_icon():
    return node("GeneralRewardIcon", [
        rect(size=(160, 200)), image("ui/panel_framed", "#2B3A52FF"),
        {"type": "GeneralRewardIcon", "fields": {"Image": "Icon", "Name": "Name", "Number": "Number"}},
    ], [
        label("Name", "", 26, WHITE, pos=(0, 72), box=(150, 40)),
        node("Icon", [rect(pos=(0, 8), size=(84, 84)), image("emoji/🪙", WHITE, preserve=True)]),
        label("Number", "0", 32, GOLD, pos=(0, -64), box=(150, 50)),
    ])


def miss_icon():
    return node("UI_False", [rect(size=(80, 80)), {"type": "UI_False", "fields": {"Icon": "Group/Icon",
                                                                               "GroupFader": "Group"}}], [
        node("Group", [stretch(), {"type": "CanvasGroup", "fields": {"alpha": 1}}], [
            node("Icon", [rect(size=(72, 72)), image("emoji/❌", WHITE, preserve=True)]),
        ]),
    ])


def unlocked_units(scene):
    with open(os.path.join(CONTENT, "templates", "scenes", scene + ".json"), encoding="utf-8") as f:
        tree = json.load(f)
    area = next(c for c in tree["children"] if c["name"] == "AreaContrl")
    fields = next(c for c in area["components"] if c["type"] == "AreaContrl")["fields"]
    return list(fields.get("UnlockFigureList", []))


if __name__ == "__main__":
    write_json(os.path.join(WIDGETS, "GlobalRewardItem.json"), reward_item())
    write_json(os.path.join(WIDGETS, "GetRewardEffect.json"), reward_effect())
    write_json(os.path.join(WIDGETS, "GeneralRewardIcon.json"), general_reward_icon())
    write_json(os.path.join(WIDGETS, "UI_False.json"), miss_icon())
