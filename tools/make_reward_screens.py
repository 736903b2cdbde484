#!/usr/bin/env python3
"""Writes the reward screens and the run's top bar:
- content/templates/screens/: Victory.json and Lose.json (the reward panels), GameOver.json,
  Congratulation.json (area cleared), UnLockInterface.json (the unlock popup), GlobalUI.json (the top
  bar) and BlackTransition.json (the fade);
- content/templates/widgets/: RewardItemBack.json (an item's frame), HpItem.json (one heart) and
  RewardItem_<kind>.json, the item widget of each reward kind 0 to 5;
- content/animations/: BlackTransition.json, the fade's clip, and the reveal clips GetCardAnimation.json and
  GetItemAnimation.json, each ending in a "MoveEnd" event;
- in content/GameRoot.json: GetItemPrefab for kinds 0 to 5 and UnLockInterfacePrefab;
- in every run scene: the same trees as "Screens/GlobalUI", "Screens/Victory", "Screens/Lose",
  "Screens/Congratulation" and "Screens/GameOver", the got-card and got-item reveals "Screens/GetCardAnimation"
  and "Screens/GetItemAnimation" (the manager's GetCardAnimationObj and GetItemAnimationObj), the gold and experience emitters
  "Screens/MoneyEmitterRoot" and "Screens/ExpEmitterRoot" (aimed at the top bar's counters), and the
  battle manager's "GameOver", "MoneyEmitterRoot" and "ExpEmitterRoot". References in a scene are paths from its root, so a scene copy carries the
  prefix "Screens/<name>/".
Run from anywhere: python3 tools/make_reward_screens.py
"""
import json
import os
from collections import OrderedDict

from ui_templates import GOLD, MIDDLE_CENTER, MIDDLE_LEFT, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, WIDGETS, BATTLE_SCENES as SCENES

PANEL = "#1A2333F2"
DIM = "#05080DC8"
RED = "#E0524AFF"
ORANGE = "#D9822BFF"
BLUE = "#3A6EA5FF"

# Above the battle screen (10) and the map (5), under the top bar (35), the captions (42) and the
# offers (45); the game over covers everything but the fade.
ORDER = {"reward": 30, "top": 35, "congratulation": 40, "unlock": 55, "reveal": 58, "gameover": 60, "fade": 70}

# Reward kinds 0 to 5: icon and name.
KINDS = [("emoji/✨", "经验值"), ("emoji/🪙", "金币"), ("emoji/🃏", "随机卡牌"), ("emoji/🏺", "随机圣物"),
         ("emoji/🧪", "随机消耗品"), ("emoji/👥", "复制随从")]
FRAME_SIZE = (170, 200)


def text(value, size, color=WHITE, align=MIDDLE_CENTER):
    return ui_text(value, size, align=align, color=color, wrap=False)


def label(name, value, size, color=WHITE, pos=(0, 0), box=(200, 60), align=MIDDLE_CENTER, anchor=(0.5, 0.5)):
    return node(name, [rect(pos=pos, size=box, anchor_min=anchor), text(value, size, color, align)])


def canvas(order):
    return {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": v2(1280, 720),
                                         "matchWidthOrHeight": 1}}


def push_button(name, caption, pos, color=ORANGE, size=(240, 76), extra=None, anchor=(0.5, 0.5), font=34):
    place = rect(pos=pos, size=size, anchor_min=anchor, pivot=anchor)
    return node(name, [place, image("ui/button", color, raycast=True), button()] + (extra or []),
                [label("Label", caption, font, box=size)])


def hearts(name="UiHpGrid", pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), size=(150, 44)):
    return node(name, [
        rect(pos=pos, size=size, anchor_min=anchor, pivot=pivot),
        {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 6}},
        {"type": "UI_HpGrid", "fields": {"hpItemPrefab": "widgets/HpItem",
                                         "hpSpriteArray": ["emoji/❤️", "emoji/💔"]}},
    ])


def heart_item():
    return node("HpItem", [
        rect(size=(40, 40)),
        {"type": "UI_PlayerHpItem", "fields": {"m_Sprite": "Sprite", "SpriteRoot": "Sprite", "ShakeDis": 3}},
    ], [node("Sprite", [rect(size=(36, 36)), image("emoji/❤️", WHITE, preserve=True)])])


def reward_frame():
    # The bare frame's own count shows only for a kind without a widget.
    count = label("Count", "x0", 34, GOLD, pos=(0, -60), box=(160, 50))
    count["active"] = False
    return node("RewardItemBack", [rect(size=FRAME_SIZE), image("ui/panel_framed", "#2B3A52FF")], [count])


