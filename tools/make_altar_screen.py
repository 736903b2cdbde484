#!/usr/bin/env python3
"""Writes the altar room: content/templates/screens/Altar.json and the same screen as the "Screens/Altar"
object of every battle scene (references there are paths from the scene's root, so the scene copy carries
the prefix "Screens/Altar/"). Nothing else of a scene is changed.
Run from anywhere: python3 tools/make_altar_screen.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, BATTLE_SCENES as SCENES

LINES = [
    "古老的祭坛低语：献上金币，便有新的伙伴回应你。",
    "烛火摇曳，祭坛静静等待你的供奉。",
    "舍弃一位同伴，便能换来两次新的机缘。",
    "祭坛上的符文微微发亮……它在等你做出选择。",
]
# (object name, field, icon, title, price line, colour, why it is off); a recruit's price shows a coin.
BUTTONS = [
    ("RecruitRare", "recruitRare", "emoji/🃏", "稀有招募", "3 金币", "#2F6FB0FF", "金币不足"),
    ("RecruitEpic", "recruitEpic", "emoji/💎", "史诗招募", "5 金币", "#7A43B6FF", "金币不足"),
    ("RecruitLegend", "recruitLegend", "emoji/👑", "传说招募", "8 金币", "#C7791DFF", "金币不足"),
    ("Sacrifice", "Sacrifice", "emoji/🩸", "献祭", "失去一张卡牌\n换两次选卡", "#A8323AFF", "卡牌不足"),
]
BUTTON_SIZE = (250, 250)
BUTTON_STEP = 290


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, color=color)])


def offer_button(name, icon, title, price, colour, why, x):
    return node(name, [rect(pos=(x, -120), size=BUTTON_SIZE), image("ui/button", colour, raycast=True), button()], [
        node("Icon", [rect(pos=(0, 52), size=(96, 96)), image(icon, WHITE, preserve=True)]),
        label("Title", title, (0, -22), (230, 44), 32, GOLD),
    ] + ([node("Coin", [rect(pos=(-52, -80), size=(34, 34)), image("emoji/🪙", WHITE, preserve=True)]),
          label("Price", price, (14, -80), (150, 44), 26)] if price.endswith("金币") else
         [label("Price", price, (0, -80), (230, 70), 24)]) + [
        # Greys the button while it is off, and says why over the price.
        node("Invalid", [stretch(), image("ui/button", "#1C1C1CE0")], [
            node("WhyBack", [rect(pos=(0, -80), size=(220, 64)), image("ui/panel", "#2B2B2BFF")]),
            label("Why", why, (0, -80), (220, 44), 28, "#D8D8D8FF"),
        ], active=False),
    ])


def screen(prefix):
    fields = {"UICloseData": {"CloseEvent": 0}}
    for name, field, *_ in BUTTONS:
        fields[field] = prefix + name
    fields["BtnInvalid"] = [prefix + name + "/Invalid" for name, *_ in BUTTONS]
    fields["TalkText"] = prefix + "Talk/TalkText"
    fields["StandbyText"] = LINES
    fields["LeaveBtn"] = prefix + "AltarLeave"
    first = -BUTTON_STEP * (len(BUTTONS) - 1) / 2
    return node("Altar", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 30, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "Altar", "fields": fields},
    ], [
        # Dims and blocks the map behind the altar.
        node("Back", [stretch(), image("ui/rect", "#120C16F4", raycast=True)]),
        label("AltarTitle", "祭坛", (0, 300), (400, 60), 46, GOLD),
        node("AltarIcon", [rect(pos=(-90, 190), size=(110, 110)), image("emoji/⛩️", WHITE, preserve=True)]),
        node("AltarCandle", [rect(pos=(90, 190), size=(80, 80)), image("emoji/🕯️", WHITE, preserve=True)]),
        node("Talk", [rect(pos=(0, 80), size=(900, 70)), image("ui/panel", "#FFFFFF14")], [
            label("TalkText", "", (0, 0), (870, 60), 28, "#E8DCC0FF"),
        ]),
    ] + [offer_button(name, icon, title, price, colour, why, first + BUTTON_STEP * i)
         for i, (name, _, icon, title, price, colour, why) in enumerate(BUTTONS)] + [
        node("AltarLeave", [rect(pos=(0, -300), size=(220, 70)), image("ui/button", "#5A6472FF", raycast=True),
                            button()], [label("Label", "离开", (0, 0), (220, 70), 32)]),
    ], active=False)


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "Altar.json"), screen(""))
    for p in SCENES:
        replace_scene_screens(p, {"Altar": screen})
