#!/usr/bin/env python3
"""Writes the hero selection: content/templates/screens/SelectHero.json, its hero button, skill slot
and feature tag templates (content/templates/widgets/SelectHero.json, SelectHeroSkillShow.json,
FeatureIcon_<tag>.json), and the same screen as the "Screens/SelectHero" object of every battle scene
(references there are paths from the scene's root, so the scene copy carries the prefix
"Screens/SelectHero/"). Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_hero_select_screen.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, MIDDLE_LEFT, UPPER_LEFT, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import finger, tutorial_text
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, WIDGETS, BATTLE_SCENES as SCENES

PANEL = "#1A2333F0"
SOFT = "#FFFFFF14"
LOCK = "emoji/🔒"
# FIGURE_TAG value -> (icon, name).
TAGS = {0: ("emoji/🏹", "射手"), 1: ("emoji/💥", "群体伤害"), 2: ("emoji/🎯", "单体爆发"),
        3: ("emoji/🔥", "范围爆发"), 4: ("emoji/🛡️", "坦克")}
TAG_NAMES = {0: "SHOOTER", 1: "AOE", 2: "SINGLE_BURST", 3: "RANGE_BURST", 4: "TANK"}

HERO_CELL = 150   # one hero button's share of the row
HERO_SIZE = 120
ROW_POS = (0, -248)
SKILL_CELL = 110
SKILL_SIZE = 96
SKILLS_POS = (365, 140)


def label(name, value, pos, box, size, align=4, color=WHITE, wrap=False):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, align=align, color=color, wrap=wrap)])


def text_button(name, caption, pos, colour, children=()):
    return node(name, [rect(pos=pos, size=(220, 80)), image("ui/button", colour, raycast=True), button()],
                list(children) + [label("Label", caption, (0, 0), (220, 80), 36)])


def hero_button():
    return node("SelectHero", [
        rect(size=(HERO_SIZE, HERO_SIZE)), image("", WHITE, raycast=True, preserve=True), button(),
        {"type": "SelectHero", "fields": {"LockImage": "Lock"}},
    ], [
        node("Lock", [stretch(), image("ui/panel", "#000000A8")], [
            node("Icon", [rect(pos=(0, 0), size=(56, 56)), image(LOCK, WHITE, preserve=True)]),
        ], active=False),
    ])


def skill_slot():
    return node("SelectHeroSkillShow", [
        rect(size=(SKILL_SIZE, SKILL_SIZE)), image("ui/panel", "#FFFFFF24", raycast=True), button(),
        {"type": "SelectHeroSkillShow", "fields": {"Icon": "Icon", "LvText": "Lv"}},
    ], [
        node("Icon", [rect(pos=(0, 8), size=(60, 60)), image("emoji/✨", WHITE, preserve=True)]),
        label("Lv", "", (0, -34), (90, 24), 18, color=GOLD),
    ])


def feature_icon(tag):
    icon, name = TAGS[tag]
    return node("FeatureIcon_" + TAG_NAMES[tag], [rect(size=(128, 40)), image("ui/panel", "#2E3B52FF")], [
        node("Icon", [rect(pos=(-44, 0), size=(30, 30)), image(icon, WHITE, preserve=True)]),
        label("Name", name, (14, 0), (96, 36), 22),
    ])


def stat(name, caption, y):
    return [label(name + "Label", caption, (-270, y), (90, 44), 26, align=MIDDLE_LEFT, color="#AEB8C8FF"),
            label(name, "", (-170, y), (120, 44), 30, align=MIDDLE_LEFT)]


def screen(prefix):
    def ref(path):
        return prefix + path

    info = "Info/"
    fields = {
        "UICloseData": {"CloseEvent": 0},
        "CardListRoot": ref("CardListRoot"),
        "SelectCardBack": ref("HeroFrameRoot/SelectCardBack"),
        "EnterBtn": ref("HeroEnterBtn"),
        "EnterBtnEffect": ref("HeroEnterBtn/Glow"),
        "BackBtn": ref("HeroBackBtn"),
        "SelectHeroInfo": ref("Info"),
        "SelectHeroPrefab": "widgets/SelectHero",
    }
    pane = {
        "HeroDrawing": ref(info + "Portrait/HeroDrawing"),
        "FeatureRoot": ref(info + "FeatureRoot"),
        "HeroName": ref(info + "HeroName"),
        "HP": ref(info + "HP"), "ATK": ref(info + "ATK"), "CRT": ref(info + "CRT"), "ASPEED": ref(info + "ASPEED"),
        "SkeletonRoot": ref(info + "SkeletonRoot"),
        "SkillShowRoot": ref(info + "SkillShowRoot"),
        "SelectHeroSkillShowPrefab": "widgets/SelectHeroSkillShow",
        "SkillName": ref(info + "SkillName"),
        "SkillExplain": ref(info + "SkillExplain"),
        "SelectionCursor": ref(info + "SkillFrameRoot/SelectionCursor"),
        "LockImage": LOCK,
    }
    skills_box = (SKILL_CELL * 4, SKILL_SIZE + 14)
    return node("SelectHero", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 45, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "SelectHeroContrl", "fields": fields},
    ], [
        # Dims and blocks what lies behind the screen.
        node("Back", [stretch(), image("ui/rect", "#0B1018F8", raycast=True)]),
        label("Title", "选择英雄", (0, 318), (600, 60), 44, color=GOLD),
        node("Info", [rect(pos=(0, 52), size=(1200, 460)), image("ui/panel", PANEL),
                      {"type": "SelectHeroInfo", "fields": pane}], [
            node("Portrait", [rect(pos=(-455, 60), size=(250, 250)), image("ui/panel", SOFT)], [
                node("HeroDrawing", [rect(size=(210, 210)), image("", WHITE, preserve=True)]),
            ]),
            label("HeroName", "", (-455, -102), (280, 48), 34, color=GOLD),
            node("FeatureRoot", [rect(pos=(-455, -165), size=(270, 44))]),
            label("StatsTitle", "基础属性", (-220, 180), (200, 40), 26, color=GOLD),
        ] + stat("HP", "生命", 120) + stat("ATK", "攻击", 60) + stat("CRT", "暴击", 0) + stat("ASPEED", "攻速", -60) + [
            node("SkeletonRoot", [rect(pos=(20, 0), size=(220, 300))]),
            label("SkillsTitle", "技能", (365, 210), (440, 36), 26, color=GOLD),
            # Lies exactly over the slot row, so a slot's place is also the cursor's.
            node("SkillFrameRoot", [rect(pos=SKILLS_POS, size=skills_box)], [
                node("SelectionCursor", [rect(size=(SKILL_SIZE + 12, SKILL_SIZE + 12)),
                                         image("ui/panel_framed", "#FFD54AA0")], active=False),
            ]),
            node("SkillShowRoot", [rect(pos=SKILLS_POS, size=skills_box)]),
            label("SkillName", "", (365, 38), (440, 80), 30, align=MIDDLE_LEFT, color=GOLD, wrap=True),
            label("SkillExplain", "", (365, -110), (440, 200), 24, align=UPPER_LEFT, wrap=True),
        ]),
        # Lies exactly over the hero row, so a button's place is also the frame's.
        node("HeroFrameRoot", [rect(pos=ROW_POS, size=(HERO_CELL * 4, HERO_SIZE + 20))], [
            node("SelectCardBack", [rect(size=(HERO_SIZE + 16, HERO_SIZE + 16)), image("ui/panel", "#7FE3FFFF")],
                 active=False),
        ]),
        node("CardListRoot", [rect(pos=ROW_POS, size=(HERO_CELL * 4, HERO_SIZE + 20))]),
        text_button("HeroBackBtn", "返回", (-480, -290), "#5A6472FF"),
        text_button("HeroEnterBtn", "确定", (480, -290), "#D9822BFF", [
            node("Glow", [rect(size=(236, 96)), image("ui/panel_framed", "#FFD54A70")], active=False),
        ]),
        tutorial(ref),
    ], active=False)


def tutorial(ref):
    """The first-visit guide, over the screen: its texts, then the hand above them."""
    base = "TutorialSelectHero/"
    return node("TutorialSelectHero", [
        stretch(),
        {"type": "TutorialSelectHero", "fields": {
            "Finger": ref(base + "Finger"),
            "TutorialObjList": [ref(base + "Text0"), ref(base + "Text1")],
        }},
    ], [
        tutorial_text("Text0", "点击英雄，查看英雄信息", width=320),
        # Placed below the skill row, it lies over the pane's heading (tall enough to hide it whole) and
        # clear of the hand on the slot.
        tutorial_text("Text1", "点击技能，查看技能说明", width=340, height=80, pivot=(0.5, 0.8)),
        finger(),
    ])


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "SelectHero.json"), screen(""))
    write_json(os.path.join(WIDGETS, "SelectHero.json"), hero_button())
    write_json(os.path.join(WIDGETS, "SelectHeroSkillShow.json"), skill_slot())
    for tag in TAGS:
        write_json(os.path.join(WIDGETS, "FeatureIcon_" + TAG_NAMES[tag] + ".json"), feature_icon(tag))
    for p in SCENES:
        replace_scene_screens(p, {"SelectHero": screen})
