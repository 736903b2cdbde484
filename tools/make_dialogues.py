#!/usr/bin/env python3
"""Writes the dialogues: content/dialogues/<name>.json, one file a dialogue. Their names on the chapters'
areas and the tower's levels come from make_run_maps.py, which writes them into the scenes.
Run from anywhere: python3 tools/make_dialogues.py
"""
import glob
import os

from make_run_maps import FIRST_ENTER_DIALOGUES, LATER_ENTER_DIALOGUES, area_dialogues
from ui_templates import CONTENT, write_json

DIALOGUES = os.path.join(CONTENT, "dialogues")

# TEAM, RANK and TRAMMELS values.
FRIEND, ENEMY = 1, 2
NORMAL, RARE, EPIC, LEGEND = 0, 1, 2, 3
SOLDIER, ARCHER, MAGE, BEAST, DRAGON, DEMON = 1, 2, 3, 6, 7, 10
# Team effect table entries that dialogue options grant: extra card picks after each battle, extra
# copies of the next relic bought, gold added to a won battle's rewards.
EXTRA_PICKS, EXTRA_RELIC_COPIES, WIN_GOLD = 6, 10, 11

GOLD_TEXT = "#FFD54A"
RED_TEXT = "#FF6B5A"
GREEN_TEXT = "#7CE08A"


def colour(value, text):
    return "<color=%s>%s</color>" % (value, text)


def bold(text):
    return "<b>%s</b>" % text


def say(speaker, line):
    name, portrait = speaker
    return {"type": "ChangeText", "fields": {"ChangeName": True, "Name": name, "ChangeImage": True,
                                             "Imgae": "emoji/" + portrait, "SpeakingText": line}}


def choose(title, *options):
    return {"type": "EventOptions", "fields": {"Title": title, "DialogueOptionBtnDatas": [
        {"BtnText": text, "executeList": list(actions)} for text, actions in options]}}


def tutorial():
    return {"type": "ContinueTutorial", "fields": {}}


def action(kind, **fields):
    return {"type": kind, "fields": fields}


def gold(n):
    return action("GetGold", Num=n)


def life(n):
    return action("GetLife", Num=n)


def team_effect(slot, a1, a2=0, a3=0):
    return action("GetGlobalBuff", _SkillData={"ID": slot, "arg1": a1, "arg2": a2, "arg3": a3, "arg4": 0, "arg5": 0})


def relic(team, relic_id):
    return action("GetSacred", Team=team, ID=relic_id)


def weights(normal, rare, epic, legend):
    return {"0": normal, "1": rare, "2": epic, "3": legend}


def random_relic(rank=NORMAL, table=None):
    return action("GetRandomSacred", UseProbability=table is not None, Rank=rank, _data=table or {})


def random_consumable(rank=NORMAL, table=None):
    return action("GetRandomConsumables", UseProbability=table is not None, Rank=rank, _data=table or {})


def random_unit(bond=0, rank=NORMAL, table=None):
    return action("GetRandomFigure", Trammel=bond, UseProbability=table is not None, Rank=rank, _data=table or {})


# Every choice at a run's start or a tower level's entry offers going on empty-handed first, so that a
# player in a hurry changes nothing of the run by accident.

# Speakers: a name and an emoji portrait.
GUIDE = ("向导·艾琳", "🧝")
ELDER = ("老村长", "🧓")
CAPTAIN = ("卫兵队长", "💂")
MERCHANT = ("旅行商人", "🧔")
MENTOR = ("导师·墨老", "🧙")
KEEPER = ("守塔人", "🗿")
SPIRIT = ("塔灵", "👻")
BOSSES = [("森林巨魔", "🧌"), ("骷髅王", "💀"), ("血月伯爵", "🧛"), ("黑鳞恶龙", "🐉"), ("深渊魔王", "👿")]

