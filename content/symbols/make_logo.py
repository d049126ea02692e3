#!/usr/bin/env python3
"""Writes logo.json (the maker's animated logo) and logo_layers.json (its layers of the main
timeline, which main.json includes among its own).

The letters, the arrows and their flights and zoom are computed, so the files are generated rather
than written by hand. Python 3, standard library only. Run it from anywhere:

    python3 content/symbols/make_logo.py [FOLDER]

It writes both files beside itself, or into FOLDER. It checks the numbers the logo's layout relies
on before writing, and stops with a message if one is off. The main timeline starts the logo's
sounds (SOUND_A, SOUND_B) itself, in main.json.
"""

import json
import math
import pathlib
import sys

from movie_numbers import fmt, num

DARK = "#1f1a17"
RASPBERRY = "#a13258"
GREEN = "#558d3a"
SHINE = "#cccccc"

SOUND_A, SOUND_B = 3900, 3901
TAGLINE_CLIP = 54

# The zoom of frames 100 to 138: scale 1 + (f - 100) / 133 about this point.
ZOOM_FROM, ZOOM_TO = 100, 138
ZOOM_CENTRE = (162.2, 110.6)

# The cross-fade: every logo object goes from alpha 1 on frame 270 to 0 on frame 300, and frame
# 301 (the game screen) removes it.
FADE_FROM, FADE_TO, GONE = 270, 300, 301


def zoom_scale(f):
    return 1 + (f - ZOOM_FROM) / 133


def zoomed(p, f):
    s = zoom_scale(f)
    return tuple(c + s * (v - c) for v, c in zip(p, ZOOM_CENTRE))


def lerp(a, b, t):
    return tuple(u + (v - u) * t for u, v in zip(a, b))


# ---------------------------------------------------------------------------------------------
# Letters: bold rounded strokes of round caps and joins. Each is drawn about a baseline at y 0
# and its own middle at x 0, then moved so that at rest the word sits on one baseline; the
# origin then lies in the letter's middle (a little below it for the tall d, i and l).

BASELINE = 188.3  # on the stage, while the letters rest (frames 63 to 100)


class Pen:
    """Path data for SVG plus the points it passes through, for the bounds."""

    def __init__(self, filled=False):
        self.parts = []
        self.points = []
        self.filled = filled  # only the i's dot; the bowls of d, a and o stay open

    def move(self, x, y):
        self.parts.append(f"M {fmt(x)} {fmt(y)}")
        self.points.append((x, y))
        self.at = (x, y)
        return self

    def line(self, x, y):
        self.parts.append(f"L {fmt(x)} {fmt(y)}")
        self.points.append((x, y))
        self.at = (x, y)
        return self

    def curve(self, x1, y1, x2, y2, x, y):
        self.parts.append(f"C {fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)} {fmt(x)} {fmt(y)}")
        p0 = self.at
        for k in range(1, 33):
            t = k / 32
            u = 1 - t
            self.points.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                                     for a, b, c, d in zip(p0, (x1, y1), (x2, y2), (x, y))))
        self.at = (x, y)
        return self

    def ellipse(self, cx, cy, rx, ry):
        self.parts.append(f"M {fmt(cx + rx)} {fmt(cy)} A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx - rx)} {fmt(cy)} "
                          f"A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx + rx)} {fmt(cy)} Z")
        self.points += [(cx - rx, cy - ry), (cx + rx, cy + ry)]
        self.at = (cx + rx, cy)
        return self

    def data(self):
        return " ".join(self.parts)


class Style:
    """A letter weight: stroke width, x-height and ascender, all outer sizes above the baseline."""

    def __init__(self, colour, stroke, x_height, ascender):
        self.colour = colour
        self.w = stroke
        self.top = -x_height + stroke / 2      # the strokes' middle along the x-height
        self.bottom = -stroke / 2              # ... and along the baseline
        self.mid = (self.top + self.bottom) / 2
        self.asc = -ascender + stroke / 2


DARK_STYLE = Style(DARK, stroke=3.1, x_height=12.2, ascender=18)
RASPBERRY_STYLE = Style(RASPBERRY, stroke=3.4, x_height=17, ascender=24)


def letter_s(st, half):
    t, b, m = st.top, st.bottom, st.mid
    return [Pen().move(half * 0.95, t + 1.3)
            .curve(half * 0.6, t - 0.2, -half, t - 0.4, -half, (t + m) / 2 - 0.1)
            .curve(-half, m - 0.5, half, m - 0.5, half, (m + b) / 2 + 0.3)
            .curve(half, b + 0.5, -half * 0.6, b + 0.2, -half * 1.0, b - 1.2)]