def reward_widget(kind):
    icon, name = KINDS[kind]
    return node("RewardItem_%d" % kind, [stretch(), {"type": "RewardItem", "fields": {"TextLabel": "Count"}}], [
        label("Name", name, 26, WHITE, pos=(0, 72), box=(160, 40)),
        node("Icon", [rect(pos=(0, 8), size=(84, 84)), image(icon, WHITE, preserve=True)]),
        label("Count", "x0", 34, GOLD, pos=(0, -64), box=(160, 50)),
    ])


def reward_panel(name, title, title_color, buttons, with_hearts, prefix):
    def ref(path):
        return prefix + path

    back_children = [
        label("Title", title, 52, title_color, pos=(0, -55), box=(480, 70), anchor=(0.5, 1)),
        node("GetItemRoot", [rect(pos=(0, -20), size=(492, FRAME_SIZE[1])),
                             {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 24}}]),
    ]
    # The title keeps its place while the background's row fits the items.
    back_children[0]["components"].append({"type": "LayoutElement", "fields": {"ignoreLayout": True}})
    back = node("Back", [
        rect(pos=(0, 40), size=(640, 340)),
        image("ui/panel_framed", PANEL),
        {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 70, "right": 70, "top": 90, "bottom": 30},
                                                     "childAlignment": 4, "childControlWidth": True}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0}},
    ], back_children)
    children = [node("Dim", [stretch(), image("ui/rect", DIM, raycast=True)]), back]
    if with_hearts:
        children.append(hearts(pos=(0, -170)))
    xs = [0] if len(buttons) == 1 else [-150, 150]
    for (caption, color), x in zip(buttons, xs):
        children.append(push_button(caption, caption, (0 if len(buttons) == 1 else x, -250), color))
    fields = OrderedDict([
        ("RewardItemBack", "widgets/RewardItemBack"),
        ("GetItemRoot", ref("Back/GetItemRoot")),
        ("BackFitter", ref("Back")),
        ("getButtonList", [ref(caption) for caption, _ in buttons]),
    ])
    if with_hearts:
        fields["UiHpGrid"] = ref("UiHpGrid")
    fields["ButtonValues"] = [0] if len(buttons) == 1 else [1, 2]
    return node(name, [stretch(), canvas(ORDER["reward"]), {"type": "RewardInterface", "fields": fields}], children,
                active=False)


def game_over():
    return node("GameOver", [stretch(), canvas(ORDER["gameover"])], [
        node("Dim", [stretch(), image("ui/rect", "#120608F0", raycast=True)]),
        label("Title", "游戏结束", 72, RED, pos=(0, 120), box=(600, 100)),
        label("Info", "生命耗尽，本次冒险到此为止", 34, WHITE, pos=(0, 20), box=(800, 60)),
        push_button("返回章节", "返回章节", (0, -120), ORANGE, size=(280, 80),
                    extra=[{"type": "UI_ButtonContrl", "fields": {"TargetScene": "ChapterSelect"}}]),
    ], active=False)


def congratulation(prefix):
    return node("Congratulation", [
        stretch(), canvas(ORDER["congratulation"]),
        {"type": "CongratulationInterface", "fields": {"EndLevel": prefix + "结束", "GoNext": prefix + "下一层"}},
    ], [
        node("Dim", [stretch(), image("ui/rect", DIM, raycast=True)]),
        node("Back", [rect(pos=(0, 30), size=(640, 300)), image("ui/panel_framed", PANEL)], [
            # The text font has no emoji: the trophy is a sprite.
            node("Icon", [rect(pos=(0, 60), size=(100, 100)), image("emoji/🏆", WHITE, preserve=True)]),
            label("Title", "区域完成！", 56, GOLD, pos=(0, -40), box=(560, 80)),
            label("Info", "这片区域的敌人已被全部击败", 28, WHITE, pos=(0, -100), box=(560, 50)),
        ]),
        push_button("结束", "结束", (0, -200), ORANGE),
        push_button("下一层", "下一层", (0, -200), BLUE),
    ], active=False)


