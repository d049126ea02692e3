#!/usr/bin/env python3
"""Writes game.json: the symbols of the game screen.

The wall alone has fifteen grid drawings and sixteen frames of laid blocks, so the file is
generated rather than written by hand. Python 3, standard library only. Run it from anywhere:

    python3 content/symbols/make_game.py [FOLDER]

(FOLDER: where to write, beside this script unless given.)

It checks the bounds that the game's hit tests and layout rely on before writing, and stops
with a message if one comes out wrong.
"""

import json
import math
import pathlib
import sys

from movie_numbers import fmt, num

# Colours of the game screen.
BRICK = "#8b3829"
BRICK_TOP = "#d36124"
BRICK_SIDE = "#e17830"
AMBER = "#e6a320"
PAD_OUTLINE = "#a26a62"
GRID = "#d1ccc6"
GRID_LAST = "#d6d6d6"
WHITE = "#ffffff"
BLACK = "#000000"

# Translucent fills of the pad and of "SOLTAR": 178 of 255.
PAD_ALPHA = 0.698
# The trolley's colour transform: 174 of 256.
TROLLEY_ALPHA = 174 / 256

CREDITS_URL = "https://www.sindurmalo.com/"


# ---------------------------------------------------------------------------------------------
# Numbers and path data




def polygon(points):
    head, *rest = points
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in [head] + rest) + " Z"


