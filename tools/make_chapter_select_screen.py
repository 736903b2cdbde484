#!/usr/bin/env python3
"""Writes chapter selection, content/templates/scenes/ChapterSelect.json: one card per chapter (picture, name,
progress sprite and text, lock, reward button with its two marks, the information panel shown while selected,
and the chapter's clear rewards and units for the reward panel), the selection arrow, Enter with its glow, the
overwrite prompt, the chapter reward panel, the guide and menu buttons, "返回" to the hall, and the first-visit
guide. References are paths from the scene's root. Also the screen's sprites in content/sprites.json.
Run from anywhere: python3 tools/make_chapter_select_screen.py
"""
import json
import os
from collections import OrderedDict

from make_chapter_reward_panel import CHAPTER_DIAMONDS, DIAMOND, panel, unlocked_units
from ui_templates import GOLD, MIDDLE_LEFT, WHITE, button, finger, image, node, rect, replace_sprites, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT

SCENE = os.path.join(CONTENT, "templates", "scenes", "ChapterSelect.json")
CANVAS = "ChapterSelectCanvas"
PREFIX = CANVAS + "/"

SPRITES = OrderedDict([
    ("chapter_select/locked", "🔒"), ("chapter_select/unlocked", "🔓"), ("chapter_select/started", "⏳"),
    ("chapter_select/cleared", "🏆"), ("chapter_select/reward", "🎁"),
    ("chapter_select/taken", "✅"), ("chapter_select/arrow", "🔽"), ("chapter_select/guide", "📚"),
    ("chapter_select/menu", "⚙️"), ("chapter_select/forest", "🌲"), ("chapter_select/bones", "💀"),
    ("chapter_select/castle", "🏰"), ("chapter_select/volcano", "🌋"), ("chapter_select/abyss", "🌀"),
])
SCHEDULE_ICONS = ["chapter_select/locked", "chapter_select/unlocked", "chapter_select/started",
                  "chapter_select/cleared"]
# (picture, name, one line, card colour), first chapter first.
CHAPTERS = [
    ("chapter_select/forest", "翠语森林", "林中的怪物越来越多，森林巨魔在深处等着你。", "#24513AFF"),
    ("chapter_select/bones", "枯骨荒原", "亡灵在夜里游荡，骷髅王的军团会不断站起来。", "#4A4A3AFF"),
    ("chapter_select/castle", "血月古堡", "血月伯爵的古堡里关押着一位勇士。", "#5A2234FF"),
    ("chapter_select/volcano", "焦土山脉", "恶龙的巢穴就在山顶，小心它的烈焰。", "#6A3A1EFF"),
    ("chapter_select/abyss", "深渊裂谷", "最后的战场：深渊魔王在裂谷尽头。", "#2E2652FF"),
]
CARD = (210, 300)
CARD_STEP = 245
CARD_Y = 45
INFO_Y = -232
GLOW = "#FFD54AFF"


def label(name, value, pos, box, size, color=WHITE, align=4):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, align=align, color=color, wrap=False)])


def plain_button(name, caption, pos, box, colour, size=28, extra=None, icon=None):
    children = [label("Label", caption, (18 if icon else 0, 0), box, size)]
    if icon:
        children.insert(0, node("Icon", [rect(pos=(-box[0] / 2 + 28, 0), size=(36, 36)), image(icon, WHITE, preserve=True)]))
    return node(name, [rect(pos=pos, size=box), image("ui/button", colour, raycast=True), button()] + (extra or []),
                children)


def sprite(name, key, pos, size, active=True):
    return node(name, [rect(pos=pos, size=(size, size)), image(key, WHITE, preserve=True)], active=active)


