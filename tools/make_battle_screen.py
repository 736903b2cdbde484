#!/usr/bin/env python3
"""Writes the battle screen: content/templates/screens/UIBattle.json, and the same tree as the
"Screens/Battle" object of every battle scene, with the shared drag image "MoveImage" beside it; and the
consumables bar's button, content/templates/widgets/BattleArticlesListItem.json.

In a scene the screen's references are paths from the scene's root, so the scene copy carries the
prefix "Screens/Battle/". Nothing else of a scene is changed, apart from the battle manager's
MoveImage field.
Run from anywhere: python3 tools/make_battle_screen.py
"""
import json
import os

from ui_templates import GOLD, MIDDLE_LEFT, RELIC_ROW_Y, UPPER_LEFT, WHITE, button, image, node, rect, side_row, stretch, v2
from ui_templates import write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, BATTLE_SCENES as SCENES

SCREEN = os.path.join(CONTENT, "templates", "screens", "UIBattle.json")
ARTICLE = os.path.join(CONTENT, "templates", "widgets", "BattleArticlesListItem.json")


def text(value, size, color=WHITE):
    return ui_text(value, size, color=color, wrap=False)


def label(name, value, size, color=WHITE):
    return node(name, [stretch(), text(value, size, color)])


def hero_bar(ref):
    """The fight's hero skill bar, bottom left: one panel per friendly hero side by side, the skill text panel
    above them."""
    info = node("SkillInfo", [rect(pos=(0, 8), size=(620, 70), anchor_min=(0, 1), pivot=(0, 0)),
                              image("ui/panel_framed", "#101820E6")],
                [node("Text", [rect(size=(-24, -12), anchor_min=(0, 0), anchor_max=(1, 1)),
                               ui_text("", 20, align=MIDDLE_LEFT)])], active=False)
    return node("HeroSkillBar", [
        rect(pos=(12, 12), size=(860, 128), anchor_min=(0, 0), pivot=(0, 0)),
        {"type": "UI_HeroSkillContrl", "fields": {
            "skillInfo": ref("HeroSkillBar/SkillInfo"),
            "skillInfoText": ref("HeroSkillBar/SkillInfo/Text"),
            "SkillPlaneRoot": ref("HeroSkillBar/Planes"),
            "SkillPlanePrefab": "widgets/HeroSkillPlane",
            "Arrow": ref("DragArrow"),
        }},
    ], [
        node("Planes", [stretch(), {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 6, "spacing": 10}}]),
        info,
    ], active=False)


def drag_arrow():
    """The one aiming arrow, drawn over everything while a hero skill or a consumable is aimed; it builds its
    pieces itself."""
    return node("DragArrow", [stretch(), {"type": "BezierArrows", "fields": {
        "arrowHeadPrefab": "widgets/ArrowHead", "arrowNodePrefab": "widgets/ArrowNode", "arrowNodeNum": 12,
        "scaleFactor": 1}}], active=False)


