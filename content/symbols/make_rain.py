#!/usr/bin/env python3
"""Writes rain.json: the rain-drop clip (symbol 77), its shapes, and the 39 drop symbols that
copy it. Run it after changing the animation: python3 content/symbols/make_rain.py [FOLDER]
(FOLDER: where to write, beside this script unless given)."""

import json
import sys
from pathlib import Path

from movie_numbers import fmt, num

DROP = 77
FRAMES = 40
IMPACT = 15  # the streak lands, splash 1 shows and the ripple starts

RIPPLE, STREAK, SPLASH_1, SPLASH_2, SPLASH_3, SPLASH_4 = 1101, 1102, 1103, 1104, 1105, 1106

# Every drop symbol is the same clip; the game binds each to a class of its own. Instance names
# are listed so that an error message about a copy says which drop it is.
COPIES = {81: "gota2", 85: "gota1", 89: "gota3", 93: "gota4", 97: "gota5", 101: "gota7",
          105: "gota6", 109: "gota8", 113: "gota9", 117: "gota10", 121: "gota12", 125: "gota11",
          129: "gota13", 133: "gota14", 137: "gota15", 141: "gota17", 145: "gota16",
          149: "gota18", 153: "gota19", 157: "gota20", 161: "gota22", 165: "gota21",
          169: "gota23", 173: "gota24", 177: "gota25", 181: "gota27", 185: "gota26",
          189: "gota28", 193: "gota29", 197: "gota30", 201: "gota32", 205: "gota31",
          209: "gota33", 213: "gota34", 217: "gota35", 221: "gota37", 225: "gota36",
          229: "gota38", 233: "gota39"}

# The streak's position on frames 1..15, held in twentieths of a pixel: a straight fall from
# (38, -184) to (1.65, -7.5), where the streak's lower end touches the origin.
STREAK_PATH = [(38, -184), (35.4, -171.4), (32.8, -158.8), (30.2, -146.2), (27.6, -133.55),
               (25, -120.95), (22.4, -108.35), (19.85, -95.75), (17.25, -83.15),
               (14.65, -70.55), (12.05, -57.95), (9.45, -45.3), (6.85, -32.7), (4.25, -20.1),
               (1.65, -7.5)]

# The ripple widens with an ease-out curve to 1 + RIPPLE_GROWTH times its size and fades as it
# grows. The art was keyed with these scales on a few frames; they sit within 1e-4 of the curve.
RIPPLE_GROWTH = 6.65924
RIPPLE_KEYED_SCALES = {16: 1.52199, 20: 3.39732, 28: 6.125, 38: 7.61667, 39: 7.64857,
                       40: 7.65924}

# Splash outlines on a unit box (u 0..1 left to right, v 0..1 top to bottom), stretched onto each
# splash's bounds. Each outline touches all four sides, so the drawing fills its bounds exactly.
# The first list is the body; any further lists are loose droplets.
SPLASHES = [
    (SPLASH_1, "splash 1", [-2.45, -3.45, 5.45, 0.65], [
        [(0, .8), (.12, .42), (.22, .7), (.36, .04), (.48, .6), (.64, 0), (.74, .56), (.9, .3),
         (1, .84), (.8, 1), (.46, .94), (.16, 1)]]),
    (SPLASH_2, "splash 2", [-5.85, -4.65, 7.95, 1.3], [
        [(0, .86), (.1, .5), (.2, .74), (.3, .1), (.4, .66), (.5, .24), (.58, .64), (.7, .06),
         (.76, .66), (.9, .44), (1, .9), (.78, 1), (.5, .96), (.22, 1)],
        [(.44, 0), (.48, .04), (.45, .1), (.41, .05)]]),
    (SPLASH_3, "splash 3", [-9.2, -5.75, 13.15, 0.45], [
        [(.08, .9), (.16, .58), (.24, .82), (.34, .36), (.42, .8), (.52, .5), (.6, .78),
         (.7, .3), (.76, .8), (.86, .62), (.92, .92), (.72, 1), (.46, .96), (.22, 1)],
        [(0, .28), (.04, .22), (.06, .32), (.02, .38)],
        [(.47, 0), (.5, .06), (.47, .13), (.44, .06)],
        [(.95, .14), (1, .2), (.97, .28), (.93, .22)]]),
    (SPLASH_4, "splash 4", [-11.8, -2.7, 13.0, 0.35], [
        [(0, .78), (.1, .46), (.2, .62), (.32, .3), (.44, .56), (.56, .36), (.68, .58),
         (.8, .28), (.9, .6), (1, .74), (.84, 1), (.5, .92), (.16, 1)],
        [(.36, 0), (.4, .08), (.36, .16), (.32, .08)],
        [(.64, .02), (.68, .1), (.64, .18), (.6, .1)]]),
]


