#!/usr/bin/env python3
"""Writes the battle tutorial's content: its map content/房间配置/Tutorial_Map.json (battles 2 to 4) and the
scene content/templates/scenes/Battle_Tutorial.json, a copy of the Chapter1 scene with the tutorial's area
settings, its first battle and the tutorial's own objects (texts, the hand, the touch layer that closes the
item info, the dialogues).

The tutorial's steps place the cards and point at fixed tiles, so the battles' enemies and rewards below
must stay as they are: battle 1 pays a relic and a card pick, battles 2 and 3 a card pick each, battle 3 a
consumable pick, and battle 2 holds unit 7 where the hand points at it.
Run from anywhere (after the screen tools, which write into every battle scene, this one included):
python3 tools/make_tutorial.py
"""
import copy
import json
import os

from make_run_maps import CARD, CONSUMABLE, CUSTOM, FINAL_BOSS, GOLD, MAPS, NORMAL, RELIC, SCENES, component
from make_run_maps import make_map, pos, setup
from make_room_editor import indicator_box
from ui_templates import GOLD as GOLD_COLOUR, MIDDLE_CENTER, finger, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text

SCENE = "Battle_Tutorial"
MAP = "Tutorial_Map"
# The unit the hand points at in battle 2, and where it stands.
BATTLE2_ARCHER = (7, (1.5, -2.598076))

# Battle 1 is an ordinary room: one enemy of the level draw; the map's ordinary rewards pay it.
BATTLE1_REWARDS = [{"type": GOLD, "number": 10}, {"type": RELIC, "number": 1}, {"type": CARD, "number": 1}]
BATTLE1 = {"Type": NORMAL, "ColumnPos": 0, "IsBossBattle": False, "RoomIcon": NORMAL,
           "RoomConfigList": [{"Bgm": ["bgm_battle"], "dic": [], "rewardList": [], "falseRewardList": []}]}
BATTLE2 = setup([(BATTLE2_ARCHER[1], BATTLE2_ARCHER[0]), ((3, -1.732051), 17)], 15, rewards=((CARD, 1),))
BATTLE3 = setup([((1.5, -0.866025), 17), ((3, 0), 17), ((1.5, -2.598076), 36)], 15,
                rewards=((CARD, 1), (CONSUMABLE, 1)))
BATTLE4 = setup([((1.5, -2.598076), 77), ((1.5, -0.866025), 17), ((3, -1.732051), 36)], 20, rewards=())

TUTORIAL_MAP = make_map(3, 0, [
    [(1, CUSTOM, ([BATTLE2], None))],
    [(0, CUSTOM, ([BATTLE3], None))],
    [(1, CUSTOM, ([BATTLE4], None))],
    # Never reached: the tutorial ends after battle 4; a map closes with its final boss.
    [(0, NORMAL)],
    [(1, FINAL_BOSS)],
])
TUTORIAL_MAP["rewardListNormal"] = BATTLE1_REWARDS

# What the tutorial's last steps unlock for good: the recruit of the first battle and two offered units
# that no chapter unlocks, and two relics.
UNLOCK_UNITS = [0, 22, 30]
UNLOCK_RELICS = [4, 13]

DIALOGUES = ["教程_0", "教程_1", "教程_2", "教程_3"]

# The short hints, by text number (5 is never shown).
TEXTS = {
    0: "按住卡牌，拖到发光的格子上",
    1: "点击「开始战斗」",
    2: "把英雄技能拖到敌人身上",
    3: "获得了圣物！点击它查看效果",
    4: "圣物在整场冒险中持续生效，点击任意处继续",
    6: "点击下一个房间，继续前进",
    7: "点击敌人，查看它的信息",
    8: "每场战斗后有一次免费刷新，试试看",
    9: "把新的随从也拖上战场",
    10: "获得了药剂！点击它查看效果",
    11: "药剂在战斗前使用，点击任意处继续",
    12: "把药剂拖到英雄身上",
}
TEXT_COUNT = 13
TEXT_BOX = (440, 96)
HINT_BACK = "#101826E6"
# Over every screen of the battle scene and its menu, so the hand and the hints are never hidden.
ORDER = 95
TOUCH_ORDER = 9  # the battle screen is 10


# Where each text hangs from the point the tutorial places it at: text 2 stands up and to the right of
# the skill slot, clear of the skill bar; texts 3, 10 and 12 hang down and to the right of their point
# below the top bars, on screen and off the bar they point at; texts 4 and 11 hang to the left of
# theirs, under the item info panel at the right edge; the others are centred on their point.
PIVOTS = {2: (0, 0), 3: (0, 1), 10: (0, 1), 12: (0, 1), 4: (1, 0.5), 11: (1, 0.5)}


