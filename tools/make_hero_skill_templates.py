#!/usr/bin/env python3
"""Writes the hero skill bar's templates under content/templates/widgets/: a hero's panel (HeroSkillPlane), its
active-skill button (HeroSkillbotton) and its passive-skill button (HeroPassiveSkillbotton). The bar itself is part
of the battle screen (make_battle_screen.py).
Run from anywhere: python3 tools/make_hero_skill_templates.py
"""
import os

from ui_templates import GOLD, button, image, node, rect, stretch, text, write_json

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "widgets")


def label(name, value, size, pos, box, color="#FFFFFFFF", anchor=(0.5, 0)):
    return node(name, [rect(pos=pos, size=box, anchor_min=anchor, pivot=anchor), text(value, size, color=color, wrap=False)])


def skill_button():
    # The dial is the icon again, darkened and filled radially from the top by the cool-down left.
    dial = {"type": "Image", "fields": {"color": "#000000B8", "raycastTarget": False, "sprite": "emoji/✨",
                                        "preserveAspect": False, "type": 1, "fillMethod": 2, "fillAmount": 0,
                                        "fillOrigin": 2, "fillClockwise": True}}
    return node("HeroSkillbotton", [
        rect(size=(72, 92)),
        image("ui/panel", "#00000000", raycast=True),
        button(),
        {"type": "UI_HeroSkillbotton", "fields": {"m_IconImage": "Frame/Icon", "m_Cooling": "Frame/Cooling",
                                                  "Name": "Name", "coolingText": "Frame/CoolingText"}},
    ], [
        node("Frame", [rect(size=(68, 68), anchor_min=(0.5, 1), pivot=(0.5, 1)), image("ui/panel_framed", "#2E3B4EFF")], [
            node("Icon", [rect(size=(52, 52)), image("emoji/✨")]),
            node("Cooling", [rect(size=(52, 52)), dial]),
            node("CoolingText", [stretch(), text("", 24, color="#FFE27AFF", wrap=False)]),
        ]),
        label("Name", "技能", 16, (0, 0), (90, 22)),
    ])


def passive_button():
    return node("HeroPassiveSkillbotton", [
        rect(size=(60, 92)),
        image("ui/panel", "#00000000", raycast=True),
        button(),
        {"type": "UI_HeroPassiveSkillbotton", "fields": {"m_IconImage": "Frame/Icon", "Name": "Name"}},
    ], [
        # A passive without an icon of its own keeps the scroll.
        node("Frame", [rect(pos=(0, -10), size=(48, 48), anchor_min=(0.5, 1), pivot=(0.5, 1)),
                       image("ui/circle", "#4A3A5EFF")], [
            node("Icon", [rect(size=(34, 34)), image("emoji/📜")]),
        ]),
        label("Name", "被动", 14, (0, 0), (76, 22), color="#D8D0F0FF"),
    ])


def plane():
    return node("HeroSkillPlane", [
        rect(size=(420, 124), anchor_min=(0, 0), pivot=(0, 0)),
        image("ui/panel", "#101820C0"),
        {"type": "UI_HeroSkillPlane", "fields": {"PortraitRoot": "Portrait", "SkillGround": "SkillGround",
                                                 "SkillbottonPrefab": "widgets/HeroSkillbotton",
                                                 "PassiveSkillbotton": "widgets/HeroPassiveSkillbotton",
                                                 "Name": "Name"}},
    ], [
        node("Portrait", [rect(pos=(8, 24), size=(96, 96), anchor_min=(0, 0), pivot=(0, 0))]),
        label("Name", "英雄", 17, (4, 2), (104, 24), color=GOLD, anchor=(0, 0)),
        node("SkillGround", [rect(pos=(112, 0), size=(-120, -16), anchor_min=(0, 0), anchor_max=(1, 1), pivot=(0, 0.5)),
                             {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 3, "spacing": 6}}]),
    ])


def main():
    write_json(os.path.join(OUT, "HeroSkillbotton.json"), skill_button())
    write_json(os.path.join(OUT, "HeroPassiveSkillbotton.json"), passive_button())
    write_json(os.path.join(OUT, "HeroSkillPlane.json"), plane())


if __name__ == "__main__":
    main()