def letter_i(st, _half):
    dot_r = st.w * 0.62
    return [Pen().move(0, st.top).line(0, st.bottom),
            Pen(filled=True).ellipse(0, st.top - st.w / 2 - 2.2 - dot_r, dot_r, dot_r)]


def letter_n(st, half):
    t, b = st.top, st.bottom
    shoulder = t + (b - t) * 0.42
    return [Pen().move(-half, t).line(-half, b)
            .move(-half, shoulder).curve(-half, t + 0.2, -half * 0.3, t, 0, t)
            .curve(half * 0.75, t, half, t + 1.2, half, shoulder).line(half, b)]


def letter_u(st, half):
    t, b = st.top, st.bottom
    shoulder = b - (b - t) * 0.42
    return [Pen().move(-half, t).line(-half, shoulder)
            .curve(-half, b - 1.2, -half * 0.75, b, 0, b)
            .curve(half * 0.3, b, half, b - 0.2, half, shoulder)
            .move(half, t).line(half, b)]


def letter_d(st, half):
    return [Pen().ellipse(-0.1, st.mid, half - 0.1, (st.bottom - st.top) / 2),
            Pen().move(half, st.asc).line(half, st.bottom)]


def letter_a(st, half):
    return [Pen().ellipse(-0.1, st.mid, half - 0.1, (st.bottom - st.top) / 2),
            Pen().move(half, st.top).line(half, st.bottom)]


def letter_r(st, half):
    t, b = st.top, st.bottom
    return [Pen().move(-half, t).line(-half, b)
            .move(-half, t + (b - t) * 0.4).curve(-half, t + 1.2, -half * 0.1, t - 0.3, half, t + 0.4)]


def letter_m(st, half):
    t, b = st.top, st.bottom
    shoulder = t + (b - t) * 0.38
    pen = Pen().move(-half, t).line(-half, b)
    for left in (-half, 0):
        right = left + half
        pen.move(left, shoulder).curve(left, t + 0.2, left + half * 0.2, t, left + half / 2, t)
        pen.curve(right - half * 0.1, t, right, t + 0.8, right, shoulder).line(right, b)
    return [pen]


def letter_l(st, _half):
    return [Pen().move(0, st.asc).line(0, st.bottom)]


def letter_o(st, half):
    return [Pen().ellipse(0, st.mid, half, (st.bottom - st.top) / 2)]


# letter, its drawing, its style, the half-width of its strokes' middles, the depth, the frames
# of its flight, where it flies from and to, and where the zoom leaves it on frame 138.
LETTERS = [
    ("s", letter_s, DARK_STYLE, 3.3, 50, (39, 63), (-28.5, 89.3), (110.5, 183.3), (95.7, 204.05)),
    ("i", letter_i, DARK_STYLE, 0, 47, (39, 63), (-24.3, -15.1), (120.15, 182.7), (108.15, 203.3)),
    ("n", letter_n, DARK_STYLE, 3.6, 44, (39, 63), (70.3, -20.3), (130.75, 182.7), (121.75, 203.3)),
    ("d", letter_d, RASPBERRY_STYLE, 4.4, 41, (2, 24), (-41.8, 108.65), (143.15, 179.5), (137.7, 199.2)),
    ("u", letter_u, RASPBERRY_STYLE, 4.3, 38, (2, 24), (34.95, -17.5), (156.9, 179.5), (155.4, 199.2)),
    ("r", letter_r, RASPBERRY_STYLE, 3.4, 35, (2, 24), (252.55, -17.5), (171.8, 179.5), (174.55, 199.2)),
    ("m", letter_m, RASPBERRY_STYLE, 5.3, 32, (2, 24), (342.95, 108.65), (184.95, 179.5), (191.45, 199.2)),
    ("a", letter_a, DARK_STYLE, 2.4, 29, (39, 63), (258.15, -23.45), (195.65, 182.55), (205.2, 203.1)),
    ("l", letter_l, DARK_STYLE, 0, 26, (39, 63), (355.7, -17.2), (203.1, 180.5), (214.8, 200.45)),
    ("o", letter_o, DARK_STYLE, 3.1, 23, (39, 63), (366.25, 112.55), (210.75, 182.55), (224.6, 203.1)),
]


# The wide m sits between two close neighbours: nudged apart, the three keep a gap.
NUDGE = {"m": -0.4, "a": 0.5}