def hint(i):
    value = TEXTS.get(i, "")
    return node("Text%d" % i, [
        rect(size=TEXT_BOX, pivot=PIVOTS.get(i, (0.5, 0.5))), image("ui/panel", HINT_BACK),
    ], [
        node("Label", [rect(size=(TEXT_BOX[0] - 32, TEXT_BOX[1] - 16)), ui_text(value, 28, MIDDLE_CENTER, GOLD_COLOUR)]),
    ], active=False)


def tutorial_node(prefix):
    def ref(path):
        return prefix + path

    fields = {
        "BattleRoomData": BATTLE1,
        "Step": 0,
        "TutorialObjList": [ref("Canvas/Texts/Text%d" % i) for i in range(TEXT_COUNT)],
        "Finger": ref("Canvas/Finger"),
        "ScreenTriggerButton": ref("TouchCanvas/ScreenTriggerButton"),
        "ScreenBack": ref("Canvas/ScreenBack"),
        "IndicatorBox": "IndicatorBox",
        "BoxShape": 0,
        "Step5ShowRoot": ref("Canvas/Step5ShowRoot"),
        "effectBlack": ref("Canvas/effectBlack"),
        "DialogueContrl": "Screens/Dialogue",
        "Dialogues": DIALOGUES,
    }
    return node("TutorialContrl", [{"type": "TutorialContrl", "fields": fields}], [
        node("Canvas", [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": ORDER, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
        ], [
            node("ScreenBack", [stretch(), image("ui/rect", "#00000059")], active=False),
            node("Texts", [stretch()], [hint(i) for i in range(TEXT_COUNT)]),
            # Shown while the second offer waits for its confirm: a word on why the chosen card helps.
            node("Step5ShowRoot", [rect(pos=(0, 250), size=(620, 70)), image("ui/panel", HINT_BACK)], [
                node("Label", [rect(size=(590, 60)), ui_text("扒手能偷取金币，让队伍更富有", 26, MIDDLE_CENTER)]),
            ], active=False),
            finger(),
            node("effectBlack", [stretch(), image("ui/rect", "#000000FF"), {"type": "BlackTransition", "fields": {}}],
                 active=False),
        ]),
        # Under the battle screen, so the relic and consumables bars it points at stay tappable while it
        # takes every other press of the screen (and closes the item info).
        node("TouchCanvas", [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": TOUCH_ORDER, "referenceResolution": v2(1280, 720),
                                          "matchWidthOrHeight": 1}},
        ], [
            node("ScreenTriggerButton", [
                stretch(), image("ui/rect", "#00000001", raycast=True),
                {"type": "Button", "fields": {"interactable": True, "targetGraphic": "",
                                              "onClick": [{"target": "Screens/Battle", "method": "CloseInfo"}]}},
            ], active=False),
        ]),
    ])


def write_scene():
    with open(os.path.join(SCENES, "Chapter1.json"), encoding="utf-8") as f:
        scene = copy.deepcopy(json.load(f))
    scene["name"] = SCENE
    area = component(scene, "AreaContrl", "AreaContrl")
    area.clear()
    area.update({"UseGlobalPool": True, "UnlockFigureList": UNLOCK_UNITS, "UnlockSacredList": UNLOCK_RELICS,
                 "StartDialogue": "", "BossBattleDialogue": "", "BossEndDialogue": ""})
    manager = component(scene, "BattleManager", "BattleManager")
    manager["RoomLibConfigs"] = [MAP]
    # Battle 1 draws one enemy.
    manager["EnemyNumber"] = 0
    manager["EnemyAddNumber"] = 1
    component(scene, "TowerContrl", "TowerContrl").clear()
    children = scene["children"]
    at = next(i for i, c in enumerate(children) if c["name"] == "TutorialContrl")
    children[at] = tutorial_node("TutorialContrl/")
    # The hints send the player to "发光的格子": the box the hand leads to must glow.
    box = next(i for i, c in enumerate(children) if c["name"] == "IndicatorBox")
    children[box] = indicator_box({"r": 1.0, "g": 0.85, "b": 0.2, "a": 0.75})
    write_json(os.path.join(SCENES, SCENE + ".json"), scene)


if __name__ == "__main__":
    write_json(os.path.join(MAPS, MAP + ".json"), TUTORIAL_MAP)
    write_scene()