def polygon_path(points, box):
    x0, y0, x1, y1 = box
    coords = [f"{fmt(x0 + u * (x1 - x0))} {fmt(y0 + v * (y1 - y0))}" for u, v in points]
    return "M " + " L ".join(coords) + " Z"


def splash_shape(symbol, title, box, outlines):
    return {"id": symbol, "kind": "shape", "title": title, "bounds": box,
            "elements": [{"path": " ".join(polygon_path(o, box) for o in outlines),
                          "fill": "#33ccff"}]}


def ripple_keys():
    keys = [{"frame": IMPACT, "symbol": RIPPLE, "scaleX": 1, "scaleY": 1, "alpha": 1}]
    for frame in range(IMPACT + 1, FRAMES + 1):
        remaining = 1 - (frame - IMPACT) / 25
        scale = RIPPLE_KEYED_SCALES.get(frame, 1 + RIPPLE_GROWTH * (1 - remaining ** 2))
        alpha = round(remaining ** 2 * 256) / 256
        keys.append({"frame": frame, "scaleX": num(scale, 5), "scaleY": num(scale, 5),
                     "alpha": num(alpha, 8)})
    return keys


def streak_keys():
    keys = [{"frame": f, "x": x, "y": y} for f, (x, y) in enumerate(STREAK_PATH, start=1)]
    keys[0] = {"frame": 1, "symbol": STREAK, **keys[0]}
    return keys


def drop_clip():
    middle = streak_keys() + [
        {"frame": IMPACT + 1, "symbol": SPLASH_2},
        {"frame": IMPACT + 2, "symbol": SPLASH_3},
        {"frame": IMPACT + 3, "symbol": SPLASH_4},
        {"frame": IMPACT + 4, "remove": True}]
    front = [{"frame": IMPACT, "symbol": SPLASH_1}, {"frame": IMPACT + 1, "remove": True}]
    return {"id": DROP, "kind": "clip", "title": "drop gota0", "frames": FRAMES,
            "layers": [{"depth": 1, "keys": ripple_keys()},
                       {"depth": 2, "keys": middle},
                       {"depth": 3, "keys": front}]}


def shapes():
    ripple = {"id": RIPPLE, "kind": "shape", "title": "ripple", "bounds": [-6.75, -1.4, 6.75, 1.45],
              "elements": [{"path": "M -6.75 0.025 A 6.75 1.425 0 1 0 6.75 0.025 "
                                    "A 6.75 1.425 0 1 0 -6.75 0.025 Z",
                            "fill": "#33ccff"}]}
    streak = {"id": STREAK, "kind": "shape", "title": "streak", "bounds": [-2.5, -8, 2.55, 8.05],
              "elements": [{"path": "M 2.05 -7.5 L -2 7.55",
                            "stroke": {"width": 1, "color": "#00ccff", "round": True}}]}
    return [ripple, streak] + [splash_shape(*s) for s in SPLASHES]


def write(symbols, path):
    """One symbol per block and one key per line, so that diffs stay readable."""
    def dump(value):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))

    blocks = []
    for symbol in symbols:
        if "layers" not in symbol:
            blocks.append("  " + dump(symbol))
            continue
        head = {k: v for k, v in symbol.items() if k != "layers"}
        layers = []
        for layer in symbol["layers"]:
            keys = ",\n".join("          " + dump(k) for k in layer["keys"])
            layers.append(f'      {{ "depth": {layer["depth"]}, "keys": [\n{keys}\n        ] }}')
        blocks.append("  " + dump(head)[:-1] + ',\n    "layers": [\n' + ",\n".join(layers)
                      + "\n    ] }")
    path.write_text('{ "symbols": [\n' + ",\n".join(blocks) + "\n] }\n", encoding="utf-8")


def main():
    copies = [{"id": s, "copyOf": DROP, "title": f"drop {name}"} for s, name in COPIES.items()]
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    write([drop_clip()] + shapes() + copies, folder / "rain.json")


if __name__ == "__main__":
    main()