def screen(prefix):
    def ref(path):
        return prefix + path

    glow = "#FFD54AB0"
    start = node("StartButton", [rect(pos=(-24, 36), size=(220, 92), anchor_min=(1, 0), pivot=(1, 0))], [
        node("GlowUp", [rect(pos=(0, 4), size=(236, 10), anchor_min=(0.5, 1), pivot=(0.5, 0)), image("ui/bar", glow)]),
        node("GlowDown", [rect(pos=(0, -4), size=(236, 10), anchor_min=(0.5, 0), pivot=(0.5, 1)), image("ui/bar", glow)]),
        node("Button", [stretch(), image("ui/button", "#D9822BFF", raycast=True), button()],
             [label("Text", "开始战斗", 36)]),
    ])
    return node("Battle", [
        stretch(),
        {"type": "Canvas", "fields": {"sortingOrder": 10, "referenceResolution": v2(1280, 720),
                                      "matchWidthOrHeight": 1}},
        {"type": "UIBattle", "fields": {
            "UICloseData": {"CloseEvent": 0},
            "UI_HeroSkillContrl": ref("HeroSkillBar"),
            "FigureCardList": ref("CardHand"),
            "BattleStartBtn": ref("StartButton/Button"),
            "BattleStartBtnObj": ref("StartButton"),
            "BattleStartBtnEffectUp": ref("StartButton/GlowUp"),
            "BattleStartBtnEffectDown": ref("StartButton/GlowDown"),
            "ExitTestBtn": ref("ExitTestBtn"),
            "UpBack": ref("UpBack"),
            "TacticsList": ref("RelicBar"),
            "ArticlesList": ref("ArticlesBar"),
            "EnemyTacticsList": ref("EnemyRelicBar"),
            "InfoCloseTouch": ref("InfoCloseTouch"),
            "BattleFigureInfo": ref("FigureInfo"),
            "BattleItemInfo": ref("ItemInfo"),
            "BossHpBarRoot": ref("BossHpBarRoot"),
            "CountdownText": ref("CountdownText"),
        }},
    ], [
        # A full-width band behind the run's top bar during the preparation.
        node("UpBack", [rect(size=(0, 84), anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                        image("ui/rect", "#000000B8")]),
        # The consumables, in the band's left part, one button each in a row.
        node("ArticlesBar", [rect(pos=(16, -10), size=(900, 64), anchor_min=(0, 1), pivot=(0, 1)),
                             {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": 3, "spacing": 14}},
                             {"type": "BattleArticlesList", "fields": {
                                 "ListRoot": ref("ArticlesBar"), "ItemPrefab": "widgets/BattleArticlesListItem",
                                 "Arrow": ref("DragArrow")}}]),
        node("CountdownText", [rect(pos=(0, -46), size=(240, 72), anchor_min=(0.5, 1), pivot=(0.5, 0.5)),
                               text("0", 60, GOLD)], active=False),
        node("BossHpBarRoot", [rect(pos=(0, -110), size=(640, 40), anchor_min=(0.5, 1), pivot=(0.5, 0.5))],
             active=False),
        hero_bar(ref),
        *relic_bars(ref),
        # Along the bottom, left of the start button; the cards are placed by the hand itself.
        node("CardHand", [rect(pos=(-124, 6), size=(-288, 236), anchor_min=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                          image("ui/rect", "#0D121C99"),
                          {"type": "FigureCardList", "fields": {"ListRoot": ref("CardHand/ListRoot")}}],
             [node("ListRoot", [stretch()])]),
        start,
        # In the top band's middle: a test battle has no run bar there, and the enemy's relics take the right.
        node("ExitTestBtn", [rect(pos=(0, -14), size=(200, 56), anchor_min=(0.5, 1), pivot=(0.5, 1)),
                             image("ui/button", "#3A6EA5FF", raycast=True), button()],
             [label("Text", "返回编辑器", 26),
              # A test battle shows no run bar, so its menu button sits beside this one.
              node("TestMenuBtn", [rect(pos=(12, 0), size=(96, 56), anchor_min=(1, 0.5), pivot=(0, 0.5)),
                                   image("ui/button", "#4A5568FF", raycast=True), button(),
                                   {"type": "SystemMenuKey", "fields": {"OpensMenu": True}}],
                   [label("Text", "菜单", 26)])], active=False),
        # Catches the touch that closes an info panel.
        node("InfoCloseTouch", [stretch(), image("ui/rect", "#00000001", raycast=True), button()], active=False),
        item_info(ref),
        figure_info(ref),
        drag_arrow(),
    ], active=False)


def item_info(ref):
    """A consumable's, relic's or engraving's icon, name and description, on the right under the bars."""
    return node("ItemInfo", [rect(pos=(-16, -212), size=(520, 176), anchor_min=(1, 1), pivot=(1, 1)),
                             image("ui/panel_framed", "#1B2230F2"),
                             {"type": "BattleItemInfo", "fields": {"Image": ref("ItemInfo/Icon"), "Name": ref("ItemInfo/Name"),
                                                                   "Explain": ref("ItemInfo/Explain")}}], [
        node("Icon", [rect(pos=(20, -24), size=(128, 128), anchor_min=(0, 1), pivot=(0, 1)),
                      image("ui/circle", WHITE, preserve=True)]),
        node("Name", [rect(pos=(168, -20), size=(332, 44), anchor_min=(0, 1), pivot=(0, 1)),
                      ui_text("", 32, align=MIDDLE_LEFT, color=GOLD, wrap=False)]),
        node("Explain", [rect(pos=(168, -70), size=(332, 92), anchor_min=(0, 1), pivot=(0, 1)),
                         ui_text("", 24, align=UPPER_LEFT)]),
    ], active=False)


# The unit info panel's attributes: (field, caption), the left column first.
ATTRIBUTES = [("HP", "生命"), ("ATK", "攻击"), ("CRT", "暴击"), ("CRT_D", "暴伤"),
              ("ASPEED", "攻速"), ("DODGE", "闪避"), ("VAMPIRE", "吸血")]


def figure_info(ref):
    """A pressed unit's portrait, name, bonds, description and attributes, on the right under the bars."""
    at = lambda pos, size: rect(pos=pos, size=size, anchor_min=(0, 1), pivot=(0, 1))
    rows = []
    for i, (field, caption) in enumerate(ATTRIBUTES):
        x, y = (i // 4) * 196, -(i % 4) * 34
        rows.append(node(field + "Label", [at((x, y), (56, 32)),
                                           ui_text(caption, 20, align=MIDDLE_LEFT, color="#AEB8C8FF", wrap=False)]))
        rows.append(node(field, [at((x + 56, y), (140, 32)), ui_text("", 20, align=MIDDLE_LEFT, wrap=False)]))
    path = "FigureInfo/"
    fields = {"TrammelsText": ref(path + "Trammels"), "PortraitRoot": ref(path + "PortraitBack/PortraitRoot"),
              "Name": ref(path + "Name"), "Explain": ref(path + "Explain"), "AttributeRoot": ref(path + "Attributes")}
    fields.update({field: ref(path + "Attributes/" + field) for field, _ in ATTRIBUTES})
    return node("FigureInfo", [rect(pos=(-16, -212), size=(420, 372), anchor_min=(1, 1), pivot=(1, 1)),
                               image("ui/panel_framed", "#1B2230F2"), {"type": "BattleFigureInfo", "fields": fields}], [
        node("PortraitBack", [at((16, -16), (128, 128)), image("ui/panel_framed", "#2A3448F2")],
             [node("PortraitRoot", [rect(size=(-16, -16), anchor_min=(0, 0), anchor_max=(1, 1))])]),
        node("Name", [at((160, -20), (244, 40)), ui_text("", 30, align=MIDDLE_LEFT, color=GOLD, wrap=False)]),
        node("Trammels", [at((160, -66), (244, 60)), ui_text("", 20, align=UPPER_LEFT, color="#9CC8FFFF")]),
        node("Explain", [at((16, -156), (388, 64)), ui_text("", 19, align=UPPER_LEFT)]),
        node("Attributes", [at((16, -226), (388, 136))], rows),
    ], active=False)


def relic_bars(ref):
    """The relic bars under the top band, the player's on the left and the enemy's on the right; the tower's
    engraving bars go under them (make_tower_screen.py)."""
    def relics(name):
        return {"type": "BattleTacticsList", "fields": {"ListRoot": ref(name), "ItemPrefab": "widgets/BattleTacticListItem"}}

    return [side_row("RelicBar", True, RELIC_ROW_Y, 56, relics("RelicBar")),
            side_row("EnemyRelicBar", False, RELIC_ROW_Y, 56, relics("EnemyRelicBar"), active=False)]


def article_item():
    """A consumables bar button: the icon on a dark tile, the count badge at its top right."""
    return node("BattleArticlesListItem", [rect(size=(64, 64)), image("ui/panel_framed", "#2A3448F2", raycast=True),
                                           {"type": "BattleArticlesListItem", "fields": {
                                               "Image": "Icon", "itemNumRoot": "Badge",
                                               "itemNumText": "Badge/Text"}}], [
        node("Icon", [rect(size=(52, 52)), image("ui/circle", WHITE, preserve=True)]),
        node("Badge", [rect(pos=(24, 24), size=(40, 28)), image("widget/badge")], [
            node("Text", [stretch(), text("x1", 20)]),
        ], active=False),
    ])


def move_image():
    return node("MoveImage", [{"type": "FigureMoveImage", "fields": {}}], active=False)


def update_scene(path):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    children = scene["children"]
    screens = next(c for c in children if c["name"] == "Screens")
    for i, c in enumerate(screens["children"]):
        if c["name"] == "Battle":
            screens["children"][i] = screen("Screens/Battle/")
    names = [c["name"] for c in children]
    if "MoveImage" in names:
        children[names.index("MoveImage")] = move_image()
    else:
        children.insert(names.index("AttackEffectRoot") + 1, move_image())
    manager = next(c for c in children if c["name"] == "BattleManager")
    for comp in manager["components"]:
        if comp["type"] == "BattleManager":
            fields = comp["fields"]
            if "MoveImage" not in fields:
                items = list(fields.items())
                at = [k for k, _ in items].index("BattleUI") + 1
                items.insert(at, ("MoveImage", "MoveImage"))
                comp["fields"] = dict(items)
            else:
                fields["MoveImage"] = "MoveImage"
    write_json(path, scene)


if __name__ == "__main__":
    write_json(SCREEN, screen(""))
    write_json(ARTICLE, article_item())
    for p in SCENES:
        update_scene(p)
