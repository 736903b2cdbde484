#!/usr/bin/env python3
"""Writes the battle screen's small pieces into content/templates/widgets/: the drag arrow's head and
body piece, a relic bar item and an engraving bar item.
Run from anywhere: python3 tools/make_bar_templates.py
"""
import os

from ui_templates import WHITE, button, image, node, rect, stretch, text, write_json

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "widgets")
ARROW = "#FFD54AFF"


def arrow_head():
    """The pointer end: a "▲" shape, pointing up before the arrow turns it (an image turns with it; a
    text does not)."""
    return node("ArrowHead", [rect(size=(36, 32)), image("ui/triangle", ARROW)])


def arrow_node():
    """One round body piece; the arrow scales them smaller towards its origin."""
    return node("ArrowNode", [rect(size=(18, 18)), image("ui/circle", ARROW)])


def relic_item():
    """A relic of a relic bar: the icon on a dark tile, the count badge at its top right."""
    return node("BattleTacticListItem", [rect(size=(56, 56)), image("ui/panel_framed", "#2A3448F2", raycast=True),
                                         button(),
                                         {"type": "BattleTacticListItem", "fields": {
                                             "Image": "Icon", "itemNumRoot": "Badge", "itemNumText": "Badge/Text"}}], [
        node("Icon", [rect(size=(44, 44)), image("ui/circle", WHITE, preserve=True)]),
        node("Badge", [rect(pos=(20, 20), size=(36, 24)), image("widget/badge")], [
            node("Text", [stretch(), text("x1", 18, color=WHITE, wrap=False)]),
        ], active=False),
    ])


def engraving_item():
    """An engraving of an engraving bar: its icon on a violet tile."""
    return node("BattleEngravingListItem", [rect(size=(48, 48)), image("ui/panel_framed", "#3A2A52F2", raycast=True),
                                            button(),
                                            {"type": "BattleEngravingListItem", "fields": {"Image": "Icon"}}], [
        node("Icon", [rect(size=(38, 38)), image("ui/circle", WHITE, preserve=True)]),
    ])


def main():
    write_json(os.path.join(OUT, "ArrowHead.json"), arrow_head())
    write_json(os.path.join(OUT, "ArrowNode.json"), arrow_node())
    write_json(os.path.join(OUT, "BattleTacticListItem.json"), relic_item())
    write_json(os.path.join(OUT, "BattleEngravingListItem.json"), engraving_item())


if __name__ == "__main__":
    main()
