#!/usr/bin/env python3
"""Writes the recruit turntable's skeletons into content/skeletons/turntable/ and their "turntable/" sprites into
content/sprites.json (after the "bullet/" entries):
- start.json: the covered wheel; "kaizhuan" turns it once (it waits frozen until the start button);
- chassis.json: the rank base, six coloured sectors (entries 0 and 1 rare, 2 epic, 3 and 4 normal, 5 legend);
  "chassis_<i>" spins it to stop with sector i under the pointer;
- gold.json: the price wheel, one sector per price; "gold_<price>" spins it to stop on that price.
The names match tools/event_room_panels.py, which lists them on the turntable.
Run from anywhere: python3 tools/make_turntable_skeletons.py
"""
import math
import os

from event_room_panels import CHASSIS_ANIMA, PRICES
from ui_templates import CONTENT, replace_sprites, write_json

OUT = os.path.join(CONTENT, "skeletons", "turntable")

# The rank of each sector of the base, and each rank's colour (the cards' frame colours).
CHASSIS_RANKS = ["RARE", "RARE", "EPIC", "NORMAL", "NORMAL", "LEGEND"]
RANK_COLOURS = {"NORMAL": "#C9D1DC", "RARE": "#4A94FF", "EPIC": "#B065F5", "LEGEND": "#FFB02E"}
KEYCAPS = {2: "2️⃣", 3: "3️⃣", 4: "4️⃣", 5: "5️⃣", 6: "6️⃣"}
SPIN_TURNS = 3
CHASSIS_TIME, GOLD_TIME, START_TIME = 2.2, 2.6, 0.8


def sprites():
    out = {
        "turntable/cover": {"shape": "circle", "size": [128, 128], "fill": "#3B2A1C", "outline": "#F2C14E",
                            "outlineWidth": 6},
        "turntable/base": {"shape": "circle", "size": [128, 128], "fill": "#202838", "outline": "#F2C14E",
                           "outlineWidth": 6},
        "turntable/wheel": {"shape": "circle", "size": [96, 96], "fill": "#5B3A1E", "outline": "#FFD54A",
                            "outlineWidth": 5},
        "turntable/question": "❓",
        "turntable/pointer": "🔻",
    }
    for rank, colour in RANK_COLOURS.items():
        out["turntable/sector_" + rank] = {"shape": "circle", "size": [48, 48], "fill": colour, "outline": "#101010",
                                           "outlineWidth": 3}
    for price, keycap in KEYCAPS.items():
        out["turntable/price_%d" % price] = keycap
    return out


def ring(sprites_at, radius, size):
    """Parts round the body's centre, the first at the top, clockwise, each turned to face outwards."""
    parts = []
    step = 360.0 / len(sprites_at)
    for i, (name, sprite) in enumerate(sprites_at):
        angle = i * step
        rad = math.radians(angle)
        parts.append({"name": name, "sprite": sprite,
                      "attach": [round(radius * math.sin(rad), 4), round(0.5 + radius * math.cos(rad), 4)],
                      "size": [size, size], "rotation": angle})
    return parts


def stop_turns(index, count):
    """Whole turns that bring sector `index` of `count` to the top, after SPIN_TURNS full ones."""
    return SPIN_TURNS + ((count - index) % count) / count


def skeleton(name, body, parts, animations):
    return {"name": name, "body": body, "size": [2.0, 2.0], "parts": parts, "animations": animations}


def spin(name, duration, turns):
    return {"name": name, "duration": duration, "loop": False, "pose": "spin", "turns": round(turns, 4), "events": []}


def main():
    replace_sprites("turntable/", "bullet/", sprites())
    write_json(os.path.join(OUT, "start.json"), skeleton(
        "turntable/start", "turntable/cover",
        [{"name": "question", "sprite": "turntable/question", "attach": [0, 0.5], "size": [0.8, 0.8]}],
        [spin("kaizhuan", START_TIME, 1)]))
    sectors = [("sector_%d" % i, "turntable/sector_" + r) for i, r in enumerate(CHASSIS_RANKS)]
    write_json(os.path.join(OUT, "chassis.json"), skeleton(
        "turntable/chassis", "turntable/base", ring(sectors, 0.36, 0.3),
        [spin(name, CHASSIS_TIME, stop_turns(i, len(CHASSIS_RANKS))) for i, name in enumerate(CHASSIS_ANIMA)]))
    prices = [("price_%d" % p, "turntable/price_%d" % p) for p in PRICES]
    write_json(os.path.join(OUT, "gold.json"), skeleton(
        "turntable/gold", "turntable/wheel", ring(prices, 0.29, 0.4),
        [spin("gold_%d" % p, GOLD_TIME, stop_turns(i, len(PRICES))) for i, p in enumerate(PRICES)]))


if __name__ == "__main__":
    main()