def letter_symbol(number, name, draw, st, half, rest):
    """The letter's shape, moved from the baseline to its clip's origin at rest."""
    pens = draw(st, half)
    dx = NUDGE.get(name, 0)
    dy = BASELINE - rest[1]
    pad = {False: st.w / 2, True: 0}  # a stroke reaches half its width beyond its path
    xs = [x + dx + s * pad[pen.filled] for pen in pens for x, _ in pen.points for s in (-1, 1)]
    ys = [y + dy + s * pad[pen.filled] for pen in pens for _, y in pen.points for s in (-1, 1)]
    bounds = [min(xs), min(ys), max(xs), max(ys)]
    elements = []
    for pen in pens:
        element = {"path": shift_path(pen.data(), dx, dy)}
        if pen.filled:
            element["fill"] = st.colour
        else:
            element["stroke"] = {"width": st.w, "color": st.colour, "round": True}
        elements.append(element)
    return {"id": number, "kind": "shape", "title": f"letter {name}",
            "bounds": [num(v, 2) for v in bounds], "elements": elements}


def shift_path(data, dx, dy):
    """Moves path data of absolute commands M, L, C and A by (dx, dy)."""
    out = []
    tokens = data.split()
    i = 0
    while i < len(tokens):
        cmd = tokens[i]
        out.append(cmd)
        i += 1
        if cmd == "Z":
            continue
        if cmd == "A":
            rx, ry, rot, large, sweep, x, y = tokens[i:i + 7]
            out += [rx, ry, rot, large, sweep, fmt(float(x) + dx), fmt(float(y) + dy)]
            i += 7
            continue
        count = {"M": 1, "L": 1, "C": 3}[cmd]
        for _ in range(count):
            x, y = tokens[i:i + 2]
            out += [fmt(float(x) + dx), fmt(float(y) + dy)]
            i += 2
    return " ".join(out)


# ---------------------------------------------------------------------------------------------
# Arrows: green triangles centred on their origins, the corners rounded by a stroke of their own
# colour around a slightly smaller triangle.

ROUNDING = 1.6


def triangle(number, title, points):
    inset = ROUNDING / 2
    cx = sum(x for x, _ in points) / 3
    cy = sum(y for _, y in points) / 3

    def towards_middle(p):
        x, y = p
        d = math.hypot(x - cx, y - cy)
        return (x + (cx - x) * inset * 2 / d, y + (cy - y) * inset * 2 / d)

    inner = [towards_middle(p) for p in points]
    data = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in inner) + " Z"
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return {"id": number, "kind": "shape", "title": title,
            "bounds": [min(xs), min(ys), max(xs), max(ys)],
            "elements": [{"path": data, "fill": GREEN,
                          "stroke": {"width": ROUNDING, "color": GREEN, "round": True}}]}


FLAT_W, FLAT_H = 34, 16.5
UPRIGHT_W, UPRIGHT_H = 17, 33
ARROW_DOWN, ARROW_UP, ARROW_LEFT, ARROW_RIGHT = 3021, 3022, 3023, 3024

ARROW_SYMBOLS = [
    triangle(ARROW_DOWN, "arrow pointing down",
             [(-FLAT_W / 2, -FLAT_H / 2), (FLAT_W / 2, -FLAT_H / 2), (0, FLAT_H / 2)]),
    triangle(ARROW_UP, "arrow pointing up",
             [(-FLAT_W / 2, FLAT_H / 2), (0, -FLAT_H / 2), (FLAT_W / 2, FLAT_H / 2)]),
    triangle(ARROW_LEFT, "arrow pointing left",
             [(UPRIGHT_W / 2, -UPRIGHT_H / 2), (UPRIGHT_W / 2, UPRIGHT_H / 2), (-UPRIGHT_W / 2, 0)]),
    triangle(ARROW_RIGHT, "arrow pointing right",
             [(-UPRIGHT_W / 2, -UPRIGHT_H / 2), (UPRIGHT_W / 2, 0), (-UPRIGHT_W / 2, UPRIGHT_H / 2)]),
]

# symbol, depth while flying, depth from frame 138, frames of the flight, from, to, and where
# the zoom leaves it on frame 138 (the arrows below and above only).
ZOOMED_ARROWS = [
    (ARROW_DOWN, 2, 11, (76, 100), (150.3, 501.7), (162, 200.7), (161.95, 226.45)),
    (ARROW_UP, 5, 14, (76, 100), (170.5, -29.7), (162, 157.3), (161.95, 170.65)),
]
# The arrows left and right grow while they fly, 1 + (f - 114) / 84, and arrive at 9/7.
SIDE_ARROWS = [
    (ARROW_LEFT, 8, 17, (114, 138), (-33.6, 175.45), (76.9, 202.85)),
    (ARROW_RIGHT, 11, 20, (114, 138), (397.25, 176.15), (243.9, 200.4)),
]