def chapter_card(i, scene):
    picture, name, line, colour = CHAPTERS[i]
    x = CARD_STEP * (i - 2)
    card = "Chapter%d" % (i + 1)
    path = PREFIX + "Chapters/" + card + "/"
    fields = OrderedDict([
        ("Image", path + "Picture"), ("sceneID", i), ("FrontImagePos", path + "FrontImagePos"),
        ("Information", path + "Information"), ("LockImage", path + "LockImage"),
        ("ScheduleImage", path + "Progress/ScheduleImage"), ("ScheduleText", path + "Progress/ScheduleText"),
        ("GetRewardComplete", path + "Reward%d/Taken" % (i + 1)),
        ("GetRewardPrompt", path + "Reward%d/Ready" % (i + 1)),
        ("ItemList", [{"type": DIAMOND, "number": CHAPTER_DIAMONDS[i]}]),
        ("CardList", unlocked_units(scene)),
        ("RewardBtn", path + "Reward%d" % (i + 1)),
    ])
    # The card's own graphic only catches the press; the arrow's glow goes under FrontImagePos, behind the back.
    # Shut until the screen's start has read the chapter's state.
    shut = button()
    shut["fields"]["interactable"] = False
    return node(card, [rect(pos=(x, CARD_Y), size=CARD), image("ui/rect", "#00000001", raycast=True), shut,
                       {"type": "WorldIcon", "fields": fields}], [
        node("FrontImagePos", [rect(size=(0, 0))]),
        node("Back", [rect(size=CARD), image("ui/panel_framed", colour)]),
        label("Number", "第%d章" % (i + 1), (0, 122), (180, 36), 24, "#E8E2C8FF"),
        node("Picture", [rect(pos=(0, 40), size=(116, 116)), image(picture, WHITE, preserve=True)]),
        label("Name", name, (0, -50), (200, 40), 30, GOLD),
        node("Progress", [rect(pos=(0, -106), size=(180, 44)), image("ui/panel", "#00000066")], [
            node("ScheduleImage", [rect(pos=(-52, 0), size=(34, 34)), image(SCHEDULE_ICONS[0], WHITE, preserve=True)]),
            label("ScheduleText", "", (22, 0), (100, 40), 28, WHITE),
        ]),
        node("LockImage", [rect(size=CARD), image("ui/panel", "#05080DD8")], [
            sprite("Lock", "chapter_select/locked", (0, 40), 76),
            label("LockText", "未解锁", (22, -106), (120, 40), 28, "#B8C0CCFF"),
        ], active=False),
        node("Reward%d" % (i + 1), [rect(pos=(CARD[0] / 2 - 30, CARD[1] / 2 - 30), size=(54, 54)),
                                    image("ui/button", "#3A2A52F0", raycast=True), shut], [
            sprite("Gift", "chapter_select/reward", (0, 0), 40),
            node("Ready", [rect(pos=(20, 20), size=(26, 26)), image("ui/panel", "#E53935FF")], [
                label("Mark", "!", (0, 0), (26, 26), 22, WHITE),
            ], active=False),
            sprite("Taken", "chapter_select/taken", (16, 14), 30, active=False),
        ]),
        # Placed under the card row, in the screen's middle, whichever card shows it.
        node("Information", [rect(pos=(-x, INFO_Y - CARD_Y), size=(780, 92)), image("ui/panel", "#141D2BF2")], [
            label("InfoName", "第%d章 · %s" % (i + 1, name), (0, 20), (740, 40), 30, GOLD),
            label("InfoLine", line, (0, -22), (740, 34), 22, "#DDE3EAFF"),
        ], active=False),
    ])


def select_arrow():
    return node("SelectArrow", [rect(size=(CARD[0] + 20, CARD[1] + 20)), image("ui/panel", GLOW)], [
        sprite("Arrow", "chapter_select/arrow", (0, CARD[1] / 2 + 36), 44),
    ], active=False)


def overwrite_prompt():
    return node("OverwritePrompt", [stretch(), image("ui/rect", "#000000B8", raycast=True)], [
        node("Panel", [rect(size=(720, 320)), image("ui/panel_framed", "#1A2333F6")], [
            label("PromptTitle", "已有存档", (0, 108), (600, 50), 38, GOLD),
            label("PromptText", "这一章还有未完成的冒险：继续，还是从头开始？", (0, 40), (680, 60), 26),
            plain_button("继续游戏", "继续游戏", (-220, -90), (200, 66), "#2F6FB0FF"),
            plain_button("新游戏", "新游戏", (0, -90), (200, 66), "#C7791DFF"),
            plain_button("关闭", "关闭", (220, -90), (200, 66), "#5A6472FF"),
        ]),
    ], active=False)


