"""The remains dig's panel (the unknown-room event of kind 6), its zone and reward templates, the rising popup
(widgets/RemainsZone_<name>.json, widgets/RemainsGetItem.json, widgets/GetItemShowPrefab.json) and the dig's
system popups "Success", "GreatSuccess" and "Error" (widgets/SystemUI_<name>.json, named in content/GameRoot.json).
make_room_choosers.py builds the panel through `panel` and writes the templates through `write_templates`.
"""
import json
import os

from ui_templates import CONTENT, WIDGETS, GOLD, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text

PANEL = "#1A2333F0"
BAR_WIDTH = 640
BAR_HEIGHT = 44
SHOVEL_SPEED = 9
DIGS = 3
# Zone name -> (template, icon, colour, width). The great zones are narrow; the small gold zone is wide.
ZONES = {
    "金币": ("widgets/RemainsZone_Gold", "emoji/🪙", "#C9A227FF", 120),
    "大金币": ("widgets/RemainsZone_BigGold", "emoji/💰", "#F2C14EFF", 56),
    "消耗品": ("widgets/RemainsZone_Consumable", "emoji/🧪", "#4FB0C6FF", 56),
    "圣物": ("widgets/RemainsZone_Relic", "emoji/🏺", "#B77BE0FF", 44),
}
# Rank weights (NORMAL..LEGEND) of what a dig turns up.
RELIC_WEIGHTS = {"0": 50, "1": 35, "2": 12, "3": 3}
CONSUMABLE_WEIGHTS = {"0": 60, "1": 30, "2": 8, "3": 2}
# System popup name -> (text, colour, friction); "Error" stays where it shows and fades. They rise slowly and
# straight, so the dug item's popup flies clear of them.
SYSTEM_POPUPS = {
    "Success": ("成功！", "#7CFC8AFF", 0.1),
    "GreatSuccess": ("大成功！", GOLD, 0.1),
    "Error": ("失败", "#FF6B6BFF", 1),
}


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), ui_text(value, size, color=color, wrap=False)])


def text_button(name, caption, pos, colour="#D9822BFF"):
    return node(name, [rect(pos=pos, size=(240, 80)), image("ui/button", colour, raycast=True), button()],
                [label("Label", caption, (0, 0), (240, 80), 36)])


def popup(name, value, color, friction, icon=None, speeds=None, plate=False):
    """A rising popup: its own fader, an optional icon and a line (on a dark plate when asked)."""
    fields = {"Text": "Text", "friction": friction, "GroupFader": ""}
    if speeds:
        fields["XSpeedOffset"], fields["YSpeedOffset"] = v2(*speeds[0]), v2(*speeds[1])
    children = [node("Plate", [rect(size=(200, 56)), image("ui/panel", "#0B1018D0")])] if plate else []
    if icon is not None:
        fields["Icon"] = "Icon"
        children.append(node("Icon", [rect(pos=(-40, 0), size=(44, 44)), image(icon, WHITE, preserve=True)]))
    children.append(node("Text", [rect(pos=(22 if icon is not None else 0, 0), size=(220, 50)),
                                  ui_text(value, 36, color=color, wrap=False)]))
    return node(name, [rect(size=(260, 56)), {"type": "CanvasGroup", "fields": {}},
                       {"type": "GetItemShowPrefab", "fields": fields}], children)


def zone(name):
    template, icon, colour, width = ZONES[name]
    return node("RemainsZone", [rect(size=(100, BAR_HEIGHT)),
                                {"type": "SelectRoomRemainsTriggerItemPrefab", "fields": {"Icon": "Icon", "Bar": "Bar"}}], [
        # Scaled in x to the zone's width (a width of 100 is scale 1); the shovel's trigger meets its collider.
        node("Bar", [rect(size=(100, BAR_HEIGHT)), image("ui/rect", colour),
                     {"type": "BoxCollider2D", "fields": {"size": v2(100, BAR_HEIGHT)}}]),
        node("Icon", [rect(pos=(0, 0), size=(36, 36)), image(icon, WHITE, preserve=True)]),
    ])


def get_item():
    return node("RemainsGetItem", [rect(size=(96, 110)),
                                   {"type": "SelectRoomRemainsGetItemPrefab",
                                    "fields": {"Icon": "Icon", "Back": "Back", "Text": "Text"}}], [
        node("Back", [rect(pos=(0, 8), size=(92, 92)), image("ui/panel", "#2E3B52FF")]),
        node("Icon", [rect(pos=(0, 14), size=(64, 64)), image("", WHITE, preserve=True)]),
        node("Text", [rect(pos=(0, -40), size=(140, 34)), ui_text("", 24, color=GOLD, wrap=False)]),
    ])