def side_scale(f):
    return 1 + (f - 114) / 84


# ---------------------------------------------------------------------------------------------
# The tagline clip: the tagline fades in over frames 1 to 75, then frames 100 to 125 send a light
# slanted band across it: a grey copy seen through a moving, straightening mask.

TAGLINE = "ideas que se juegan"
TAGLINE_SIZE = 25
TAGLINE_ORIGIN = (-101.25, -14.5)
TAGLINE_BASELINE = 8.5 - TAGLINE_ORIGIN[1]
# Measured on fonts/ComicNeue-Bold.otf with fontTools: the advances add up to 214.05 px, the ink
# spans x 1.75 to 212.55 and y 6.1 to 27.35 about the text's origin (cap tops to descenders).
TAGLINE_BOUNDS = [0, 4.5, 214.05, 28.5]
TAGLINE_TEXT, TAGLINE_SHINE_TEXT, SHINE_WINDOW = 3031, 3032, 3033


def tagline_text(number, title, colour):
    return {"id": number, "kind": "text", "title": title, "bounds": TAGLINE_BOUNDS,
            "lines": [{"x": 0, "baseline": TAGLINE_BASELINE, "text": TAGLINE,
                       "font": "Balloon Bd BT", "size": TAGLINE_SIZE, "color": colour}]}


TAGLINE_SYMBOLS = [
    tagline_text(TAGLINE_TEXT, "tagline", RASPBERRY),
    tagline_text(TAGLINE_SHINE_TEXT, "tagline, shine", SHINE),
    {"id": SHINE_WINDOW, "kind": "shape", "title": "shine window", "bounds": [-6, -9.25, 6, 9.25],
     "elements": [{"path": "M -6 -9.25 H 6 V 9.25 H -6 Z", "fill": "#ffffff"}]},
    {"id": TAGLINE_CLIP, "kind": "clip", "title": "tagline", "frames": 125,
     "layers": [
         {"depth": 1, "keys": [
             {"frame": 1, "symbol": TAGLINE_TEXT, "x": TAGLINE_ORIGIN[0], "y": TAGLINE_ORIGIN[1],
              "alpha": 0, "tween": "linear"},
             {"frame": 75, "alpha": 1}]},
         # The window masks depths 4 to 7: the grey copy, not the tagline below it. A positive
         # skew leans its top to the right.
         {"depth": 3, "keys": [
             {"frame": 100, "symbol": SHINE_WINDOW, "x": -96.75, "y": 0, "scaleX": 0.4818,
              "scaleY": 1.1666, "skew": 40.6, "clipDepth": 7, "tween": "linear"},
             {"frame": 125, "x": 94.25, "y": -0.5, "scaleX": 1, "scaleY": 1, "skew": 0}]},
         {"depth": 5, "keys": [
             {"frame": 100, "symbol": TAGLINE_SHINE_TEXT, "x": TAGLINE_ORIGIN[0], "y": TAGLINE_ORIGIN[1]}]},
     ]},
]

SOUND_SYMBOLS = [
    {"id": SOUND_A, "kind": "sound", "title": "logo sound A", "file": "sounds/sound_a.ogg"},
    {"id": SOUND_B, "kind": "sound", "title": "logo sound B", "file": "sounds/sound_b.ogg"},
]


# ---------------------------------------------------------------------------------------------
# The main timeline's layers


def place(frame, symbol=None, at=None, scale=None, tween=False, **more):
    """A key; places and scales keep six decimals."""
    key = {"frame": frame}
    if symbol is not None:
        key["symbol"] = symbol
    if at is not None:
        key["x"], key["y"] = num(at[0], 6), num(at[1], 6)
    if scale is not None:
        key["scaleX"] = key["scaleY"] = num(scale, 6)
    key.update(more)
    if tween:
        key["tween"] = "linear"
    return key


def fade_out():
    """The cross-fade's keys, shared by every logo object that stays to the title screen."""
    return [place(FADE_FROM, alpha=1, tween=True), place(FADE_TO, alpha=0), {"frame": GONE, "remove": True}]


def letter_layer(symbol, depth, flight, start, rest):
    f0, f1 = flight
    return {"depth": depth, "keys": [
        place(f0, symbol, start, tween=True),
        place(f1, at=rest),
        place(ZOOM_FROM, tween=True),
        place(ZOOM_TO, at=zoomed(rest, ZOOM_TO), scale=zoom_scale(ZOOM_TO)),
        *fade_out()]}


