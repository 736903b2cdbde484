#!/usr/bin/env python3
"""Writes the hall scene, content/templates/scenes/GameHall.json: the three mode cards (chapters, tower,
room editor), the account panel (avatar, nickname, logout), the tower's lock notice, the overwrite prompt
for a tower save, the hidden test panel and the hall's first-visit guide. References are paths from the
scene's root. The hall's controller finds its buttons by these names.
Run from anywhere: python3 tools/make_hall_screen.py
"""
import os

from ui_templates import GOLD, WHITE, MIDDLE_LEFT, button, finger, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT
from make_system_menu import menu as system_menu, menu_button as system_menu_button

SCENE = os.path.join(CONTENT, "templates", "scenes", "GameHall.json")
CANVAS = "HallCanvas/"

# (object name, icon, title, line under it, colour)
MODES = [
    ("EnterChapterBtn", "emoji/🗺️", "章节模式", "踏上章节冒险", "#2F6FB0FF"),
    ("TowerBtn", "emoji/🏰", "爬塔模式", "挑战层层高塔", "#7A43B6FF"),
    ("RoomEditorBtn", "emoji/🔨", "房间编辑", "设计你的房间", "#3F7F4AFF"),
]
MODE_STEP = 340
MODE_Y = 30
# The test panel's buttons, named after what they do.
TESTS = [
    ("ClearPointCheck", "清除打点信息"),
    ("ClearTowerEnterTime", "重置爬塔进入次数"),
    ("ResetTutorial", "重置教程"),
    ("ResetChapter", "重置章节数据"),
    ("UnlockChapter", "解锁所有章节"),
    ("ResetGlobalFigurePool", "重置玩家全局卡池"),
    ("UnlockAllFigureToGlobalFigurePool", "解锁全部单位与圣物"),
]


def label(name, value, pos, box, size, color=WHITE, align=4):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, align=align, color=color)])


def plain_button(name, caption, pos, box, colour, size=28):
    return node(name, [rect(pos=pos, size=box), image("ui/button", colour, raycast=True), button()],
                [label("Label", caption, (0, 0), box, size)])


def mode_card(name, icon, title, line, colour, x):
    return node(name, [rect(pos=(x, MODE_Y), size=(280, 280)), image("ui/button", colour, raycast=True), button()], [
        node("Icon", [rect(pos=(0, 50), size=(120, 120)), image(icon, WHITE, preserve=True)]),
        label("Title", title, (0, -48), (260, 50), 38, GOLD),
        label("Line", line, (0, -95), (260, 34), 22, "#DDE3EAFF"),
    ])


def account_panel():
    corner = (0, 1)
    return node("PlayerInfo", [rect(pos=(20, -20), size=(400, 96), anchor_min=corner, pivot=corner),
                               image("ui/panel", "#0E1622D8")], [
        node("PhotoFrame", [rect(pos=(-150, 0), size=(78, 78)), image("ui/panel_framed", "#2A3A52FF")], [
            node("PlayerPhoto", [rect(size=(62, 62)), image("emoji/👤", WHITE, preserve=True)]),
        ]),
        label("PlayerName", "", (-10, 14), (190, 40), 26, WHITE, MIDDLE_LEFT),
        plain_button("LogoutBtn", "退出登录", (135, -22), (108, 40), "#8A3B3BFF", 20),
    ])


def tower_lock():
    x = MODE_STEP * (MODES.index(next(m for m in MODES if m[0] == "TowerBtn")) - 1)
    return node("TowerlockText", [rect(pos=(x, MODE_Y - 172), size=(420, 46)), image("ui/panel", "#2A1A10E8")], [
        node("Lock", [rect(pos=(-170, 0), size=(34, 34)), image("emoji/🔒", WHITE, preserve=True)]),
        label("Text", "通关第三章后开放爬塔", (18, 0), (360, 40), 26, "#FFC27AFF"),
    ], active=False)


def overwrite_prompt():
    return node("OverwritePrompt", [stretch(), image("ui/rect", "#000000B8", raycast=True)], [
        node("Panel", [rect(size=(700, 320)), image("ui/panel_framed", "#1A2333F6")], [
            label("PromptTitle", "爬塔存档", (0, 110), (600, 50), 36, GOLD),
            label("PromptText", "已有爬塔存档：继续上次的挑战，还是重新开始？", (0, 45), (640, 70), 28),
            label("PromptNotice", "", (0, -15), (640, 40), 24, "#FF9A8AFF"),
            plain_button("ContinueTowerGameBtn", "继续", (-210, -95), (180, 64), "#2F6FB0FF"),
            plain_button("NewTowerGameBtn", "新游戏", (0, -95), (180, 64), "#C7791DFF"),
            plain_button("OverwritePromptCloseBtn", "关闭", (210, -95), (180, 64), "#5A6472FF"),
        ]),
    ], active=False)


def test_panel():
    buttons = []
    for i, (name, caption) in enumerate(TESTS):
        row, col = divmod(i, 4)
        buttons.append(plain_button(name, caption, (-405 + 300 * col, 30 - 62 * row), (280, 50), "#44505EFF", 22))
    return node("TestBtnList", [rect(pos=(0, -268), size=(1240, 150)), image("ui/panel", "#0B0F16E8")], [
        label("TestTitle", "测试", (-585, 52), (70, 30), 20, "#9AA6B4FF"),
    ] + buttons, active=False)


def scene():
    prefix = CANVAS
    return node("GameHall", [
        {"type": "GameHallController", "fields": {
            "OverwritePrompt": prefix + "OverwritePrompt",
            "playerPhoto": prefix + "PlayerInfo/PhotoFrame/PlayerPhoto",
            "playerName": prefix + "PlayerInfo/PlayerName",
            "TowerlockText": prefix + "TowerlockText",
            "TestBtnList": prefix + "TestBtnList",
        }},
    ], [
        # Shown by the controller once the saves are read.
        node("HallCanvas", [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": 0, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
        ], [
            node("Back", [stretch(), image("ui/rect", "#0F1A1CFF")]),
            label("HallTitle", "Ferngate", (0, 285), (600, 80), 60, GOLD),
            label("HallSubtitle", "大厅", (0, 232), (300, 36), 26, "#C9D1DCFF"),
            account_panel(),
        ] + [mode_card(name, icon, title, line, colour, MODE_STEP * (i - 1))
             for i, (name, icon, title, line, colour) in enumerate(MODES)] + [
            tower_lock(),
            test_panel(),
            overwrite_prompt(),
        ], active=False),
        # Above the hall, so the hand shows over the button it points at.
        node("TutorialGameHall", [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": 20, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
            {"type": "TutorialGameHall", "fields": {"Finger": "TutorialGameHall/Finger",
                                                    "NewGameBtn": prefix + "EnterChapterBtn"}},
        ], [finger()]),
        # The settings menu; the hall is where "返回大厅" leads, so it has none.
        system_menu_button(),
        system_menu("SystemMenu/", back_to_hall=False),
    ])


if __name__ == "__main__":
    write_json(SCENE, scene())