def rect_path(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def reversed_rect_path(x0, y0, x1, y1):
    # Wound the other way: a hole in a shape filled with the non-zero rule.
    return polygon([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def ellipse_path(cx, cy, rx, ry):
    # Clockwise on screen, as rect_path, so that the two join rather than cut each other.
    return (f"M {fmt(cx - rx)} {fmt(cy)} A {fmt(rx)} {fmt(ry)} 0 1 1 {fmt(cx + rx)} {fmt(cy)} "
            f"A {fmt(rx)} {fmt(ry)} 0 1 1 {fmt(cx - rx)} {fmt(cy)} Z")


def rounded_rect_path(x0, y0, x1, y1, r):
    return (f"M {fmt(x0 + r)} {fmt(y0)} H {fmt(x1 - r)} A {r} {r} 0 0 1 {fmt(x1)} {fmt(y0 + r)} "
            f"V {fmt(y1 - r)} A {r} {r} 0 0 1 {fmt(x1 - r)} {fmt(y1)} H {fmt(x0 + r)} "
            f"A {r} {r} 0 0 1 {fmt(x0)} {fmt(y1 - r)} V {fmt(y0 + r)} A {r} {r} 0 0 1 {fmt(x0 + r)} {fmt(y0)} Z")


def solid(color, alpha=None):
    return color if alpha is None else {"color": color, "alpha": alpha}


# ---------------------------------------------------------------------------------------------
# Symbol builders


# The extent of each drawing whose bounds the player computes, for the checks below only.
DRAWN_EXTENT = {}


def shape(id, title, elements, bounds=None, extent=None):
    """A drawing; `bounds` are stated in the movie, `extent` is what the player will compute."""
    s = {"id": id, "kind": "shape", "title": title}
    if bounds is not None:
        s["bounds"] = [num(v) for v in bounds]
    if extent is not None:
        DRAWN_EXTENT[id] = extent
    s["elements"] = elements
    return s


def placement(depth, symbol, x=0, y=0, scaleX=1, scaleY=1, rotation=0, alpha=1, name=""):
    p = {"depth": depth, "symbol": symbol}
    for key, value, default in (("x", x, 0), ("y", y, 0), ("scaleX", scaleX, 1), ("scaleY", scaleY, 1),
                                ("rotation", rotation, 0), ("alpha", alpha, 1), ("name", name, "")):
        if value != default:
            p[key] = num(value) if isinstance(value, float) else value
    return p


def key(frame, **props):
    k = {"frame": frame}
    for name, value in props.items():
        k[name] = num(value) if isinstance(value, float) else value
    return k


def still_clip(id, title, children):
    """A clip of one frame that holds the given placements."""
    layers = []
    for p in children:
        props = {k: v for k, v in p.items() if k != "depth"}
        layers.append({"depth": p["depth"], "keys": [key(1, **props)]})
    return {"id": id, "kind": "clip", "title": title, "frames": 1, "layers": layers}


def button(id, title, up, over, down, hit):
    return {"id": id, "kind": "button", "title": title,
            "states": {"up": up, "over": over, "down": down, "hit": hit}}


def textfield(id, title, box, text, *, font="Arial", size, bold=True, align="center", html=False,
              multiline=False, wordWrap=False, color=WHITE, leading=2):
    return {"id": id, "kind": "textfield", "title": title, "box": [num(v) for v in box],
            "font": font, "size": size, "bold": bold, "color": color, "align": align,
            "leading": leading, "letterSpacing": 0, "kerning": True,
            "multiline": multiline, "wordWrap": wordWrap, "html": html,
            "leftMargin": 0, "rightMargin": 0, "indent": 0,
            "text": text}


def bold_label_html(text):
    return f'<p align="center"><font face="Arial" size="24" color="#ffffff"><b>{text}</b></font></p>'


# ---------------------------------------------------------------------------------------------
# Numbers of the symbols

WALL, BLOCK, BOLA, ENGANCHE, PENDULUM, GIRDER, SHADOW = 258, 260, 262, 265, 269, 272, 239
LABEL_ANGULO, CAJA_VALORANGULO, CONTROLES, LABEL_TIEMPO, CAJA_CONTADOR = 273, 274, 275, 276, 277
B_ARRIBA, B_ABAJO, B_DERECHA, B_IZQUIERDA, B_SOLTAR, END_PANEL, REINICIAR = 281, 285, 289, 293, 299, 307, 311
TOWER, CURTAIN = 2001, 2002
GEAR_PICTURE = 1001  # defined with the loading screen

BLOCK_DRAWING, BLOCK_BUTTON = 2003, 2004
BOLA_DRAWING, ROPE, ENGANCHE_DRAWING, TROLLEY, TROLLEY_DRAWING, SMALL_GEAR = 2005, 2006, 2007, 2008, 2009, 2010
BRIDGE, BRIDGE_DRAWING, SHADOW_DRAWING, TOWER_DRAWING, CURTAIN_DRAWING = 2011, 2012, 2013, 2014, 2015
REINICIAR_RED, REINICIAR_WHITE, REINICIAR_LABEL_WHITE, REINICIAR_LABEL_RED = 2020, 2021, 2022, 2023
SOLTAR_RED, SOLTAR_WHITE, SOLTAR_LABEL_WHITE, SOLTAR_LABEL_PINK = 2030, 2031, 2032, 2033
PAD_ARROW = 2040
PAD_WEDGES = 2041  # 2041..2048: for each direction the brick red and the white wedge
END_PICTURE, END_CREDITS, END_MESSAGE_DONE, END_MESSAGE_LATE, END_TITLE, END_TITLE_AGAIN = (
    2060, 2061, 2062, 2063, 2064, 2065)
GRID_DRAWINGS = 2100  # 2101..2115: the wall's grid on frames 1..15


# ---------------------------------------------------------------------------------------------
# The block and the wall

BLOCK_BOX = (0, 0, 39, 23)


def block_drawing():
    return shape(BLOCK_DRAWING, "block drawing", [
        {"path": polygon([(0, 9.65), (30.05, 9.65), (30.05, 23), (0, 23)]), "fill": BRICK},
        {"path": polygon([(0, 9.65), (8.55, 0), (39, 0.05), (30.05, 9.65)]), "fill": BRICK_TOP},
        {"path": polygon([(30.05, 9.65), (39, 0.05), (38.95, 12.95), (30.05, 23)]), "fill": BRICK_SIDE},
    ], bounds=BLOCK_BOX)


def block_symbols():
    state = [placement(1, BLOCK_DRAWING)]
    return [
        block_drawing(),
        button(BLOCK_BUTTON, "block button", state, state, state, state),
        still_clip(BLOCK, "block", [placement(1, BLOCK_BUTTON, x=-31, y=-50, scaleX=1.58972, scaleY=2.17392)]),
    ]


GRID_X = [-74.7, -24.75, 25.25, 75.3]           # column edges, left to right
GRID_Y = [-1, -50, -100, -150, -200, -251]       # row edges, bottom to top
CELLS = 15
LAID_SCALE = (1.69609, 3.71942)
LAID_CORNER = [  # top-left of each laid block's box, by cell
    (-75.25, -86.55), (-25.75, -86.55), (24.95, -86.55),
    (-75.25, -135.55), (-24.75, -135.55), (24.95, -135.55),
    (-75.2, -185.05), (-24.75, -185.05), (24.95, -185.05),
    (-75.2, -234.55), (-24.75, -234.55), (25.25, -234.55),
    (-75.2, -284), (-24.75, -284.05), (25.5, -284),
]
# The first frame's grid is the wall's stated extent.
WALL_FIRST_FRAME_BOUNDS = (-75.75, -251.75, 75.8, 0.5)


def cell_at(col, row):
    if 0 <= col < 3 and 0 <= row < 5:
        return row * 3 + col
    return None


def grid_edges(laid):
    """Cell edges that touch no laid block, as unit steps: ('v', col_line, row) or ('h', row_line, col)."""
    def free(*cells):
        return all(c is None or c not in laid for c in cells)
    edges = []
    for row in range(5):
        for line in range(4):  # vertical line `line` between columns line-1 and line
            if free(cell_at(line - 1, row), cell_at(line, row)):
                edges.append(("v", line, row))
    for line in range(6):  # horizontal line `line` between rows line-1 and line
        for col in range(3):
            if free(cell_at(col, line - 1), cell_at(col, line)):
                edges.append(("h", line, col))
    return edges


def grid_segments(edges):
    """Joins the unit steps of each line into runs, as ((x0, y0), (x1, y1)) in the wall's units."""
    runs = []
    for kind, count, positions in (("v", 4, 5), ("h", 6, 3)):
        for line in range(count):
            steps = sorted(p for k, l, p in edges if k == kind and l == line)
            start = None
            for i in range(positions + 1):
                present = i in steps
                if present and start is None:
                    start = i
                if not present and start is not None:
                    if kind == "v":
                        runs.append(((GRID_X[line], GRID_Y[start]), (GRID_X[line], GRID_Y[i])))
                    else:
                        runs.append(((GRID_X[start], GRID_Y[line]), (GRID_X[i], GRID_Y[line])))
                    start = None
    return runs


def grid_drawing(frame):
    laid = set(range(frame - 1))
    target = frame - 1
    col, row = target % 3, target // 3
    cell = (GRID_X[col], GRID_Y[row + 1], GRID_X[col + 1], GRID_Y[row])
    elements = [{"path": rect_path(*cell), "fill": WHITE}]
    bounds = list(cell)
    path = []
    for (x0, y0), (x1, y1) in grid_segments(grid_edges(laid)):
        # Each run overshoots its ends by half the line's width, so that corners close squarely.
        dx = 0.5 if x1 != x0 else 0
        dy = 0.5 if y1 != y0 else 0
        lo = (min(x0, x1) - dx, min(y0, y1) - dy)
        hi = (max(x0, x1) + dx, max(y0, y1) + dy)
        path.append(f"M {fmt(lo[0])} {fmt(lo[1])} L {fmt(hi[0])} {fmt(hi[1])}")
        # The line's own extent: its overshot ends along it, half its width across it.
        bounds = [min(bounds[0], lo[0] - (0.5 - dx)), min(bounds[1], lo[1] - (0.5 - dy)),
                  max(bounds[2], hi[0] + (0.5 - dx)), max(bounds[3], hi[1] + (0.5 - dy))]
    if path:
        color = GRID_LAST if frame == CELLS else GRID
        elements.append({"path": " ".join(path), "stroke": {"width": 1, "color": color}})
    if frame == 1:
        bounds = WALL_FIRST_FRAME_BOUNDS
    return shape(GRID_DRAWINGS + frame, f"wall grid, frame {frame}", elements, bounds=bounds)


def wall_symbols():
    grids = [grid_drawing(k) for k in range(1, CELLS + 1)]
    layers = []
    for k in range(1, CELLS + 1):
        # Depth 2k-1 shows the grid of frame k, then from frame k+1 on the block laid in cell k-1.
        x, y = LAID_CORNER[k - 1]
        layers.append({"depth": 2 * k - 1, "keys": [
            key(k, symbol=GRID_DRAWINGS + k),
            key(k + 1, symbol=BLOCK_DRAWING, x=x, y=y, scaleX=LAID_SCALE[0], scaleY=LAID_SCALE[1]),
        ]})
    wall = {"id": WALL, "kind": "clip", "title": "wall", "frames": CELLS + 1, "layers": layers}
    return grids + [wall]


# ---------------------------------------------------------------------------------------------
# The pendulum, the girder and the shadow

BOLA_BOUNDS = (-46.05, -14.95, 45.05, 14.95)


def pendulum_symbols():
    bar = ellipse_path(0, 0, 14.95, 14.95) + " " + rect_path(-46, -5.5, 45, 5.5)
    bola_state = [placement(1, BOLA_DRAWING)]
    return [
        shape(BOLA_DRAWING, "hook bar drawing", [
            {"path": bar, "fill": AMBER, "stroke": {"width": 0, "color": AMBER}},
        ], bounds=BOLA_BOUNDS),
        button(BOLA, "bola", bola_state, bola_state, bola_state, bola_state),
        shape(ROPE, "rope", [{"path": "M 0 6.55 L 0.05 185", "stroke": {"width": 0, "color": BLACK}}],
              extent=(0, 6.55, 0.05, 185)),
        shape(ENGANCHE_DRAWING, "enganche drawing", [
            {"path": rect_path(-12, -25, 12, 0), "fill": BLACK, "stroke": {"width": 1, "color": GRID}},
        ], extent=(-12.5, -25.5, 12.5, 0.5)),
        still_clip(ENGANCHE, "enganche", [placement(1, ENGANCHE_DRAWING)]),
        shape(TROLLEY_DRAWING, "trolley drawing", [{"path": rect_path(-13.9, -15, 13.85, 7.7), "fill": AMBER}],
              extent=(-13.9, -15, 13.85, 7.7)),
        still_clip(TROLLEY, "trolley", [placement(1, TROLLEY_DRAWING)]),
        {"id": SMALL_GEAR, "kind": "clip", "title": "trolley gear", "frames": 25, "layers": [
            {"depth": 1, "keys": [
                key(1, symbol=GEAR_PICTURE, scaleX=0.09375, scaleY=0.09375, rotation=0, tween="linear"),
                key(25, rotation=360),
            ]},
        ]},
        still_clip(PENDULUM, "pendulum", [
            placement(1, BOLA, y=200, scaleY=1.00334, name="bola"),
            placement(3, ROPE),
            placement(4, ENGANCHE, y=9.55, scaleY=10.04, alpha=0, name="enganche"),
            placement(6, TROLLEY, alpha=TROLLEY_ALPHA),
            placement(8, SMALL_GEAR, x=0.2, y=-5.15),
        ]),
    ]


BRIDGE_SIZE = (320, 57.55)


def bridge_drawing():
    # The beam, 6 units thick, with sloping ends and two long openings; it reaches below the
    # girder's origin line (y 35.45), so the trolley hanging there runs across its lower edge.
    beam = (polygon([(30, 14), (290, 14), (304, 50), (16, 50)]) + " " +
            polygon([(33.667, 20), (24.333, 44), (157, 44), (157, 20)]) + " " +
            polygon([(163, 20), (163, 44), (295.667, 44), (286.333, 20)]))
    ends = rect_path(0, 0, 16, 50) + " " + rect_path(304, 0, 320, 50)
    feet = (polygon([(4, 50), (14, 50), (16, 57.55), (2, 57.55)]) + " " +
            polygon([(306, 50), (316, 50), (318, 57.55), (304, 57.55)]))
    return shape(BRIDGE_DRAWING, "girder drawing", [
        {"path": beam, "fill": AMBER},
        {"path": ends, "fill": AMBER},
        {"path": feet, "fill": AMBER},
    ], bounds=(0, 0) + BRIDGE_SIZE)


def girder_symbols():
    return [
        bridge_drawing(),
        still_clip(BRIDGE, "girder bridge", [placement(1, BRIDGE_DRAWING)]),
        still_clip(GIRDER, "maquinaria", [placement(1, BRIDGE, x=-160, y=-35.45)]),
    ]


def shadow_symbols():
    return [
        shape(SHADOW_DRAWING, "shadow ellipse", [
            {"path": ellipse_path(0, 0, 20, 5),
             "fill": {"radial": {"cx": 0, "cy": 0, "rx": 20, "ry": 5,
                                 "stops": [[0, "#000033"], [1, "#0034a8"]]}}},
        ], extent=(-20, -5, 20, 5)),
        still_clip(SHADOW, "sombra", [placement(1, SHADOW_DRAWING)]),
    ]


# ---------------------------------------------------------------------------------------------
# Towers and curtains

TOWER_SIZE = (24, 144)
MAST = (5.65, 18.8)  # the mast's left and right edges


def tower_drawing():
    mast_mid = (MAST[0] + MAST[1]) / 2
    # Mast from the lower cross-bar down, with a column of diamond openings (wound backwards).
    mast = [rect_path(MAST[0], 36, MAST[1], 144)]
    for i in range(8):
        cy = 54 + 12 * i
        mast.append(polygon([(mast_mid, cy - 5), (mast_mid - 4.4, cy), (mast_mid, cy + 5), (mast_mid + 4.4, cy)]))
    top = [polygon([(mast_mid - 1.3, 5), (mast_mid + 1.3, 5), (MAST[1], 36), (MAST[0], 36)]),
           polygon([(mast_mid, 15), (mast_mid - 2.6, 30), (mast_mid + 2.6, 30)])]
    bars = [rect_path(0, 36, 24, 40.5), rect_path(0, 43.5, 24, 48),
            rect_path(0, 40.5, 1.5, 43.5), rect_path(22.5, 40.5, 24, 43.5)]
    return shape(TOWER_DRAWING, "crane tower drawing", [
        {"path": " ".join(mast), "fill": AMBER},
        {"path": " ".join(top), "fill": AMBER},
        {"path": " ".join(bars), "fill": AMBER},
        {"path": ellipse_path(mast_mid, 3, 3, 3), "fill": AMBER},
    ], bounds=(0, 0) + TOWER_SIZE)


CURTAIN_SIZE = (263, 505.95)


def scenery_symbols():
    return [
        tower_drawing(),
        still_clip(TOWER, "crane tower", [placement(1, TOWER_DRAWING)]),
        shape(CURTAIN_DRAWING, "curtain drawing", [{"path": rect_path(0, 0, *CURTAIN_SIZE), "fill": WHITE}],
              extent=(0, 0) + CURTAIN_SIZE),
        still_clip(CURTAIN, "curtain", [placement(1, CURTAIN_DRAWING)]),
    ]


# ---------------------------------------------------------------------------------------------
# Read-outs and their labels

def readout_symbols():
    return [
        textfield(LABEL_ANGULO, "label Ángulo", (-7.4, -2, 90.2, 32.7), bold_label_html("Ángulo"),
                  size=24, html=True, multiline=True),
        textfield(CAJA_VALORANGULO, "caja_valorangulo", (-2, -2, 86.85, 28.85), "", size=24),
        still_clip(CONTROLES, "controles", [
            placement(1, LABEL_ANGULO, x=2, y=-50),
            placement(2, CAJA_VALORANGULO, x=2, y=-19.15, name="caja_valorangulo"),
        ]),
        textfield(LABEL_TIEMPO, "label Tiempo", (-7.65, -2, 94.65, 32.7), bold_label_html("Tiempo"),
                  size=24, html=True, multiline=True),
        textfield(CAJA_CONTADOR, "caja_contador", (-2, -2, 87, 28.85), "", size=24),
    ]


# ---------------------------------------------------------------------------------------------
# Buttons

def reiniciar_symbols():
    box = rounded_rect_path(-40, -20, 40, 20, 5)

    def label(id, color):
        return {"id": id, "kind": "text", "title": "label Reiniciar", "bounds": [-32, -5.3, 41.55, 5.85],
                "lines": [{"x": -32, "baseline": 5.6, "text": "Reiniciar", "font": "Arial", "size": 15,
                           "bold": True, "color": color}]}

    up = [placement(1, REINICIAR_RED), placement(2, REINICIAR_LABEL_WHITE)]
    over = [placement(1, REINICIAR_WHITE), placement(2, REINICIAR_LABEL_RED)]
    return [
        shape(REINICIAR_RED, "reiniciar box, brick red", [{"path": box, "fill": BRICK}], extent=(-40, -20, 40, 20)),
        shape(REINICIAR_WHITE, "reiniciar box, white", [{"path": box, "fill": WHITE}], extent=(-40, -20, 40, 20)),
        label(REINICIAR_LABEL_WHITE, WHITE),
        label(REINICIAR_LABEL_RED, BRICK),
        button(REINICIAR, "reiniciar", up, over, over, over),
    ]


def soltar_symbols():
    box = rect_path(0, 0, 96, 36)
    outline = {"width": 0, "color": PAD_OUTLINE}

    def label(id, color):
        return textfield(id, "label SOLTAR", (-2, -2, 94, 15.7), "SOLTAR", size=12, color=color)

    up = [placement(1, SOLTAR_RED), placement(2, SOLTAR_LABEL_WHITE, x=2, y=12.25)]
    over = [placement(1, SOLTAR_WHITE), placement(2, SOLTAR_LABEL_PINK, x=2, y=12.25)]
    return [
        shape(SOLTAR_RED, "soltar box, brick red", [{"path": box, "fill": solid(BRICK, PAD_ALPHA), "stroke": outline}],
              extent=(0, 0, 96, 36)),
        shape(SOLTAR_WHITE, "soltar box, white", [{"path": box, "fill": WHITE, "stroke": outline}],
              extent=(0, 0, 96, 36)),
        label(SOLTAR_LABEL_WHITE, WHITE),
        label(SOLTAR_LABEL_PINK, PAD_OUTLINE),
        button(B_SOLTAR, "bSoltar", up, over, over, [placement(1, SOLTAR_RED)]),
    ]


# Each pad wedge: its point, the side its arc faces, its stated extent, and the turn of its arrow.
PAD = [
    (B_ARRIBA, "bArriba", (-1, 43.8), "up", (-62, -44.3, 62, 44.3), 0),
    (B_ABAJO, "bAbajo", (-0.95, -41.75), "down", (-59.95, -42.25, 60, 42.25), 180),
    (B_DERECHA, "bDerecha", (-43.75, 1.05), "right", (-43.75, -62, 44.3, 62), 90),
    (B_IZQUIERDA, "bIzquierda", (41.8, 1.05), "left", (-42.25, -59.95, 41.8, 60), -90),
]


def wedge_path(point, facing, extent):
    """A quarter disc from `point` whose arc fills `extent`, less half the outline's width."""
    x0, y0, x1, y1 = (extent[0] + 0.5, extent[1] + 0.5, extent[2] - 0.5, extent[3] - 0.5)
    px, py = point
    # Work as if the arc faced up: u runs across the arc, v from the arc's apex towards the point.
    if facing == "up":
        u0, u1, apex, pv = x0, x1, y0, py
    elif facing == "down":
        u0, u1, apex, pv = x0, x1, -y1, -py
    elif facing == "left":
        u0, u1, apex, pv = y0, y1, x0, px
    else:
        u0, u1, apex, pv = y0, y1, -x1, -px
    reach = pv - apex
    corner_v = pv - reach * math.cos(math.pi / 4)
    half = (u1 - u0) / 2
    # The circle through both corners and the apex.
    centre_v = (half ** 2 + corner_v ** 2 - apex ** 2) / (2 * (corner_v - apex))
    radius = centre_v - apex

    def to_xy(u, v):
        return {"up": (u, v), "down": (u, -v), "left": (v, u), "right": (-v, u)}[facing]

    a = to_xy(u0, corner_v)
    b = to_xy(u1, corner_v)
    # From the first corner over the apex to the second is clockwise on screen when the arc
    # faces up or right.
    sweep = 1 if facing in ("up", "right") else 0
    return (f"M {fmt(px)} {fmt(py)} L {fmt(a[0])} {fmt(a[1])} "
            f"A {fmt(radius)} {fmt(radius)} 0 0 {sweep} {fmt(b[0])} {fmt(b[1])} Z")


def arrow_place(point, facing, extent):
    """Where the arrow sits: along the wedge's axis, a little past half way to the arc."""
    cx = (extent[0] + extent[2]) / 2
    cy = (extent[1] + extent[3]) / 2
    if facing in ("up", "down"):
        apex = extent[1] + 0.5 if facing == "up" else extent[3] - 0.5
        return cx, point[1] + 0.58 * (apex - point[1])
    apex = extent[0] + 0.5 if facing == "left" else extent[2] - 0.5
    return point[0] + 0.58 * (apex - point[0]), cy


def pad_symbols():
    out = [shape(PAD_ARROW, "pad arrow", [
        {"path": polygon([(0, -9), (11, 7), (-11, 7)]), "fill": solid("#333333", PAD_ALPHA)},
    ], extent=(-11, -9, 11, 7))]
    for i, (id, name, point, facing, extent, turn) in enumerate(PAD):
        red, white = PAD_WEDGES + 2 * i, PAD_WEDGES + 2 * i + 1
        path = wedge_path(point, facing, extent)
        outline = {"width": 1, "color": PAD_OUTLINE}
        out.append(shape(red, f"{name} wedge, brick red",
                         [{"path": path, "fill": solid(BRICK, PAD_ALPHA), "stroke": outline}], bounds=extent))
        out.append(shape(white, f"{name} wedge, white",
                         [{"path": path, "fill": solid(WHITE, PAD_ALPHA), "stroke": outline}], bounds=extent))
        ax, ay = (num(v, 2) for v in arrow_place(point, facing, extent))
        arrow = placement(2, PAD_ARROW, x=ax, y=ay, rotation=turn)
        pressed = placement(2, PAD_ARROW, x=ax + 2, y=ay + 2, rotation=turn)
        out.append(button(id, name,
                          [placement(1, red), arrow],
                          [placement(1, white), arrow],
                          [placement(1, white), pressed],
                          [placement(1, red)]))
    return out


# ---------------------------------------------------------------------------------------------
# The end panel

MESSAGE_DONE = "Has finalizado el juego correctamente. Pulsa reiniciar para jugar otra partida."
MESSAGE_LATE = "Has tardado mucho tiempo en finalizar el juego. Inténtalo otra vez pulsando reiniciar."


def credits_html():
    def line(text):
        return ('<p align="center"><font face="Balloon Bd BT" size="14" color="#ffffff" letterSpacing="0" '
                f'kerning="1"><a href="{CREDITS_URL}" target="_blank">{text}</a></font></p>')
    return line("juego desarrollado por") + line("sindurmalo")


def end_panel_symbols():
    def message(id, text):
        return textfield(id, "end panel message", (-2, -2, 219.95, 97.4), text, size=20, align="justify",
                         multiline=True, wordWrap=True)

    def title(id):
        return textfield(id, "end panel title", (-2, -2, 245.95, 24.35), "PORDALVENQUE", size=20,
                         wordWrap=True)

    panel = {"id": END_PANEL, "kind": "clip", "title": "panelfinal", "frames": 2, "layers": [
        {"depth": 1, "keys": [key(1, symbol=END_PICTURE)]},
        {"depth": 2, "keys": [key(1, symbol=END_CREDITS, x=-67.5, y=-43.8)]},
        {"depth": 3, "keys": [key(1, symbol=END_MESSAGE_DONE, x=-158, y=-177.45),
                              key(2, symbol=END_MESSAGE_LATE, x=-153.25, y=-177.3)]},
        {"depth": 4, "keys": [key(1, symbol=END_TITLE, x=-123, y=-398.05),
                              key(2, symbol=END_TITLE_AGAIN, x=-123, y=-398.05)]},
    ]}
    return [
        {"id": END_PICTURE, "kind": "picture", "title": "end panel picture", "file": "art/end_panel.png",
         "rect": [-160, -480, 160, 0]},
        textfield(END_CREDITS, "end panel credits", (-10.65, -2, 145.65, 41.3), credits_html(),
                  font="Balloon Bd BT", size=14, bold=False, html=True, multiline=True),
        message(END_MESSAGE_DONE, MESSAGE_DONE),
        message(END_MESSAGE_LATE, MESSAGE_LATE),
        title(END_TITLE),
        {"id": END_TITLE_AGAIN, "copyOf": END_TITLE, "title": "end panel title, second field"},
        panel,
    ]


# ---------------------------------------------------------------------------------------------
# Checks: the bounds that hit tests and the layout rely on


def rect_union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def transformed(r, p):
    """The upright rectangle around r under a placement's scale, rotation and position."""
    if r is None:
        return None
    t = math.radians(p.get("rotation", 0))
    sx, sy = p.get("scaleX", 1), p.get("scaleY", 1)
    a, b, c, d = sx * math.cos(t), sx * math.sin(t), -sy * math.sin(t), sy * math.cos(t)
    xs, ys = [], []
    for x in (r[0], r[2]):
        for y in (r[1], r[3]):
            xs.append(a * x + c * y + p.get("x", 0))
            ys.append(b * x + d * y + p.get("y", 0))
    return (min(xs), min(ys), max(xs), max(ys))


class BoundsChecker:
    """Computes the bounds of the symbols of this file as the player does, for stated extents."""

    def __init__(self, symbols):
        self.by_id = {s["id"]: s for s in symbols}

    def of(self, id, frame=1, state="up"):
        s = self.by_id.get(id)
        if s is None:
            if id == GEAR_PICTURE:
                return (-32, -32, 32, 32)
            raise KeyError(id)
        if "copyOf" in s:
            return self.of(s["copyOf"], frame, state)
        if "bounds" in s:
            return tuple(s["bounds"])
        if id in DRAWN_EXTENT:
            return DRAWN_EXTENT[id]
        kind = s["kind"]
        if kind == "textfield":
            return tuple(s["box"])
        if kind == "picture":
            return tuple(s["rect"])
        if kind == "button":
            return self.union(s["states"][state])
        if kind == "clip":
            return self.union(self.frame_objects(s, frame))
        raise ValueError(f"symbol {id}: bounds must be stated")

    def union(self, placements):
        r = None
        for p in placements:
            r = rect_union(r, transformed(self.of(p["symbol"]), p))
        return r

    @staticmethod
    def frame_objects(clip, frame):
        objects = []
        for layer in clip["layers"]:
            current = None
            for k in layer["keys"]:
                if k["frame"] > frame:
                    break
                if k.get("remove"):
                    current = None
                elif "symbol" in k:
                    current = dict(k, depth=layer["depth"])
            if current:
                objects.append(current)
        return objects


def check(symbols):
    ids = [s["id"] for s in symbols]
    duplicates = {i for i in ids if ids.count(i) > 1}
    assert not duplicates, f"defined twice: {sorted(duplicates)}"
    bounds = BoundsChecker(symbols)

    def expect(what, got, want, tolerance=0.006):
        assert got is not None and all(abs(g - w) <= tolerance for g, w in zip(got, want)), \
            f"{what}: bounds {got}, want {want}"

    expect("block", bounds.of(BLOCK), (-31, -50, 31, 0))
    expect("bola", bounds.of(BOLA), BOLA_BOUNDS)
    bola_in_pendulum = transformed(bounds.of(BOLA), bounds.by_id[PENDULUM]["layers"][0]["keys"][0])
    expect("bola in the pendulum", bola_in_pendulum, (-46.05, 185.0, 45.05, 215.0))
    expect("pendulum", bounds.of(PENDULUM), (-46.05, -246.47, 45.05, 215.0))
    expect("girder", bounds.of(GIRDER), (-160, -35.45, 160, 22.1))
    expect("shadow", bounds.of(SHADOW), (-20, -5, 20, 5))
    expect("controles", bounds.of(CONTROLES), (-5.4, -52, 92.2, 9.7))
    expect("wall, frame 1", bounds.of(WALL, frame=1), WALL_FIRST_FRAME_BOUNDS)
    expect("end panel", bounds.of(END_PANEL), (-160, -480, 160, 0))
    credits = transformed(bounds.of(END_CREDITS), {"x": -67.5, "y": -43.8})
    expect("end panel credits", credits, (-78.15, -45.8, 78.15, -2.5))
    expect("reiniciar, hit", bounds.of(REINICIAR, state="hit"), (-40, -20, 41.55, 20))
    expect("bSoltar, hit", bounds.of(B_SOLTAR, state="hit"), (0, 0, 96, 36))
    for id, name, _, _, extent, _ in PAD:
        for state in ("up", "over", "down", "hit"):
            expect(f"{name}, {state}", bounds.of(id, state=state), extent)

    # Towers and curtains cover the game screen's rectangles at their placements.
    expect("right tower", transformed(bounds.of(TOWER), {"x": 284.4, "y": -40, "scaleX": 2.993, "scaleY": 3.6113}),
           (284.4, -40, 356.4, 480), tolerance=0.2)
    expect("left tower", transformed(bounds.of(TOWER), {"x": -36.5, "y": -41, "scaleX": 2.9869, "scaleY": 3.6112}),
           (-36.5, -41, 35.5, 479), tolerance=0.35)
    expect("curtain", transformed(bounds.of(CURTAIN), {"x": 320, "scaleX": 1.9011, "scaleY": 0.94872}),
           (320, 0, 820, 480), tolerance=0.02)

    # The wall: frame k shows the laid blocks of cells 0..k-2 and the grid of frame k above them.
    wall = bounds.by_id[WALL]
    for k in range(1, CELLS + 2):
        objects = {o["depth"]: o["symbol"] for o in bounds.frame_objects(wall, k)}
        want = {2 * n + 1: BLOCK_DRAWING for n in range(k - 1)}
        if k <= CELLS:
            want[2 * k - 1] = GRID_DRAWINGS + k
        assert objects == want, f"wall frame {k}: {objects}"
    for n, (x, y) in enumerate(LAID_CORNER):
        laid = transformed(BLOCK_BOX, {"x": x, "y": y, "scaleX": LAID_SCALE[0], "scaleY": LAID_SCALE[1]})
        assert abs(laid[2] - laid[0] - 66.15) < 0.01 and abs(laid[3] - laid[1] - 85.55) < 0.01, f"cell {n}"


# ---------------------------------------------------------------------------------------------
# Output: one symbol per block, short objects on one line


def dump(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    symbols = (block_symbols() + wall_symbols() + pendulum_symbols() + girder_symbols() + shadow_symbols()
               + scenery_symbols() + readout_symbols() + reiniciar_symbols() + soltar_symbols()
               + pad_symbols() + end_panel_symbols())
    symbols.sort(key=lambda s: s["id"])
    check(symbols)
    out = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent) / "game.json"
    out.write_text(dump({"symbols": symbols}) + "\n", encoding="utf-8")
    print(f"wrote {out} ({len(symbols)} symbols)")


if __name__ == "__main__":
    main()