CHAPTERS = {
    1: {
        "start": [
            say(ELDER, "旅人，欢迎来到" + colour(GOLD_TEXT, "翠语森林") + "。最近林子里的怪物越来越多了……"),
            say(GUIDE, "别担心，我们就是为此而来的。[speed=0.12]……对吧？"),
            say(ELDER, "村里凑了些盘缠，或者你也可以带上这瓶药水。"),
            choose("老村长的礼物", ("谢谢，不必了", []), ("收下 30 金币", [gold(30)]),
                   ("带上一瓶药水", [random_consumable(NORMAL)])),
            say(GUIDE, "出发吧！记得在" + bold("地图") + "上选择前进的路线。"),
        ],
        "boss": [
            say(BOSSES[0], "吼——！谁敢闯进" + bold("我的森林") + "？"),
            say(GUIDE, "它就是一切的源头，小心它的蛮力！"),
            choose("如何应战？", ("正面迎战", []),
                   ("设下陷阱（巨魔获得橡木盾牌，你获得一件圣物）", [relic(ENEMY, 2), random_relic(table=weights(60, 30, 10, 0))])),
        ],
        "end": [
            say(BOSSES[0], "呃啊……这、这不可能……"),
            say(ELDER, "森林终于安静下来了！这是村里最好的护符，请收下。"),
            choose("村民的谢礼", ("幸运金币", [relic(FRIEND, 1)]), ("再添一颗心", [life(1)])),
        ],
    },
    2: {
        "start": [
            say(CAPTAIN, "前面就是" + colour(GOLD_TEXT, "枯骨荒原") + "，亡灵在夜里游荡。"),
            say(CAPTAIN, "我的人手不多，但可以借你一位好兵。"),
            choose("卫兵队长的支援", ("我们自己能行", []), ("带上一名士兵", [random_unit(SOLDIER, NORMAL)]),
                   ("要些军饷", [gold(25)])),
            say(GUIDE, "骸骨怕火……也许吧。我们走着瞧。"),
        ],
        "boss": [
            say(BOSSES[1], "[speed=0.1]又……一个……送死的……"),
            say(GUIDE, "它的军团会不断站起来，速战速决！"),
        ],
        "end": [
            say(BOSSES[1], "我的王冠……碎了……"),
            say(CAPTAIN, "荒原总算能走人了。这些缴获归你。"),
            choose("战利品", ("一件随机圣物", [random_relic(table=weights(40, 40, 15, 5))]),
                   ("一瓶好药", [random_consumable(RARE)])),
        ],
    },
    3: {
        "start": [
            say(MERCHANT, "嘿，朋友！进" + colour(RED_TEXT, "血月古堡") + "之前，不买点东西吗？"),
            say(MERCHANT, "今天特价，" + bold("只此一次") + "！"),
            choose("旅行商人的买卖", ("不用了，谢谢", []),
                   ("以后赢下的每场战斗多得 5 金币", [team_effect(WIN_GOLD, 5)]),
                   ("下一件买到的圣物多得一件", [team_effect(EXTRA_RELIC_COPIES, 1)])),
            say(GUIDE, "古堡里的敌人更强，伙伴们也会得到加持。"),
        ],
        "boss": [
            say(BOSSES[2], "多么鲜活的血液……正好做我的晚餐。"),
            say(GUIDE, "别被它迷惑，集中火力！"),
        ],
        "end": [
            say(BOSSES[2], "月亮……也会……落下……"),
            say(GUIDE, "天亮了。古堡里还有一位被关押的勇士，要带上他吗？"),
            choose("被解救的俘虏", ("带上一名法师", [random_unit(MAGE, table=weights(50, 35, 15, 0))]),
                   ("让他回家，收下谢礼", [gold(40)])),
        ],
    },
    4: {
        "start": [
            say(GUIDE, "这里是" + colour(GOLD_TEXT, "焦土山脉") + "，恶龙的巢穴就在山顶。"),
            say(ELDER, "我一路跟来……这是我年轻时用过的东西。"),
            choose("老村长的馈赠", ("留着吧，您更需要", []), ("一件珍贵的圣物", [random_relic(EPIC)]), ("两颗心", [life(2)])),
        ],
        "boss": [
            say(BOSSES[3], bold("渺小的虫子") + "，在烈焰中化为灰烬吧！"),
            say(GUIDE, "[speed=0.02]它要喷火了快散开快散开！"),
        ],
        "end": [
            say(BOSSES[3], "这……就是……人类的力量……"),
            say(GUIDE, "龙巢里的宝藏堆成了山。挑一件吧！"),
            choose("龙的宝藏", ("一件传说圣物", [random_relic(LEGEND)]), ("一条幼龙", [random_unit(DRAGON, LEGEND)])),
        ],
    },
    5: {
        "start": [
            say(GUIDE, "最后的战场，" + colour(RED_TEXT, "深渊裂谷") + "。"),
            say(CAPTAIN, "全城的士兵都愿意追随你。去吧，英雄！"),
            choose("出征前", ("轻装出发", []), ("每场战斗后多选一张卡", [team_effect(EXTRA_PICKS, 1)]),
                   ("一笔军费", [gold(50)])),
        ],
        "boss": [
            say(BOSSES[4], "你走到了这里……可惜，" + bold("一切都将归于深渊") + "。"),
            say(GUIDE, "这是最后一战了。我们一起上！"),
        ],
        "end": [
            say(BOSSES[4], "不……深渊……不会……终结……"),
            say(GUIDE, "[speed=0.08]结束了。" + colour(GREEN_TEXT, "世界得救了") + "。"),
            say(ELDER, "英雄，村子永远为你敞开大门。"),
        ],
    },
}