def panel(name, base):
    """The panel object of the unknown-room chooser; `base` is the prefix of its own node ("…/Event_<kind>/")."""

    def ref(path):
        return base + path if path else base[:-1]

    contrl = {
        "HeroImageRoot": ref("HeroImageRoot"),
        "startButton": ref("StartBtn"),
        "TipText": ref("Tip"),
        "GroupFader": ref(""),
        "ShovelObj": ref("TriggerBarBaseRoot/Shovel"),
        "Shovel": ref("TriggerBarBaseRoot/Shovel"),
        "ShovelMoveSpeed": SHOVEL_SPEED,
        "TriggerBarBaseRoot": ref("TriggerBarBaseRoot"),
        "TriggerBarBaseWidth": BAR_WIDTH,
        "TriggerBarPrefab": {k: v[0] for k, v in ZONES.items()},
        "TriggerBarWidth": {k: v[3] for k, v in ZONES.items()},
        "ExploreTimeMax": DIGS,
        "ExploreTimeText": ref("Counter/Text"),
        "getItemRoot": ref("GetItemRoot"),
        "GetItemPrefab": "widgets/RemainsGetItem",
        "GetItemShowPrefab": "widgets/GetItemShowPrefab",
        "SacredProbabilityDatas": {"probability": RELIC_WEIGHTS},
        "ConsumablesProbabilityDatas": {"probability": CONSUMABLE_WEIGHTS},
        "ExploreBtn": ref("Tip/ExploreBtn"),
    }
    return node(name, [
        stretch(),
        {"type": "CanvasGroup", "fields": {}},
        {"type": "SelectRoomRemainsExploreContrl", "fields": contrl},
        {"type": "SelectRoomRemains", "fields": {"ExploreContrl": ref("")}},
    ], [
        node("Back", [stretch(), image("ui/rect", "#0B1018C0", raycast=True)]),
        node("Panel", [rect(size=(940, 600)), image("ui/panel", PANEL)]),
        label("Title", "发现遗迹", (0, 245), (700, 60), 44, GOLD),
        node("HeroImageRoot", [rect(pos=(-350, 165), size=(160, 160))]),
        node("Counter", [rect(pos=(330, 150), size=(200, 110))], [
            label("Label", "剩余次数", (0, 28), (200, 40), 26, "#C8D0DCFF"),
            label("Text", "x%d" % DIGS, (0, -22), (200, 60), 48, GOLD),
        ]),
        label("Line", "铲子来回移动，看准宝藏按下挖掘", (0, 150), (420, 40), 24, "#C8D0DCFF"),
        node("BarBack", [rect(pos=(0, 20), size=(BAR_WIDTH + 16, BAR_HEIGHT + 16)), image("ui/panel", "#5A4632FF")]),
        node("TriggerBarBaseRoot", [rect(pos=(0, 20), size=(BAR_WIDTH, BAR_HEIGHT)), image("ui/rect", "#3B2E22FF")], [
            node("Shovel", [rect(pos=(0, 0), size=(24, BAR_HEIGHT + 40)),
                            # Only the blade's thin strip digs.
                            {"type": "BoxCollider2D", "enabled": False, "fields": {"isTrigger": True, "size": v2(6, BAR_HEIGHT)}},
                            {"type": "SelectRoomRemainsShovel", "fields": {"TriggerBox": ref("TriggerBarBaseRoot/Shovel")}}], [
                node("Line", [rect(size=(6, BAR_HEIGHT + 20)), image("ui/rect", "#FFFFFFFF")]),
                node("Icon", [rect(pos=(0, -BAR_HEIGHT / 2 - 34), size=(56, 56)), image("emoji/⛏️", WHITE, preserve=True)]),
            ], active=False),
        ]),
        label("RowTitle", "已挖到", (0, -82), (200, 30), 22, "#C8D0DCFF"),
        node("GetItemRoot", [rect(pos=(0, -150), size=(600, 110)),
                             {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 4, "spacing": 10}}]),
        text_button("StartBtn", "开始挖掘", (0, -245)),
        node("Tip", [rect(pos=(0, -245), size=(600, 90))], [
            text_button("ExploreBtn", "挖掘", (0, 0), "#3FA34DFF"),
        ], active=False),
    ], active=False)


def write_templates():
    for name in ZONES:
        write_json(os.path.join(CONTENT, "templates", ZONES[name][0] + ".json"), zone(name))
    write_json(os.path.join(WIDGETS, "RemainsGetItem.json"), get_item())
    write_json(os.path.join(WIDGETS, "GetItemShowPrefab.json"), popup("GetItemShowPrefab", "x1", GOLD, 0.1, icon=""))
    for name, (value, color, friction) in SYSTEM_POPUPS.items():
        write_json(os.path.join(WIDGETS, "SystemUI_" + name + ".json"),
                   popup("SystemUI_" + name, value, color, friction, speeds=((0, 0), (1, 1.5)), plate=True))
    path = os.path.join(CONTENT, "GameRoot.json")
    with open(path, encoding="utf-8") as f:
        root = json.load(f)
    for name in SYSTEM_POPUPS:
        root["SystemUIPrefab"][name] = "widgets/SystemUI_" + name
    write_json(path, root)
