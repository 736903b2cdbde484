#!/usr/bin/env python3
"""Writes the area maps under content/房间配置/ (five chapters, the test battles and the room editor's,
five tower levels) and the chapter and tower scenes that use them, copied from the Chapter1 scene
with their own area settings.

A map is a list of layers; each layer lists (row, kind) pairs. Layer k holds rooms on rows whose
parity differs from k's, so that with an even start row layer 0 sits next to the start.
Run from anywhere: python3 tools/make_run_maps.py
"""
import copy
import json
import os

from make_tower_screen import add_tower_display
from ui_templates import write_json

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MAPS = os.path.join(CONTENT, "房间配置")
SCENES = os.path.join(CONTENT, "templates", "scenes")

(EMPTY, NORMAL, ELITE, SHOP, ALTAR, UNKNOWN, SMALL_BOSS, FINAL_BOSS, IMAGE, ONE, CHEST, CUSTOM, POWER,
 SELECT_SHOP) = range(14)
BOSSES = (SMALL_BOSS, FINAL_BOSS)

# Tile of each kind: battles on circles, bosses on rings, events on rounded squares.
TILE = {NORMAL: "ui/circle", ELITE: "ui/circle", SHOP: "ui/button", ALTAR: "ui/button", UNKNOWN: "ui/button",
        SMALL_BOSS: "ui/ring", FINAL_BOSS: "ui/ring", IMAGE: "ui/circle", ONE: "ui/circle", CHEST: "ui/button",
        CUSTOM: "ui/circle", POWER: "ui/circle", SELECT_SHOP: "ui/button"}
DECORATIONS = ["emoji/🌲", "emoji/🌳", "emoji/🪨", "emoji/⛰️"]


def pos(x, z):
    return {"x": x, "y": 0, "z": z}


# Reward kinds of a room's lists.
EXP, GOLD, CARD, RELIC, CONSUMABLE, COPY_UNIT = range(6)