def main_layers():
    layers = []
    # Back to front: the arrows in flight, the tagline, the arrows after frame 138, the letters.
    for symbol, depth, _, (f0, f1), start, rest, _ in ZOOMED_ARROWS:
        layers.append({"depth": depth, "keys": [
            place(f0, symbol, start, tween=True),
            place(f1, at=rest, tween=True),
            place(ZOOM_TO - 1, at=zoomed(rest, ZOOM_TO - 1), scale=zoom_scale(ZOOM_TO - 1)),
            {"frame": ZOOM_TO, "remove": True}]})
    for symbol, depth, _, (f0, f1), start, rest in SIDE_ARROWS:
        last = f1 - 1
        layers.append({"depth": depth, "keys": [
            place(f0, symbol, start, tween=True),
            place(last, at=lerp(start, rest, (last - f0) / (f1 - f0)), scale=side_scale(last)),
            {"frame": f1, "remove": True}]})
    layers.append({"depth": 3, "keys": [place(ZOOM_TO, TAGLINE_CLIP, (160, 264.7)), *fade_out()]})
    for symbol, _, depth, _, _, rest, _ in ZOOMED_ARROWS:
        layers.append({"depth": depth, "keys": [
            place(ZOOM_TO, symbol, zoomed(rest, ZOOM_TO), zoom_scale(ZOOM_TO)), *fade_out()]})
    for symbol, _, depth, (_, f1), _, rest in SIDE_ARROWS:
        layers.append({"depth": depth, "keys": [place(f1, symbol, rest, side_scale(f1)), *fade_out()]})
    for k, (_, _, _, _, depth, flight, start, rest, _) in enumerate(LETTERS):
        layers.append(letter_layer(3000 + k + 1, depth, flight, start, rest))
    return sorted(layers, key=lambda layer: layer["depth"])


def check():
    """The numbers of the layout that the drawing must meet."""
    problems = []
    for name, _, _, _, _, _, _, rest, at_end in LETTERS:
        got = zoomed(rest, ZOOM_TO)
        if max(abs(a - b) for a, b in zip(got, at_end)) > 0.05:
            problems.append(f"letter {name}: the zoom ends at {got}, not {at_end}")
    for _, _, _, _, _, rest, at_end in ZOOMED_ARROWS:
        got = zoomed(rest, ZOOM_TO)
        if max(abs(a - b) for a, b in zip(got, at_end)) > 0.05:
            problems.append(f"arrow: the zoom ends at {got}, not {at_end}")
    if abs(zoom_scale(ZOOM_TO) - 9 / 7) > 1e-12 or abs(side_scale(138) - 9 / 7) > 1e-12:
        problems.append("the zoom and the side arrows must both end at 9/7")
    # Neighbouring letters at rest keep a gap of at least half a pixel.
    symbols = letter_symbols()
    for (a, sa), (b, sb) in zip(zip(LETTERS, symbols), zip(LETTERS[1:], symbols[1:])):
        right = a[7][0] + sa["bounds"][2]
        left = b[7][0] + sb["bounds"][0]
        if right - left > -0.5:
            problems.append(f"letters {a[0]} and {b[0]} are {left - right:.2f} px apart, under 0.5")
    if problems:
        raise SystemExit("make_logo.py: " + "; ".join(problems))


def letter_symbols():
    return [letter_symbol(3000 + k + 1, name, draw, st, half, rest)
            for k, (name, draw, st, half, _, _, _, rest, _) in enumerate(LETTERS)]


# ---------------------------------------------------------------------------------------------
# Writing


def write_symbols(folder):
    symbols = letter_symbols() + ARROW_SYMBOLS + TAGLINE_SYMBOLS + SOUND_SYMBOLS
    lines = ",\n".join("  " + json.dumps(s, ensure_ascii=False) for s in symbols)
    (folder / "logo.json").write_text('{ "symbols": [\n' + lines + "\n] }\n", encoding="utf-8")


def write_layers(folder):
    """One key per line, as in main.json."""
    blocks = []
    for layer in main_layers():
        keys = ",\n".join("      " + json.dumps(k, ensure_ascii=False) for k in layer["keys"])
        blocks.append(f'  {{ "depth": {layer["depth"]}, "keys": [\n{keys}\n    ] }}')
    (folder / "logo_layers.json").write_text('{ "layers": [\n' + ",\n".join(blocks) + "\n] }\n",
                                             encoding="utf-8")


if __name__ == "__main__":
    check()
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent
    write_symbols(out)
    write_layers(out)
