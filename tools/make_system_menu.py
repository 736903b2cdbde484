"""Writes the settings menu: content/templates/screens/SystemMenu.json (the menu, hidden when built: the music and
sound-effect switches, "关闭" and a "返回大厅" scene button) and content/templates/widgets/SystemMenuButton.json (a
"菜单" button that opens it, and whose Escape key toggles it), puts the menu into every battle scene's
"Screens/SystemMenu", and the switch sprites into content/sprites.json. The hall's tool takes the menu from here.
Scenes built in code instantiate both templates by name.
"""
import os
from collections import OrderedDict

from ui_templates import GOLD, WHITE, BATTLE_SCENES, SCREENS, WIDGETS, button, image, node, rect, replace_scene_screens
from ui_templates import replace_sprites, stretch, text, v2, write_json

# Above every screen of the scenes (the tower's engraving panel is at 60, the fade at 70).
MENU_ORDER, BUTTON_ORDER = 90, 89
SWITCH_SPRITES = OrderedDict([("menu/music_on", "🎵"), ("menu/music_off", "🔇"),
                              ("menu/sound_on", "🔊"), ("menu/sound_off", "🔕")])


def canvas(order):
    return {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": v2(1280, 720),
                                         "matchWidthOrHeight": 1}}


def label(name, value, pos, box, size, color=WHITE):
    return node(name, [rect(pos=pos, size=box), text(value, size, color=color)])


def push_button(name, caption, pos, colour, box=(200, 64), extra=None):
    return node(name, [rect(pos=pos, size=box), image("ui/button", colour, raycast=True), button()] + (extra or []),
                [label("Label", caption, (0, 0), box, 28)])


def switch_row(name, caption, y, sprite):
    return [label(name + "Label", caption, (-80, y), (160, 60), 30),
            node(name, [rect(pos=(90, y), size=(72, 72)), image(sprite, WHITE, raycast=True, preserve=True),
                        button()])]


def menu(prefix="", back_to_hall=True):
    """The menu; `prefix` is its path in the tree it is written into."""
    rows = [label("Title", "设置", (0, 150), (300, 60), 40, GOLD)]
    rows += switch_row("MusicSwith", "音乐", 70, "menu/music_on")
    rows += switch_row("SoundEffectSwith", "音效", -20, "menu/sound_on")
    rows.append(push_button("关闭", "关闭", (-115 if back_to_hall else 0, -130), "#4A5568FF"))
    if back_to_hall:
        rows.append(push_button("返回大厅", "返回大厅", (115, -130), "#3A6EA5FF",
                                extra=[{"type": "UI_ButtonContrl", "fields": {"TargetScene": "GameHall"}}]))
    return node("SystemMenu", [
        stretch(), canvas(MENU_ORDER),
        {"type": "UI_SystemMenu", "fields": OrderedDict([
            ("MusicSwith", prefix + "Panel/MusicSwith"),
            ("MusicSwithImage", ["menu/music_on", "menu/music_off"]),
            ("SoundEffectSwith", prefix + "Panel/SoundEffectSwith"),
            ("SoundEffectSwithImage", ["menu/sound_on", "menu/sound_off"])])},
    ], [
        # Takes the touches meant for the screens under the menu.
        node("Dim", [stretch(), image("ui/rect", "#000000A0", raycast=True)]),
        node("Panel", [rect(size=(520, 400)), image("ui/panel_framed", "#1B2433F2", raycast=True)], rows),
    ], active=False)


def menu_button():
    """The "菜单" button in the top right corner, for the screens without the run's top bar."""
    corner = (1, 1)
    return node("SystemMenuButton", [stretch(), canvas(BUTTON_ORDER)], [
        node("菜单", [rect(pos=(-16, -8), size=(96, 48), anchor_min=corner, pivot=corner),
                     image("ui/button", "#4A5568FF", raycast=True), button(),
                     {"type": "SystemMenuKey", "fields": {"OpensMenu": True}}],
             [label("Label", "菜单", (0, 0), (96, 48), 26)]),
    ])


if __name__ == "__main__":
    write_json(os.path.join(SCREENS, "SystemMenu.json"), menu())
    write_json(os.path.join(WIDGETS, "SystemMenuButton.json"), menu_button())
    for path in BATTLE_SCENES:
        replace_scene_screens(path, {"SystemMenu": lambda prefix: menu(prefix)})
    replace_sprites("menu/", "ui/", SWITCH_SPRITES)