# Per tower floor: the first entry, then the two later ones.
FLOOR_NAMES = ["石阶之间", "回音长廊", "镜面大厅", "风暴塔顶", "群星之巅"]
TOWER_GIFTS = [
    ("一袋金币", [gold(20)]),
    ("一瓶药水", [random_consumable(table=weights(60, 30, 10, 0))]),
    ("一颗心", [life(1)]),
    ("一件圣物", [random_relic(table=weights(50, 30, 15, 5))]),
    ("一名野兽伙伴", [random_unit(BEAST, table=weights(50, 40, 10, 0))]),
]


def tower_dialogues():
    out = {}
    for floor in range(5):
        place = colour(GOLD_TEXT, "第%d层·%s" % (floor + 1, FLOOR_NAMES[floor]))
        out[FIRST_ENTER_DIALOGUES[floor]] = [
            say(KEEPER, "挑战者，这里是" + place + "。"),
            say(KEEPER, "每登上一层，敌人都会" + bold("更强") + "。"),
            choose("守塔人的考验", ("什么都不要，直接上楼", []), TOWER_GIFTS[floor]),
        ]
        again_a, again_b = LATER_ENTER_DIALOGUES[floor]
        out[again_a] = [
            say(SPIRIT, "[speed=0.08]又……见面了……" + place + "还记得你。"),
            say(KEEPER, "这一次，希望你走得更远。"),
        ]
        out[again_b] = [
            say(KEEPER, "你又回到了" + place + "。"),
            say(SPIRIT, "塔里的低语说，" + colour(RED_TEXT, "敌人") + "也在等你。"),
            choose("塔灵的低语", ("不必了", []), ("接受祝福", [TOWER_GIFTS[(floor + 1) % 5][1][0]])),
        ]
    return out


TUTORIALS = {
    "教程_0": [
        say(MENTOR, "欢迎来到" + colour(GOLD_TEXT, "蕨门") + "，年轻的指挥官。"),
        say(MENTOR, "先把你的" + bold("随从") + "拖到战场上吧。"),
        tutorial(),
    ],
    "教程_1": [
        say(MENTOR, "漂亮！" + bold("英雄技能") + "能扭转战局，每场战斗都要记得使用。"),
        say(MENTOR, "剩下的交给你的随从吧。"),
        tutorial(),
    ],
    "教程_2": [
        say(MENTOR, "[speed=0.06]赢了！战斗之后可以挑选新的伙伴。"),
        say(MENTOR, "这一次，先选" + bold("新兵") + "吧。"),
        tutorial(),
    ],
    "教程_3": [
        say(MENTOR, "又赢了！这一次，" + bold("扒手") + "最适合你的队伍。"),
        say(MENTOR, "之后记得在" + colour(GREEN_TEXT, "地图") + "上选择你的道路。"),
        tutorial(),
    ],
}


def all_dialogues():
    out = {}
    for n, parts in CHAPTERS.items():
        names = area_dialogues(n)
        out[names["StartDialogue"]] = parts["start"]
        out[names["BossBattleDialogue"]] = parts["boss"]
        out[names["BossEndDialogue"]] = parts["end"]
    out.update(tower_dialogues())
    out.update(TUTORIALS)
    return out


if __name__ == "__main__":
    dialogues = all_dialogues()
    # Dialogues no longer made go, so that the folder holds what this tool makes.
    for old in glob.glob(os.path.join(DIALOGUES, "*.json")):
        if os.path.splitext(os.path.basename(old))[0] not in dialogues:
            os.remove(old)
    for name, instructions in dialogues.items():
        write_json(os.path.join(DIALOGUES, name + ".json"), {"DialogueListData": instructions})