def unlock_popup():
    return node("UnLockInterface", [
        stretch(), canvas(ORDER["unlock"]),
        {"type": "UnLockInterface", "fields": {"GetItemRoot": "Back/GetItemRoot", "BackFitter": "Back",
                                               "Button": "确定"}},
    ], [
        node("Dim", [stretch(), image("ui/rect", DIM, raycast=True)]),
        node("Back", [
            rect(pos=(0, 40), size=(640, 380)),
            image("ui/panel_framed", PANEL),
            {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 60, "right": 60, "top": 90, "bottom": 30},
                                                         "childAlignment": 4, "childControlWidth": True}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": 0}},
        ], [
            node("Title", [rect(pos=(0, -16), size=(480, 70), anchor_min=(0.5, 1), pivot=(0.5, 1)),
                           text("解锁新内容", 48, GOLD),
                           {"type": "LayoutElement", "fields": {"ignoreLayout": True}}]),
            node("GetItemRoot", [rect(pos=(0, -10), size=(492, 240)),
                                 {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 20}}]),
        ]),
        push_button("确定", "确定", (0, -230), ORANGE),
    ])


def counter(name, icon, x, color):
    return node(name + "Counter", [rect(pos=(x, -8), size=(120, 48), anchor_min=(1, 1), pivot=(1, 1)),
                                   image("ui/button", "#00000090")], [
        node("Icon", [rect(pos=(-36, 0), size=(34, 34)), image(icon, WHITE, preserve=True)]),
        node(name + "Text", [rect(pos=(18, 0), size=(76, 44)), text("0", 28, color, MIDDLE_LEFT)]),
    ])


def top_bar(prefix):
    def ref(path):
        return prefix + path

    # One cluster on the right of the top edge, so the battle screen's own bars keep the left.
    menu = push_button("MenuBtn", "菜单", (-16, -8), "#4A5568FF", size=(96, 48), anchor=(1, 1), font=26)
    lineup = push_button("LineupBtn", "阵容", (-124, -8), "#2E7D5BFF", size=(110, 48), anchor=(1, 1), font=26)
    return node("GlobalUI", [
        stretch(), canvas(ORDER["top"]),
        {"type": "GlobalUI", "fields": OrderedDict([
            ("GoldText", ref("GoldCounter/GoldText")), ("ExpText", ref("ExpCounter/ExpText")),
            ("UiHpGrid", ref("UiHpGrid")), ("MenuBtn", ref("MenuBtn")), ("LineupBtn", ref("LineupBtn")),
            ("ListWeight", 1000), ("CellWeight", 83), ("Spacing", 80)])},
    ], [
        hearts(pos=(-512, -10), anchor=(1, 1), pivot=(1, 1), size=(140, 44)),
        counter("Gold", "emoji/🪙", -374, GOLD),
        counter("Exp", "emoji/✨", -246, "#9FE6FFFF"),
        lineup,
        menu,
    ], active=False)


def emitter(name, sprite, target, seed):
    # Beside the screens rather than in the top bar, so hiding the bar never stalls a flight. The
    # panel's item waits 0.8 s; 0.02 s apart and 0.5 s in flight, a reward of up to 16 lands in it.
    # Its own generator, so the flights never change the run's draws.
    return node(name, [{"type": "HomingEmitter", "fields": OrderedDict([
        ("target", target), ("screenSpace", True), ("interval", 0.02), ("flightTime", 0.5),
        ("scatter", 0.9), ("size", 30), ("sprite", sprite), ("randomSeed", seed)])}])


EMITTERS = [("MoneyEmitterRoot", "emoji/🪙", "Screens/GlobalUI/GoldCounter/Icon"),
            ("ExpEmitterRoot", "emoji/✨", "Screens/GlobalUI/ExpCounter/Icon")]


# The got-card and got-item reveals: (screen, component, size of the widget shown). The reveal itself is the
# screen's "Reveal" child: its clip scales and moves it, and the gained widget is built under it.
REVEALS = [("GetCardAnimation", "GetCardAnimation", (400, 560)), ("GetItemAnimation", "GetItemAnimation", (160, 200))]


def reveal(name, component, size):
    # Above the offers and the lineup, since the card offer stays up while its card shows.
    return node(name, [stretch(), canvas(ORDER["reveal"])], [
        node("Reveal", [rect(size=size), {"type": component, "fields": {}}], active=False),
    ])


def reveal_clip(name, length, scale, position):
    # The end of the clip ends the gain.
    return {"name": name, "length": length, "loop": False,
            "curves": {"scale": [{"t": t, "v": [v, v, 1]} for t, v in scale],
                       "position": [{"t": t, "v": [x, y, 0]} for t, (x, y) in position]},
            "events": [{"time": length, "name": "MoveEnd"}]}


# The card grows in the centre, holds, then shrinks into the top bar's lineup button; the item swells to a
# readable size, holds and rises away.
REVEAL_CLIPS = [
    reveal_clip("GetCardAnimation", 1.1, [(0, 0.2), (0.15, 1.0), (0.2, 0.95), (0.7, 0.95), (1.1, 0.12)],
                [(0, (0, 0)), (0.7, (0, 0)), (1.1, (461, 328))]),
    reveal_clip("GetItemAnimation", 1.0, [(0, 0.3), (0.15, 1.8), (0.2, 1.7), (0.6, 1.7), (1.0, 0.3)],
                [(0, (0, 0)), (0.6, (0, 0)), (1.0, (0, 260))]),
]


