#!/usr/bin/env python3
"""Writes the battle screen's small pieces into content/templates/widgets/: the drag arrow's head and
body piece, a relic bar item and an engraving bar item.
Run from anywhere: python3 tools/make_bar_templates.py
"""
import os

from ui_templates import GOLD, WHITE, button, image, node, rect, stretch, text, write_json

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "widgets")
ARROW = "#FFD54AFF"


def arrow_head():
    """The pointer end: a "▲" glyph, pointing up before the arrow turns it."""
    return node("ArrowHead", [rect(size=(56, 56)), text("▲", 48, color=ARROW, wrap=False)])


def arrow_node():
    """One round body piece; the arrow scales them smaller towards its origin."""
    return node("ArrowNode", [rect(size=(18, 18)), image("ui/circle", ARROW)])


def main():
    write_json(os.path.join(OUT, "ArrowHead.json"), arrow_head())
    write_json(os.path.join(OUT, "ArrowNode.json"), arrow_node())


if __name__ == "__main__":
    main()
