#!/usr/bin/env python3
"""Writes the dialogue player: content/templates/screens/Dialogue.json, its option button template
(content/templates/widgets/DialogueOptionBtn.json) and the same screen as the "Screens/Dialogue" object of
every battle scene (references there are paths from the scene's root, so the scene copy carries the prefix
"Screens/Dialogue/"). Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_dialogue_screen.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, MIDDLE_CENTER, MIDDLE_LEFT, UPPER_LEFT, WHITE, button, image
from ui_templates import node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import SCREENS, WIDGETS, BATTLE_SCENES as SCENES

# Seconds per typed character.
TEXT_SPEED = 0.04
PANEL = "#141B29F2"
SOFT = "#EEF1F6FF"
OPTION_BUTTON = "widgets/DialogueOptionBtn"
OPTION_SIZE = (620, 72)


def label(name, value, pos, box, size, align=MIDDLE_CENTER, color=WHITE, wrap=False):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, align=align, color=color, wrap=wrap)])


def option_button():
    return node("DialogueOptionBtn", [
        rect(size=OPTION_SIZE),
        {"type": "LayoutElement", "fields": {"preferredWidth": OPTION_SIZE[0], "preferredHeight": OPTION_SIZE[1]}},
        image("ui/button", "#2F5F8FFF", raycast=True),
        button(),
        {"type": "DialogueOptionBtn", "fields": {"BtnText": "Label"}},
    ], [label("Label", "", (0, 0), (OPTION_SIZE[0] - 30, OPTION_SIZE[1]), 30)])


def screen(prefix):
    def ref(path):
        return prefix + path

    fields = {
        "UICloseData": {"CloseEvent": 0},
        "TextSpeed": TEXT_SPEED,
        "DialogueRoot": ref("Speech"),
        "NameText": ref("Speech/NameText"),
        "DialogueText": ref("Speech/DialogueText"),
        "Image": ref("Speech/PortraitBack/Portrait"),
        "Arrow": ref("Speech/Arrow"),
        "DialogueOptionsRoot": ref("Options"),
        "TitleText": ref("Options/TitleText"),
        "OptionsRoot": ref("Options/OptionsRoot"),
        "OptionBtnPrefab": OPTION_BUTTON,
        "NextButton": ref("DialogueNext"),
    }
    # Over the offers and captions, under the lineup, which the tutorial may open over a dialogue.
    return node("Dialogue", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 48, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "DialogueContrl", "fields": fields},
    ], [
        # Dims what lies behind and takes every press: a press completes the line or goes on.
        node("DialogueNext", [stretch(), image("ui/rect", "#0000006E", raycast=True), button()]),
        node("Speech", [rect(pos=(0, 20), size=(1200, 210), anchor_min=(0.5, 0), pivot=(0.5, 0)),
                        image("ui/panel", PANEL)], [
            node("PortraitBack", [rect(pos=(-495, 0), size=(170, 170)), image("ui/circle", "#2A3650FF")], [
                node("Portrait", [rect(size=(130, 130)), image("", preserve=True)]),
            ]),
            label("NameText", "", (-150, 74), (520, 44), 32, align=MIDDLE_LEFT, color=GOLD),
            label("DialogueText", "", (80, -22), (980, 130), 28, align=UPPER_LEFT, color=SOFT, wrap=True),
            node("Arrow", [rect(pos=(560, -78), size=(40, 40)), image("emoji/⬇️", preserve=True)], active=False),
        ]),
        node("Options", [rect(pos=(0, 40), size=(760, 480)), image("ui/panel", PANEL)], [
            label("TitleText", "", (0, 190), (700, 60), 36, color=GOLD, wrap=True),
            node("OptionsRoot", [rect(pos=(0, -40), size=(680, 360)),
                                 {"type": "VerticalLayoutGroup", "fields": {"childAlignment": 1, "spacing": 18}}]),
        ], active=False),
    ], active=False)


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "Dialogue.json"), screen(""))
    write_json(os.path.join(WIDGETS, "DialogueOptionBtn.json"), option_button())
    for p in SCENES:
        replace_scene_screens(p, {"Dialogue": screen})