def black_transition():
    return node("BlackTransition", [
        stretch(), canvas(ORDER["fade"]), image("ui/rect", "#000000FF"), {"type": "BlackTransition", "fields": {}},
    ])


FADE_CLIP = {
    "name": "BlackTransition",
    "length": 0.5,
    "loop": False,
    "curves": {"alpha": [{"t": 0.0, "v": 1}, {"t": 0.5, "v": 0}]},
    "events": [{"time": 0.5, "name": "Hide"}],
}


def screens(prefix_of):
    return {
        "GlobalUI": top_bar(prefix_of("GlobalUI")),
        "Victory": reward_panel("Victory", "胜利", GOLD, [("继续", ORANGE)], False, prefix_of("Victory")),
        "Lose": reward_panel("Lose", "失败", RED, [("再战", BLUE), ("继续", ORANGE)], True, prefix_of("Lose")),
        "Congratulation": congratulation(prefix_of("Congratulation")),
        "GameOver": game_over(),
        "BlackTransition": black_transition(),
    }


def put(children, new, after):
    names = [c["name"] for c in children]
    if new["name"] in names:
        children[names.index(new["name"])] = new
    else:
        children.insert(names.index(after) + 1, new)


def update_scene(path):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    screens_node = next(c for c in scene["children"] if c["name"] == "Screens")["children"]
    built = screens(lambda name: "Screens/%s/" % name)
    # The room editor's test scenes have no area-cleared panel; they keep without one.
    for name in ("GlobalUI", "Victory", "Lose", "Congratulation"):
        if name in [c["name"] for c in screens_node]:
            put(screens_node, built[name], name)
    put(screens_node, built["GameOver"], "Lose")
    for name, component, size in REVEALS:
        put(screens_node, reveal(name, component, size), "GameOver")
    after = "GlobalUI"
    for seed, (name, sprite, target) in enumerate(EMITTERS, 1):
        put(screens_node, emitter(name, sprite, target, seed), after)
        after = name
    # The fade is a template only: nothing in the run plays it yet, and a cover at the scene's
    # start would hide its first frames.
    screens_node[:] = [c for c in screens_node if c["name"] != "BlackTransition"]
    manager = next(c for c in scene["children"] if c["name"] == "BattleManager")
    fields = next(c for c in manager["components"] if c["type"] == "BattleManager")["fields"]
    mine = ["GameOver"] + [name for name, _, _ in EMITTERS]
    reveals = [(name + "Obj", "Screens/%s/Reveal" % name) for name, _, _ in REVEALS]
    items = [(k, v) for k, v in fields.items() if k not in mine and k not in dict(reveals)]
    at = [k for k, _ in items].index("GlobalDataUI") + 1
    fields = OrderedDict(items[:at] + [(k, "Screens/" + k) for k in mine] + items[at:] + reveals)
    next(c for c in manager["components"] if c["type"] == "BattleManager")["fields"] = fields
    write_json(path, scene)


def update_root():
    path = os.path.join(CONTENT, "GameRoot.json")
    with open(path, encoding="utf-8") as f:
        root = json.load(f, object_pairs_hook=OrderedDict)
    for kind in range(len(KINDS)):
        root["GetItemPrefab"][str(kind)] = "widgets/RewardItem_%d" % kind
    root["UnLockInterfacePrefab"] = "screens/UnLockInterface"
    write_json(path, root)


if __name__ == "__main__":
    for name, tree in screens(lambda name: "").items():
        write_json(os.path.join(SCREENS, name + ".json"), tree)
    write_json(os.path.join(SCREENS, "UnLockInterface.json"), unlock_popup())
    write_json(os.path.join(WIDGETS, "RewardItemBack.json"), reward_frame())
    write_json(os.path.join(WIDGETS, "HpItem.json"), heart_item())
    for kind in range(len(KINDS)):
        write_json(os.path.join(WIDGETS, "RewardItem_%d.json" % kind), reward_widget(kind))
    write_json(os.path.join(CONTENT, "animations", "BlackTransition.json"), FADE_CLIP, newline=True)
    for clip in REVEAL_CLIPS:
        write_json(os.path.join(CONTENT, "animations", clip["name"] + ".json"), clip)
    update_root()
    for p in SCENES:
        update_scene(p)