def setup(enemies, gold, rewards=((EXP, 10), (CARD, 1))):
    return {"Bgm": ["bgm_battle"],
            "dic": [{"key": pos(x, z), "value": unit} for (x, z), unit in enemies],
            "rewardList": [{"type": GOLD, "number": gold}] + [{"type": t, "number": n} for t, n in rewards],
            "falseRewardList": [{"type": GOLD, "number": gold // 4}]}


# Custom battles come in several set-ups; one is drawn per room when the map is built.
CUSTOM_SETUPS = [
    setup([((1.5, -0.866), 17), ((1.5, 0.866), 17), ((3, 0), 3), ((4.5, -0.866), 7)], 30),
    setup([((1.5, -0.866), 77), ((3, 0), 78)], 25),
    setup([((1.5, 0.866), 17), ((3, 0), 17), ((4.5, -0.866), 78)], 35),
    # The shamans' totems and traps behind a missile-firing ballista.
    setup([((1.5, -0.866), 38), ((1.5, 0.866), 39), ((3, 0), 11)], 35),
]
# The shadows with the blasting goblin and the toad, as chapters 1 and 3 have them.
SHADOWS_AND_DEATH_CARRIERS = setup([((1.5, -0.866), 77), ((3, 0), 78), ((1.5, 0.866), 36), ((4.5, -0.866), 37)], 25)
# The tower's first battle pays a relic and a consumable instead of a card; two shadows, which the
# hero alone can beat.
# A puppeteer behind two wolves and an armoured guard; it takes one of the player's units for a while.
PUPPETEER_SETUP = setup([((1.5, -0.866), 3), ((1.5, 0.866), 3), ((3, 0), 6), ((4.5, -0.866), 47)], 30,
                        rewards=((EXP, 10),))
TOWER_REWARD_SETUP = setup([((1.5, -0.866), 77), ((3, 0), 78)], 20,
                           rewards=((EXP, 10), (RELIC, 1), (CONSUMABLE, 1)))
# Chapter 1's first battles look like ordinary ones but pay a relic, a consumable and a copy of one of
# the player's units besides the map's gold and card; three enemies, as the first ordinary battle has.
EARLY_REWARDS = ((RELIC, 1), (CONSUMABLE, 1), (COPY_UNIT, 1), (CARD, 1))
EARLY_SETUPS = [
    setup([((1.5, -0.866), 17), ((1.5, 0.866), 37), ((3, 0), 78)], 20, rewards=EARLY_REWARDS),
    setup([((1.5, -0.866), 77), ((1.5, 0.866), 17), ((3, 0), 36)], 20, rewards=EARLY_REWARDS),
]
EARLY = (EARLY_SETUPS, NORMAL)


def room(kind, row, look=None, setups=None):
    r = {"Type": kind, "ColumnPos": row, "IsBossBattle": kind in BOSSES, "RoomIcon": look if look is not None else kind}
    if setups:
        r["RoomConfigList"] = setups
    return r


def make_map(rows, start, layers, relics=(), custom_setups=None):
    kinds = set()
    level = []
    for k, layer in enumerate(layers):
        entries = []
        # A room may bring its own set-ups, and the kind it looks like, as a third item; other custom
        # rooms share the map's.
        for row, kind, *own in layer:
            assert (row + k) % 2 == 1, (k, row)
            setups, look = own[0] if own else (custom_setups if kind == CUSTOM else None, None)
            entries.append(room(kind, row, look, setups))
            if look is not None:
                kinds.add(look)
            kinds.add(kind)
        level.append({"RoomDataArray": entries})
    return {
        "Bgm": "bgm_map",
        "IconRootNum": rows,
        "StartPoint": start,
        "LevelRoomData": level,
        "StartPointSprite": "emoji/🚩",
        "RoomIconBack": {str(k): TILE[k] for k in sorted(kinds)},
        "BackIcon": DECORATIONS,
        "rewardListNormal": [{"type": 1, "number": 20}, {"type": 2, "number": 1}],
        "falseRewardListNormal": [{"type": 1, "number": 5}],
        "rewardListBoss": [{"type": 1, "number": 60}, {"type": 3, "number": 1}],
        "falserewardListBoss": [{"type": 1, "number": 10}],
        "EnemySacredList": [{"x": i, "y": n} for i, n in relics],
    }


# Five rows, start on the middle row: odd layers on rows 0, 2, 4 and even layers on rows 1, 3.
CHAPTERS = {
    "Chapter1_Map": make_map(5, 2, [
        [(1, CUSTOM, EARLY), (3, CUSTOM, EARLY)],
        [(0, SHOP), (2, ELITE), (4, UNKNOWN)],
        [(1, NORMAL), (3, ALTAR)],
        [(0, NORMAL), (2, UNKNOWN), (4, NORMAL)],
        [(1, SMALL_BOSS), (3, SHOP)],
        [(2, FINAL_BOSS)],
    ]),
    "Chapter1_Battles": make_map(3, 0, [
        [(1, CUSTOM, EARLY)],
        [(0, ELITE), (2, CUSTOM)],
        [(1, UNKNOWN)],
        [(0, SMALL_BOSS), (2, CUSTOM, ([PUPPETEER_SETUP], None))],
        [(1, FINAL_BOSS)],
    ], custom_setups=[CUSTOM_SETUPS[0], SHADOWS_AND_DEATH_CARRIERS]),
    "Chapter2_Map": make_map(5, 2, [
        [(1, NORMAL), (3, IMAGE)],
        [(0, ONE), (2, SHOP), (4, NORMAL)],
        [(1, CHEST), (3, ELITE)],
        [(0, ALTAR), (2, NORMAL), (4, UNKNOWN)],
        [(1, NORMAL), (3, SMALL_BOSS)],
        [(0, SHOP), (2, ELITE)],
        [(1, FINAL_BOSS)],
    ]),
    "Chapter3_Map": make_map(7, 2, [
        [(1, NORMAL), (3, CUSTOM)],
        [(0, SHOP), (2, NORMAL), (4, UNKNOWN)],
        [(1, ELITE), (3, ALTAR), (5, NORMAL)],
        [(2, CUSTOM), (4, SHOP), (6, NORMAL)],
        [(1, SMALL_BOSS), (3, NORMAL), (5, ELITE)],
        [(2, SHOP), (4, UNKNOWN)],
        [(3, FINAL_BOSS)],
    ], custom_setups=[CUSTOM_SETUPS[0], SHADOWS_AND_DEATH_CARRIERS] + CUSTOM_SETUPS[2:]),
    "Chapter4_Map": make_map(5, 2, [
        [(1, POWER), (3, NORMAL)],
        [(0, SELECT_SHOP), (2, ELITE), (4, NORMAL)],
        [(1, NORMAL), (3, UNKNOWN)],
        [(0, POWER), (2, ALTAR), (4, SHOP)],
        [(1, SMALL_BOSS), (3, ELITE)],
        [(0, NORMAL), (2, SELECT_SHOP), (4, NORMAL)],
        [(1, ELITE), (3, NORMAL)],
        [(2, FINAL_BOSS)],
    ]),
    "Chapter5_Map": make_map(5, 2, [
        [(1, ELITE), (3, NORMAL)],
        [(0, UNKNOWN), (2, SHOP), (4, CUSTOM)],
        [(1, POWER), (3, ALTAR)],
        [(0, NORMAL), (2, SMALL_BOSS), (4, SELECT_SHOP)],
        [(1, ELITE), (3, UNKNOWN)],
        [(2, FINAL_BOSS)],
    ], custom_setups=CUSTOM_SETUPS[1:]),
}

# The room editor's test battle: a room whose enemy holds a relic, so both relic bars show; the
# battle reads only its rewards and relics.
TEST = {"Battle_Test_Map": make_map(3, 0, [[(1, NORMAL)], [(0, NORMAL)], [(1, NORMAL)], [(0, NORMAL)],
                                           [(1, FINAL_BOSS)]], relics=[(2, 1)])}

# Tower levels: shorter maps, each with the enemy relics of its level.
TOWER = {
    "Tower1_Map": make_map(3, 0, [[(1, CUSTOM)], [(0, SHOP), (2, ELITE)], [(1, UNKNOWN)], [(0, NORMAL), (2, ALTAR)],
                                  [(1, FINAL_BOSS)]], relics=[(1, 2)], custom_setups=[TOWER_REWARD_SETUP]),
    "Tower2_Map": make_map(3, 0, [[(1, ELITE)], [(0, NORMAL), (2, SHOP)], [(1, ALTAR)], [(0, SMALL_BOSS), (2, NORMAL)],
                                  [(1, FINAL_BOSS)]], relics=[(2, 1)]),
    "Tower3_Map": make_map(5, 2, [[(1, NORMAL), (3, UNKNOWN)], [(0, SHOP), (2, ELITE), (4, NORMAL)],
                                  [(1, ALTAR), (3, NORMAL)], [(2, SMALL_BOSS)], [(1, SHOP), (3, ELITE)],
                                  [(2, FINAL_BOSS)]], relics=[(1, 1), (2, 1)]),
    "Tower4_Map": make_map(5, 2, [[(1, ELITE), (3, NORMAL)], [(0, UNKNOWN), (2, SHOP), (4, ELITE)],
                                  [(1, NORMAL), (3, ALTAR)], [(0, SMALL_BOSS), (2, NORMAL), (4, SHOP)],
                                  [(1, ELITE), (3, NORMAL)], [(2, FINAL_BOSS)]], relics=[(3, 1)]),
    "Tower5_Map": make_map(5, 2, [[(1, ELITE), (3, ELITE)], [(0, SHOP), (2, UNKNOWN), (4, ALTAR)],
                                  [(1, SMALL_BOSS), (3, NORMAL)], [(0, NORMAL), (2, SHOP), (4, ELITE)],
                                  [(1, ELITE), (3, SMALL_BOSS)], [(2, FINAL_BOSS)]], relics=[(2, 1), (3, 1)]),
}

# Maps of the end-to-end tests (tests/e2e/fixtures/): a shop, two altars and two unknown rooms, then the boss;
# an unknown room first, then the boss.
FIXTURES = {
    "RoomsBetween_Map": make_map(3, 0, [[(1, SHOP)], [(0, ALTAR)], [(1, ALTAR)], [(0, UNKNOWN)], [(1, UNKNOWN)],
                                        [(0, FINAL_BOSS)]]),
    "EventRooms_Map": make_map(3, 0, [[(1, UNKNOWN)], [(0, FINAL_BOSS)]]),
}

# Per chapter: its maps, whether the run draws from the permanent unlocks, and what clearing it
# unlocks for good.
AREAS = {
    "Chapter1": (["Chapter1_Map", "Chapter1_Battles"], True, [7, 13], [3]),
    "Chapter2": (["Chapter2_Map"], True, [8, 9, 19, 21, 29], []),
    "Chapter3": (["Chapter3_Map"], False, [10, 12], [3]),
    "Chapter4": (["Chapter4_Map"], True, [13, 14, 20, 24, 25, 26, 28], []),
    "Chapter5": (["Chapter5_Map"], True, [15, 16, 23, 31, 32, 33], []),
}
# Chapter 3's area strengthens both sides: (friends, enemies), attribute 7 DMG_ADD and 11 MHP_P.
AREA_BUFFS = {
    "Chapter3": ([{"AttributeType": 7, "Value": 5}],
                 [{"AttributeType": 11, "Value": 10}, {"AttributeType": 7, "Value": 10}]),
}
# The tower's enemies gain this once per level above the first.
# The enemy's strengthening per tower level: MHP_P and DMG_ADD, which the level's enemy line names, and
# ATK, which it does not.
TOWER_BUFF = [{"AttributeType": 11, "Value": 15}, {"AttributeType": 7, "Value": 10}, {"AttributeType": 1, "Value": 2}]
# Chapter 3 draws from a fixed list of units and relics rather than the permanent unlocks.
CHAPTER3_POOL = [
    {"type": "AddFigureToPool", "fields": {"AddCardList": [1, 2, 3, 4, 5, 6, 7, 8, 9]}},
    {"type": "AddSacredToPool", "fields": {"AddList": [1, 2]}},
]
# The engraving offer's pools by tower level range (both ends included), in this order: levels 0
# and 1 share one pool, so the second level offers what the first left; the offer starts outside
# every range, (-1, -1), so its first roll builds the pool.
ENGRAVING_LEVEL_SETTING = [
    ((0, 1), [5, 1, 13, 7]),
    ((2, 3), [0, 3, 6, 9, 11, 2, 4]),
    ((4, 4), [10, 12, 14, 15, 16, 17, 8]),
]
# The engravings each side holds when a tower run starts: (player's, enemy's).
TOWER_ENGRAVINGS = ([1, 2], [2])
# Each tower level's maps (names under 房间配置/), its first-entry dialogue and the dialogues of later entries.
TOWER_LEVELS = [{"RoomList": ["Tower%d_Map" % n]} for n in range(1, 6)]
FIRST_ENTER_DIALOGUES = ["塔_第%d层_初入" % n for n in range(1, 6)]
LATER_ENTER_DIALOGUES = [["塔_第%d层_再入A" % n, "塔_第%d层_再入B" % n] for n in range(1, 6)]
# The dialogue names of an area (under content/dialogues/); the tower's levels have their own.
AREA_DIALOGUE_FIELDS = ("StartDialogue", "BossBattleDialogue", "BossEndDialogue")


def area_dialogues(chapter):
    return dict(zip(AREA_DIALOGUE_FIELDS, ("第%d章_开场" % chapter, "第%d章_Boss战" % chapter, "第%d章_Boss战后" % chapter)))


def component(scene, name, type_name):
    node = next(c for c in scene["children"] if c["name"] == name)
    return next(c for c in node["components"] if c["type"] == type_name)["fields"]


def write_scenes():
    with open(os.path.join(SCENES, "Chapter1.json"), encoding="utf-8") as f:
        base = json.load(f)
    for name, (maps, global_pool, units, relics) in AREAS.items():
        scene = copy.deepcopy(base)
        scene["name"] = name
        area = component(scene, "AreaContrl", "AreaContrl")
        area["UseGlobalPool"] = global_pool
        if not global_pool:
            area["ExecuteList"] = CHAPTER3_POOL
        else:
            area.pop("ExecuteList", None)
        area["UnlockFigureList"] = units
        area["UnlockSacredList"] = relics
        area.update(area_dialogues(int(name[len("Chapter"):])))
        area.pop("FriendAttributeBuff", None)
        area.pop("EnemyAttributeBuff", None)
        if name in AREA_BUFFS:
            area["FriendAttributeBuff"], area["EnemyAttributeBuff"] = AREA_BUFFS[name]
        component(scene, "BattleManager", "BattleManager")["RoomLibConfigs"] = maps
        component(scene, "TowerContrl", "TowerContrl").clear()
        write_json(os.path.join(SCENES, name + ".json"), scene)
    tower = copy.deepcopy(base)
    tower["name"] = "Battle_Tower"
    area = component(tower, "AreaContrl", "AreaContrl")
    area["UnlockFigureList"] = []
    area["UnlockSacredList"] = []
    area.update({field: "" for field in AREA_DIALOGUE_FIELDS})
    component(tower, "BattleManager", "BattleManager")["RoomLibConfigs"] = []
    fields = component(tower, "TowerContrl", "TowerContrl")
    fields.clear()
    fields["EnemyTowerBuff"] = TOWER_BUFF
    fields["EngravingLevelSetting"] = [{"key": {"x": lo, "y": hi}, "value": ids}
                                       for (lo, hi), ids in ENGRAVING_LEVEL_SETTING]
    fields["LevelLibConfigs"] = TOWER_LEVELS
    fields["FirstEnterDialogues"] = FIRST_ENTER_DIALOGUES
    fields["NormalizationEnterDialogues"] = LATER_ENTER_DIALOGUES
    fields["EngravingPlayerList"] = TOWER_ENGRAVINGS[0]
    fields["EngravingEnemyList"] = TOWER_ENGRAVINGS[1]
    add_tower_display(tower)
    write_json(os.path.join(SCENES, "Battle_Tower.json"), tower)


if __name__ == "__main__":
    for name, data in {**CHAPTERS, **TEST, **TOWER}.items():
        write_json(os.path.join(MAPS, name + ".json"), data)
    for name, data in FIXTURES.items():
        write_json(os.path.join(CONTENT, "..", "tests", "e2e", "fixtures", name + ".json"), data)
    write_scenes()