def reward_panel():
    # The panel's references are paths from its own template root: here they hang under the canvas.
    tree = panel()
    for comp in tree["components"]:
        if comp["type"] == "ChapterGetReward":
            for key, value in comp["fields"].items():
                if isinstance(value, str) and value.startswith("GetReward"):
                    comp["fields"][key] = PREFIX + value
            comp["fields"]["FigureIllustratedGuideBtn"] = PREFIX + "图鉴"
    return tree


def scene():
    with open(os.path.join(CONTENT, "GameRoot.json"), encoding="utf-8") as f:
        scenes = json.load(f)["AreaSceanName"]
    ids = sorted(scenes, key=int)
    cards = [chapter_card(int(key), scenes[key]) for key in ids]
    fields = OrderedDict([
        ("SelectArrow", PREFIX + "SelectArrow"), ("EnterBtn", PREFIX + "EnterBtn"),
        ("EnterBtnEffect", PREFIX + "EnterBtnEffect"), ("OverwritePrompt", PREFIX + "OverwritePrompt"),
        ("ScheduleIcon", SCHEDULE_ICONS),
        ("WorldIcons", [PREFIX + "Chapters/Chapter%d" % (int(k) + 1) for k in ids]),
        ("GetReward", PREFIX + "GetReward"),
        ("ContinueBtn", PREFIX + "OverwritePrompt/Panel/继续游戏"),
        ("NewGameBtn", PREFIX + "OverwritePrompt/Panel/新游戏"),
        ("CloseBtn", PREFIX + "OverwritePrompt/Panel/关闭"),
        ("GuideBtn", PREFIX + "图鉴"), ("Notice", PREFIX + "Notice"),
    ])
    enter = (500, -292)
    return node("ChapterSelect", [{"type": "UIWorldSelect", "fields": fields}], [
        node(CANVAS, [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": 0, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
        ], [
            node("Back", [stretch(), image("ui/rect", "#0F1620FF")]),
            label("SelectTitle", "选择章节", (0, 300), (500, 64), 46, GOLD),
            node("Chapters", [stretch()], cards),
            select_arrow(),
            label("Notice", "", (0, -318), (620, 36), 24, "#FFB07AFF"),
            node("EnterBtnEffect", [rect(pos=enter, size=(244, 84)), image("ui/button", "#FFD54A90")], active=False),
            plain_button("EnterBtn", "进入", enter, (220, 64), "#2F8F4EFF", 32),
            plain_button("返回", "返回", (-530, -292), (160, 56), "#5A6472FF", 26,
                         extra=[{"type": "UI_ButtonContrl", "fields": {"TargetScene": "GameHall"}}]),
            plain_button("图鉴", "图鉴", (530, 300), (160, 56), "#6A4A9AFF", 26, icon="chapter_select/guide"),
            # Its key opens the scene's menu on a click and toggles it on Escape.
            plain_button("MenuBtn", "菜单", (-530, 300), (160, 56), "#44505EFF", 26, icon="chapter_select/menu",
                         extra=[{"type": "SystemMenuKey", "fields": {"OpensMenu": True}}]),
            overwrite_prompt(),
            reward_panel(),
        ]),
        # Above the screen, so the hand shows over the button it points at.
        node("TutorialChapterSelect", [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": 20, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
            {"type": "TutorialChapterSelect", "fields": {"Finger": "TutorialChapterSelect/Finger"}},
        ], [finger()]),
    ])


if __name__ == "__main__":
    tree = scene()
    # Enter waits for a chapter; the guide for the screen's start, once the saved progress is read.
    for shut in ("EnterBtn", "图鉴"):
        found = next(c for c in tree["children"][0]["children"] if c["name"] == shut)
        next(c for c in found["components"] if c["type"] == "Button")["fields"]["interactable"] = False
    write_json(SCENE, tree)
    replace_sprites("chapter_select/", "title/", SPRITES)
