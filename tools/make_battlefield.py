#!/usr/bin/env python3
"""Writes the battlefield grid settings, content/maps/Battlefield.json, and the tile tags it uses.

The grid is flat-topped hexagons of edge 1 on the x-z plane. A tile at cube coordinate
(q, y, -q - y) has its centre at x = 1.5 q, z = sqrt(3) (q / 2 + y); the game computes the
positions itself from the coordinates written here.

Layout: columns q from FIRST_COLUMN to LAST_COLUMN, each holding the tiles whose row
r = q / 2 + y lies within [-ROW_REACH, ROW_REACH], so even columns hold 2 ROW_REACH + 1 tiles
and odd ones one fewer. The column q = MIDDLE_COLUMN sits on x = -3: the friendly side lies left
of it, the enemy side right of it, and a friendly tile at x mirrors onto the enemy tile at
-(x + 6) (q goes to -q - 4). The middle column belongs to neither side. Tiles with fewer than six
neighbours on the grid carry the Edge tag.

Run from the repository root:  python3 tools/make_battlefield.py
With --check it writes nothing and fails when the files differ from what it would write.
"""

import json
import math
import os
import sys

FIRST_COLUMN = -7
LAST_COLUMN = 3
MIDDLE_COLUMN = -2
ROW_REACH = 2

NEIGHBOURS = [(0, 1, -1), (1, 0, -1), (1, -1, 0), (0, -1, 1), (-1, 0, 1), (-1, 1, 0)]

TAGS = ["Friend", "Enemy", "Edge", "Blocked"]


def column_rows(q):
    """The y of every tile of column q, bottom (small z) to top."""
    low = math.ceil((-2 * ROW_REACH - q) / 2)
    high = math.floor((2 * ROW_REACH - q) / 2)
    return range(low, high + 1)


def side(q):
    if q < MIDDLE_COLUMN:
        return "Friend"
    if q > MIDDLE_COLUMN:
        return "Enemy"
    return "Middle"


def tiles():
    coords = [(q, y, -q - y) for q in range(FIRST_COLUMN, LAST_COLUMN + 1) for y in column_rows(q)]
    present = set(coords)
    out = []
    for c in coords:
        edge = any((c[0] + d[0], c[1] + d[1], c[2] + d[2]) not in present for d in NEIGHBOURS)
        out.append((c, side(c[0]) + ("Edge" if edge else "")))
    return out


def preset(name, display, color, tags):
    return {
        "Type": display,
        "Id": name,
        "MapColor": {"r": color[0], "g": color[1], "b": color[2], "a": 1.0},
        "Prefab": "",
        "GridOffset": 0.0,
        "Tags": tags,
    }


def settings(tile_list):
    friend, enemy, middle = (0.3, 0.55, 0.95), (0.9, 0.35, 0.3), (0.6, 0.6, 0.6)
    return {
        "Type": 1,  # HexFlat
        "Axis": 0,  # XZ
        "RotationType": 0,  # LookAt
        "Edge": 1.0,
        "MapMask": 0,
        "BorderSize": 0.05,
        "CellMaterial": "#FFFFFF66",
        "Rules": {
            "IsMovable": {"type": "Not", "Condition": {"type": "HaveTag", "Tag": "Blocked"}},
            "IsFriendTile": {"type": "HaveTag", "Tag": "Friend"},
            "IsEnemyTile": {"type": "HaveTag", "Tag": "Enemy"},
            "IsBattlefieldEdge": {"type": "HaveTag", "Tag": "Edge"},
        },
        "Presets": [
            preset("Friend", "Friend ground", friend, ["Friend"]),
            preset("FriendEdge", "Friend ground, edge", friend, ["Friend", "Edge"]),
            preset("Middle", "Middle ground", middle, []),
            preset("MiddleEdge", "Middle ground, edge", middle, ["Edge"]),
            preset("Enemy", "Enemy ground", enemy, ["Enemy"]),
            preset("EnemyEdge", "Enemy ground, edge", enemy, ["Enemy", "Edge"]),
        ],
        "Tiles": [
            {"TilePos": {"x": c[0], "y": c[1], "z": c[2]}, "Id": pid, "MovableArea": 0, "SideHeight": [0.0] * 6}
            for c, pid in tile_list
        ],
        "DefaultTileTypeName": "Ground",
    }


def dump(data):
    """Two-space JSON with one tile a line, so that diffs of the grid stay readable."""
    tiles_json = data.pop("Tiles")
    head = json.dumps(data, indent=2, ensure_ascii=False)
    rows = ",\n".join("    " + json.dumps(t, ensure_ascii=False) for t in tiles_json)
    # Put Tiles back in its place, before the last field.
    last = '  "DefaultTileTypeName"'
    at = head.rindex(last)
    return head[:at] + '  "Tiles": [\n' + rows + "\n  ],\n" + head[at:] + "\n"


def main(argv):
    check = "--check" in argv
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "maps")
    tile_list = tiles()
    files = {os.path.join(root, "Battlefield.json"): dump(settings(tile_list))}
    for tag in TAGS:
        files[os.path.join(root, "tags", tag + ".json")] = "{}\n"
    if check:
        stale = []
        for path, text in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for path in stale:
            print("out of date: " + os.path.relpath(path))
        return 1 if stale else 0
    os.makedirs(os.path.join(root, "tags"), exist_ok=True)
    for path, text in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    counts = {}
    for _, pid in tile_list:
        key = pid.replace("Edge", "")
        counts[key] = counts.get(key, 0) + 1
    print("wrote %d tiles: %s" % (len(tile_list), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
