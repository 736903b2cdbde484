#!/usr/bin/env python3
"""Writes the room choosers: the unknown-room chooser (content/templates/screens/SelectUnknownRoom.json) with
its entry templates (widgets/UnknownRoom_<kind>.json) and the event panels (built by the modules named in
EVENT_PANELS), the shop-or-altar chooser (screens/SelectTransactionRoom.json) with its entries (widgets/TransactionRoom_<type>.json),
and both as "Screens/SelectUnknownRoom" and "Screens/SelectTransactionRoom" of every battle scene (references
there are paths from the scene's root, so the scene copies carry the prefix "Screens/<name>/"). Nothing else of
a scene is changed.
Run from anywhere: python3 tools/make_room_choosers.py
"""
import os

from ui_templates import replace_scene_screens, GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, SCREENS, WIDGETS, BATTLE_SCENES as SCENES
import event_room_panels
import remains_panel

PANEL = "#1A2333F0"
# UNKNOWN_ROOM_TYPE value -> (enum name, icon, name, line). NEW_RECRUIT (5) has no panel yet: not offered.
KINDS = {
    1: ("BATTLE_IMAGE", "emoji/🪞", "镜像之战", "与自己的镜像交手"),
    2: ("BATTLE_ONE", "emoji/🥊", "单挑", "一对一的较量"),
    3: ("TREASURE_CHEST", "emoji/🧰", "宝箱", "限时击破宝箱"),
    4: ("RECRUIT", "emoji/📯", "招募", "有人愿意加入"),
    6: ("DISCOVERING_REMAINS", "emoji/🏺", "发现遗迹", "挖掘古老的遗物"),
    7: ("MYSTERIOUS_MERCHANT", "emoji/🧞", "神秘商人", "来历不明的交易"),
    8: ("SUPPLY_TOWN", "emoji/⛲", "补给小镇", "稍作休整"),
}
BATTLE_KINDS = (1, 2, 3)
# ROOM_TYPE value -> (enum name, icon, name).
TRANSACTIONS = {3: ("SHOP", "emoji/🏪", "商店"), 4: ("ALTAR", "emoji/⛩️", "祭坛")}

ENTRY = (240, 280)
ROW_POS = (0, 10)
ROW_SIZE = (ENTRY[0] * 3 + 60, ENTRY[1] + 20)


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, color=color, wrap=False)])


def text_button(name, caption, pos, colour="#D9822BFF"):
    return node(name, [rect(pos=pos, size=(240, 80)), image("ui/button", colour, raycast=True), button()],
                [label("Label", caption, (0, 0), (240, 80), 36)])


def entry(component, icon, name, line=None):
    children = [
        node("Icon", [rect(pos=(0, 50), size=(130, 130)), image(icon, WHITE, preserve=True)]),
        label("Name", name, (0, -52), (220, 50), 34, GOLD),
    ]
    if line:
        children.append(label("Line", line, (0, -96), (230, 36), 22, "#C8D0DCFF"))
    return node("Entry", [rect(size=ENTRY), image("ui/panel", "#2E3B52FF", raycast=True), button(), component],
                children)


def unknown_entry(kind):
    enum, icon, name, line = KINDS[kind]
    return entry({"type": "SelectUnknownRoomBase", "fields": {"UnknownRoomType": kind}}, icon, name, line)


def transaction_entry(room_type):
    enum, icon, name = TRANSACTIONS[room_type]
    return entry({"type": "SelectTransactionRoomBase", "fields": {"RoomType": room_type}}, icon, name)


def chooser_body(prefix, title):
    """The dim, the title, the frame over the row, the row and Enter."""
    return [
        node("Back", [stretch(), image("ui/rect", "#0B101890", raycast=True)]),
        node("Panel", [rect(pos=(0, 0), size=(840, 540)), image("ui/panel", PANEL)]),
        label("Title", title, (0, 225), (700, 60), 44, GOLD),
        # Lies exactly over the row, so an entry's place is also the frame's.
        node("FrameRoot", [rect(pos=ROW_POS, size=ROW_SIZE)], [
            node("SelectBack", [rect(size=(ENTRY[0] + 16, ENTRY[1] + 16)), image("ui/panel", "#7FE3FFFF")],
                 active=False),
        ]),
        node("ListRoot", [rect(pos=ROW_POS, size=ROW_SIZE)]),
        text_button("RoomEnterBtn", "进入", (0, -220)),
    ]


# Event kinds whose own module builds the panel: kind -> maker(panel name, prefix of the panel's node).
EVENT_PANELS = {
    4: event_room_panels.recruit_panel,
    6: remains_panel.panel,
    7: event_room_panels.merchant_panel,
    8: event_room_panels.town_panel,
}


def event_panel(prefix, kind):
    enum = KINDS[kind][0]
    return EVENT_PANELS[kind]("Event_" + enum, prefix + "Events/Event_" + enum + "/")


def chooser_screen(name, component, children):
    return node(name, [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 40, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        component,
    ], children, active=False)


def unknown_screen(prefix):
    def ref(path):
        return prefix + path

    fields = {
        "UICloseData": {"CloseEvent": 0},
        "ListRoot": ref("SelectUI/ListRoot"),
        "SelectUI": ref("SelectUI"),
        "SelectBack": ref("SelectUI/FrameRoot/SelectBack"),
        "EnterBtn": ref("SelectUI/RoomEnterBtn"),
        "roomNumber": 3,
        "RoomPrefabList": ["widgets/UnknownRoom_" + KINDS[k][0] for k in KINDS],
        # A list of pairs, as the chooser reads it.
        "EventDic": [{"key": k, "value": ref("Events/Event_" + KINDS[k][0])} for k in KINDS if k not in BATTLE_KINDS],
    }
    return chooser_screen("SelectUnknownRoom", {"type": "SelectUnknownRoomContrl", "fields": fields}, [
        node("SelectUI", [stretch()], chooser_body(prefix, "未知房间")),
        node("Events", [stretch()], [event_panel(prefix, k) for k in KINDS if k not in BATTLE_KINDS]),
    ])


def transaction_screen(prefix):
    def ref(path):
        return prefix + path

    fields = {
        "UICloseData": {"CloseEvent": 0},
        "ListRoot": ref("ListRoot"),
        "SelectBack": ref("FrameRoot/SelectBack"),
        "EnterBtn": ref("RoomEnterBtn"),
        "RoomPrefabList": ["widgets/TransactionRoom_" + TRANSACTIONS[t][0] for t in TRANSACTIONS],
    }
    return chooser_screen("SelectTransactionRoom", {"type": "SelectTransactionRoomContrl", "fields": fields},
                          chooser_body(prefix, "商店还是祭坛"))


if __name__ == "__main__":
    remains_panel.write_templates()
    for kind in KINDS:
        write_json(os.path.join(WIDGETS, "UnknownRoom_" + KINDS[kind][0] + ".json"), unknown_entry(kind))
    for room_type in TRANSACTIONS:
        write_json(os.path.join(WIDGETS, "TransactionRoom_" + TRANSACTIONS[room_type][0] + ".json"),
                   transaction_entry(room_type))
    write_json(os.path.join(SCREENS, "SelectUnknownRoom.json"), unknown_screen(""))
    write_json(os.path.join(SCREENS, "SelectTransactionRoom.json"), transaction_screen(""))
    for p in SCENES:
        replace_scene_screens(p, {"SelectUnknownRoom": unknown_screen, "SelectTransactionRoom": transaction_screen})
