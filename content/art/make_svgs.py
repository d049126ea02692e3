#!/usr/bin/env python3
"""Writes the SVG sources of the game's pictures (standard library only).

The title and game backgrounds share one scene function so that they stay
identical outside the brick wall. Edit this file, not the generated SVGs,
then run build.sh. `python3 make_svgs.py FOLDER` writes them into FOLDER
instead of beside this script.
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else HERE
W, H = 320, 480
HORIZON = 174

# The movie generators' number formatting, shared with those in ../symbols.
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "symbols"))
from movie_numbers import num  # noqa: E402


def fmt(v):
    """Short, stable numbers so the SVGs diff nicely: a hundredth is far below a pixel."""
    return str(num(v, 2))


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        + (f"<defs>\n{defs}</defs>\n" if defs else "")
        + body
        + "</svg>\n"
    )


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


# --------------------------------------------------------------------------
# Gear: loading spinner, also drawn a few pixels wide on the trolley.
# --------------------------------------------------------------------------

def gear():
    cx = cy = 32.0
    teeth = 12
    r_tip, r_root, r_hole = 30.0, 23.5, 8.0
    step = 2 * math.pi / teeth
    # Half-angles of a tooth at the tip and at the root: a slight taper
    # reads as a gear even when scaled down to a handful of pixels.
    half_tip, half_root = step * 0.20, step * 0.30
    d = []
    for i in range(teeth):
        a = i * step - math.pi / 2
        corners = [
            (r_root, a - half_root),
            (r_tip, a - half_tip),
            (r_tip, a + half_tip),
            (r_root, a + half_root),
        ]
        for k, (r, ang) in enumerate(corners):
            x, y = cx + r * math.cos(ang), cy + r * math.sin(ang)
            if i == 0 and k == 0:
                d.append(f"M{fmt(x)},{fmt(y)}")
            elif k == 2:
                d.append(f"A{fmt(r_tip)},{fmt(r_tip)} 0 0 1 {fmt(x)},{fmt(y)}")
            else:
                d.append(f"L{fmt(x)},{fmt(y)}")
        nxt = (i + 1) * step - math.pi / 2 - half_root
        x, y = cx + r_root * math.cos(nxt), cy + r_root * math.sin(nxt)
        d.append(f"A{fmt(r_root)},{fmt(r_root)} 0 0 1 {fmt(x)},{fmt(y)}")
    d.append("Z")
    # The hole is a second sub-path; evenodd leaves it truly transparent.
    d.append(f"M{fmt(cx + r_hole)},{fmt(cy)} A{fmt(r_hole)},{fmt(r_hole)} 0 1 0 "
             f"{fmt(cx - r_hole)},{fmt(cy)} A{fmt(r_hole)},{fmt(r_hole)} 0 1 0 "
             f"{fmt(cx + r_hole)},{fmt(cy)} Z")
    body = (
        f'<path d="{" ".join(d)}" fill="#808080" fill-rule="evenodd" '
        f'stroke="#5c5c5c" stroke-width="1.2" stroke-linejoin="round"/>\n'
        # A recessed ring gives the flat disc a little depth.
        f'<circle cx="32" cy="32" r="15.5" fill="none" stroke="#6e6e6e" stroke-width="5"/>\n'
        f'<circle cx="32" cy="32" r="{fmt(r_hole)}" fill="none" stroke="#5c5c5c" stroke-width="1.2"/>\n'
    )
    write("gear.svg", svg(64, 64, body))


# --------------------------------------------------------------------------
# Building site scene (game background; title adds the brick wall).
# --------------------------------------------------------------------------

def cloud(x, y, s, fill="#ffffff", shade="#dcecf8"):
    """A flat cartoon cloud: a row of puffs on a flat base."""
    puffs = [(-22, 2, 11), (-8, -7, 15), (10, -4, 13), (24, 3, 10)]
    out = [f'<g transform="translate({fmt(x)},{fmt(y)}) scale({fmt(s)})">']
    out.append(f'<rect x="-32" y="3" width="64" height="12" rx="6" fill="{shade}"/>')
    for px, py, r in puffs:
        out.append(f'<circle cx="{px}" cy="{py + 2}" r="{r}" fill="{shade}"/>')
    out.append(f'<rect x="-32" y="0" width="64" height="12" rx="6" fill="{fill}"/>')
    for px, py, r in puffs:
        out.append(f'<circle cx="{px}" cy="{py}" r="{r}" fill="{fill}"/>')
    out.append("</g>")
    return "\n".join(out) + "\n"


def lattice(x0, y0, x1, y1, n, vertical):
    """Zig-zag bracing between two parallel chords of a crane member."""
    p = []
    for i in range(n + 1):
        t = i / n
        if vertical:
            y = y0 + (y1 - y0) * t
            p.append((x0 if i % 2 == 0 else x1, y))
        else:
            x = x0 + (x1 - x0) * t
            p.append((x, y0 if i % 2 == 0 else y1))
    return f'<polyline points="{pts(p)}" fill="none"/>'


def tower_crane():
    yel, dark = "#f4c020", "#b8860b"
    g = [f'<g stroke="{dark}" stroke-width="1" stroke-linejoin="round" stroke-linecap="round">']
    mx0, mx1 = 40, 48          # mast chords
    top = 92                   # underside of the jib
    # Concrete footing.
    g.append(f'<rect x="33" y="{HORIZON - 5}" width="22" height="6" fill="#9a9a9a" stroke="#6f6f6f"/>')
    # Mast.
    g.append(f'<rect x="{mx0}" y="{top}" width="{mx1 - mx0}" height="{HORIZON - 5 - top}" fill="none" stroke="{yel}" stroke-width="2"/>')
    g.append(f'<g stroke="{yel}" stroke-width="1.2">{lattice(mx0, HORIZON - 5, mx1, top, 14, True)}</g>')
    # Apex and its ties to both jib ends.
    g.append(f'<polygon points="{pts([(mx0, top - 6), (44, top - 26), (mx1, top - 6)])}" fill="{yel}"/>')
    g.append(f'<polyline points="{pts([(12, top - 3), (44, top - 26), (134, top - 3)])}" fill="none" stroke="#7a6a40" stroke-width="0.8"/>')
    # Jib (to the right) and counter-jib (to the left).
    g.append(f'<rect x="{mx1}" y="{top - 6}" width="88" height="6" fill="none" stroke="{yel}" stroke-width="1.6"/>')
    g.append(f'<g stroke="{yel}" stroke-width="1">{lattice(mx1, top, 136, top - 6, 22, False)}</g>')
    g.append(f'<rect x="12" y="{top - 6}" width="{mx0 - 12}" height="6" fill="{yel}"/>')
    # Counterweight.
    g.append(f'<rect x="13" y="{top}" width="12" height="10" rx="1" fill="#8c8c8c" stroke="#666"/>')
    # Operator cab.
    g.append(f'<rect x="{mx1 - 1}" y="{top}" width="10" height="9" rx="1.5" fill="{yel}"/>')
    g.append(f'<rect x="{mx1 + 3}" y="{top + 2}" width="5" height="4" fill="#bfe3f7" stroke="none"/>')
    # Trolley, cable and hook.
    g.append(f'<rect x="100" y="{top}" width="8" height="3" fill="#666" stroke="#444"/>')
    g.append(f'<line x1="104" y1="{top + 3}" x2="104" y2="134" stroke="#444" stroke-width="0.8"/>')
    g.append(f'<rect x="100.5" y="134" width="7" height="4" rx="1" fill="{yel}"/>')
    g.append(f'<path d="M104,138 v3 a2.5,2.5 0 1 1 -2.5,2.5" fill="none" stroke="#444" stroke-width="1.2"/>')
    g.append("</g>")
    return "\n".join(g) + "\n"


def steel_frame():
    red, dark = "#d7392b", "#9e2418"
    xs = [148, 166, 184, 202]
    ys = [HORIZON, 156, 138, 120]
    g = [f'<g stroke-linecap="square">']
    # Diagonal braces first so the beams sit on top of them.
    braces = [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)]
    for bx, by in braces:
        x0, x1 = xs[bx], xs[bx + 1]
        y0, y1 = ys[by], ys[by + 1]
        g.append(f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{dark}" stroke-width="1.2"/>')
    for x in xs:
        g.append(f'<line x1="{x}" y1="{HORIZON}" x2="{x}" y2="{ys[-1] - 1}" stroke="{red}" stroke-width="3"/>')
    for y in ys[1:]:
        g.append(f'<line x1="{xs[0] - 2}" y1="{y}" x2="{xs[-1] + 2}" y2="{y}" stroke="{red}" stroke-width="3"/>')
    # Some steel still waiting on the ground.
    g.append(f'<rect x="208" y="{HORIZON - 4}" width="20" height="2" fill="{dark}"/>')
    g.append(f'<rect x="210" y="{HORIZON - 2}" width="18" height="2" fill="{red}"/>')
    g.append("</g>")
    return "\n".join(g) + "\n"


def scene_defs():
    return (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">\n'
        '<stop offset="0" stop-color="#2f86cf"/>\n'
        '<stop offset="1" stop-color="#6db6e8"/>\n'
        '</linearGradient>\n'
        # Sand gets darker towards the viewer so white text reads on it.
        '<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1">\n'
        '<stop offset="0" stop-color="#c99a5e"/>\n'
        '<stop offset="0.35" stop-color="#ad7e47"/>\n'
        '<stop offset="1" stop-color="#9a6c3a"/>\n'
        '</linearGradient>\n'
    )


def scene_common():
    b = []
    b.append(f'<rect width="{W}" height="{HORIZON}" fill="url(#sky)"/>\n')
    # Clouds keep to the band below the white titles and read-outs that lie over the sky.
    b.append(cloud(176, 98, 0.7))
    b.append(cloud(108, 128, 0.45))
    # Low distant hills soften the horizon on the right.
    b.append(f'<path d="M200,{HORIZON} Q236,150 270,162 T320,152 V{HORIZON} Z" fill="#8fc3a0"/>\n')
    b.append(f'<path d="M228,{HORIZON} Q262,160 296,166 T340,160 V{HORIZON} Z" fill="#79b08b"/>\n')
    b.append(f'<rect y="{HORIZON}" width="{W}" height="{H - HORIZON}" fill="url(#sand)"/>\n')
    # A lighter strip of distant sand right at the horizon.
    b.append(f'<rect y="{HORIZON}" width="{W}" height="5" fill="#d6ab70"/>\n')
    b.append(steel_frame())
    b.append(tower_crane())
    # A few pebbles and tyre ruts, kept out of the text band and the button.
    b.append('<g fill="#8a5f32">\n'
             '<ellipse cx="252" cy="184" rx="5" ry="1.6"/>\n'
             '<ellipse cx="120" cy="186" rx="3" ry="1.2"/>\n'
             '<ellipse cx="214" cy="440" rx="6" ry="2"/>\n'
             '<ellipse cx="290" cy="455" rx="4" ry="1.5"/>\n'
             '<ellipse cx="236" cy="346" rx="3" ry="1.2"/>\n'
             '</g>\n')
    b.append('<path d="M206,480 Q250,430 320,418" fill="none" stroke="#8e6335" stroke-width="6" opacity="0.5"/>\n')
    b.append('<path d="M232,480 Q270,444 320,436" fill="none" stroke="#8e6335" stroke-width="6" opacity="0.5"/>\n')
    return "".join(b)


def inset(quad, k):
    """The quad shrunk towards its centre: a bevelled face on a brick."""
    cx = sum(x for x, _ in quad) / len(quad)
    cy = sum(y for _, y in quad) / len(quad)
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in quad]


def brick_wall():
    cols, rows = 4, 5
    x0, y0 = 10, 250          # top-left of the front face
    bw, bh = 37.5, 44         # one brick on the front face
    dx, dy = 30, -30          # depth of the wall (top and side faces)
    x1, y1 = x0 + cols * bw, y0 + rows * bh
    mortar = "#6e2f0d"
    g = ['<g id="wall" stroke="#6e2f0d" stroke-width="1.5" stroke-linejoin="round">']
    # Soft shadow on the sand.
    g.append(f'<polygon points="{pts([(x0 + 4, y1), (x1 + dx + 14, y1 + dy + 4), (x1 + dx + 20, y1 + dy + 10), (x1 + 8, y1 + 6), (x0 + 4, y1 + 6)])}" fill="#5e4020" opacity="0.35" stroke="none"/>')
    # Top face: one parallelogram per brick.
    for c in range(cols):
        a = (x0 + c * bw, y0)
        quad = [a, (a[0] + bw, y0), (a[0] + bw + dx, y0 + dy), (a[0] + dx, y0 + dy)]
        g.append(f'<polygon points="{pts(quad)}" fill="#e4813f"/>')
        g.append(f'<polygon points="{pts(inset(quad, 0.74))}" fill="#ee9555" stroke="none"/>')
    # Right side face: one slanted quad per row.
    for r in range(rows):
        ya = y0 + r * bh
        quad = [(x1, ya), (x1 + dx, ya + dy), (x1 + dx, ya + dy + bh), (x1, ya + bh)]
        g.append(f'<polygon points="{pts(quad)}" fill="#b04e1a"/>')
        g.append(f'<polygon points="{pts(inset(quad, 0.74))}" fill="#bf5a21" stroke="none"/>')
    # Front face bricks with a highlight on top and a shadow at the bottom.
    for r in range(rows):
        for c in range(cols):
            bx, by = x0 + c * bw, y0 + r * bh
            g.append(f'<rect x="{fmt(bx)}" y="{fmt(by)}" width="{fmt(bw)}" height="{bh}" fill="#de6a28"/>')
            g.append(f'<rect x="{fmt(bx + 3)}" y="{fmt(by + 3)}" width="{fmt(bw - 6)}" height="4" rx="2" fill="#ee8a48" stroke="none"/>')
            g.append(f'<rect x="{fmt(bx + 3)}" y="{fmt(by + bh - 6)}" width="{fmt(bw - 6)}" height="3" rx="1.5" fill="#c2561c" stroke="none"/>')
    # Outline of the whole block, slightly heavier than the joints.
    outline = [(x0, y0), (x0 + dx, y0 + dy), (x1 + dx, y0 + dy), (x1 + dx, y1 + dy), (x1, y1), (x0, y1)]
    g.append(f'<polygon points="{pts(outline)}" fill="none" stroke="{mortar}" stroke-width="2.2"/>')
    g.append("</g>")
    return "\n".join(g) + "\n"


def scenes():
    write("game_background.svg", svg(W, H, scene_common(), scene_defs()))
    write("title_background.svg", svg(W, H, scene_common() + brick_wall(), scene_defs()))


# --------------------------------------------------------------------------
# End panel: the finished building under an overcast sky.
# --------------------------------------------------------------------------

def tree(x, base, s):
    trunk = f'<rect x="{fmt(x - 5 * s)}" y="{fmt(base - 40 * s)}" width="{fmt(10 * s)}" height="{fmt(40 * s)}" rx="2" fill="#6b4426"/>'
    blobs_dark = [(0, -62, 30), (-20, -48, 22), (20, -46, 22), (0, -88, 22)]
    blobs_light = [(-6, -66, 24), (-18, -52, 15), (14, -54, 17), (-4, -88, 16)]
    out = [f'<g>', trunk]
    out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(base)}" rx="{fmt(26 * s)}" ry="{fmt(4 * s)}" fill="#3e5a2c"/>')
    for bx, by, r in blobs_dark:
        out.append(f'<circle cx="{fmt(x + bx * s)}" cy="{fmt(base + by * s)}" r="{fmt(r * s)}" fill="#3f7f33"/>')
    for bx, by, r in blobs_light:
        out.append(f'<circle cx="{fmt(x + bx * s)}" cy="{fmt(base + by * s)}" r="{fmt(r * s)}" fill="#57a043"/>')
    out.append("</g>")
    return "\n".join(out) + "\n"


def end_panel():
    defs = (
        '<linearGradient id="overcast" x1="0" y1="0" x2="0" y2="1">\n'
        '<stop offset="0" stop-color="#5b6169"/>\n'
        '<stop offset="0.55" stop-color="#8c939a"/>\n'
        '<stop offset="1" stop-color="#b3b8bd"/>\n'
        '</linearGradient>\n'
    )
    ground = 305
    b = [f'<rect width="{W}" height="{ground}" fill="url(#overcast)"/>\n']
    # Layered grey cloud banks, subtle so the title still reads.
    b.append('<g opacity="0.55">\n'
             '<ellipse cx="60" cy="40" rx="90" ry="22" fill="#6b7179"/>\n'
             '<ellipse cx="250" cy="28" rx="110" ry="24" fill="#676d75"/>\n'
             '<ellipse cx="200" cy="160" rx="130" ry="18" fill="#a1a7ad"/>\n'
             '<ellipse cx="20" cy="190" rx="90" ry="16" fill="#a9aeb4"/>\n'
             '<ellipse cx="300" cy="215" rx="80" ry="14" fill="#b0b5ba"/>\n'
             '</g>\n')
    # Building.
    bx0, bx1, roof = 78, 242, 148
    floor_h = (ground - roof) / 3
    b.append(f'<rect x="{bx0 - 4}" y="{roof - 10}" width="{bx1 - bx0 + 8}" height="12" fill="#b85a22"/>\n')
    b.append(f'<rect x="{bx0}" y="{roof}" width="{bx1 - bx0}" height="{ground - roof}" fill="#e0783a"/>\n')
    b.append(f'<rect x="{bx1 - 14}" y="{roof}" width="14" height="{ground - roof}" fill="#c9652b"/>\n')
    for i in (1, 2):
        y = roof + i * floor_h
        b.append(f'<rect x="{bx0}" y="{fmt(y - 2)}" width="{bx1 - bx0}" height="4" fill="#c9652b"/>\n')
    win_w, win_h = 26, 28
    xs = [96, 147, 198]
    for f in range(3):
        top = roof + f * floor_h + 11
        for i, x in enumerate(xs):
            if f == 2 and i == 1:
                continue  # door instead
            b.append(f'<rect x="{x - 2}" y="{fmt(top - 2)}" width="{win_w + 4}" height="{win_h + 4}" fill="#f4efe6"/>\n')
            b.append(f'<rect x="{x}" y="{fmt(top)}" width="{win_w}" height="{win_h}" fill="#8fa9bd"/>\n')
            b.append(f'<polygon points="{pts([(x, top), (x + 12, top), (x, top + 14)])}" fill="#b6c9d7"/>\n')
            b.append(f'<rect x="{x + win_w / 2 - 1}" y="{fmt(top)}" width="2" height="{win_h}" fill="#f4efe6"/>\n')
            b.append(f'<rect x="{x - 4}" y="{fmt(top + win_h + 2)}" width="{win_w + 8}" height="3" fill="#c9c2b5"/>\n')
    # Door with a small canopy.
    dx = xs[1]
    b.append(f'<rect x="{dx - 6}" y="{ground - 48}" width="{win_w + 12}" height="5" fill="#6e3a18"/>\n')
    b.append(f'<rect x="{dx}" y="{ground - 43}" width="{win_w}" height="43" fill="#7a4a2a"/>\n')
    b.append(f'<rect x="{dx + 3}" y="{ground - 40}" width="{win_w - 6}" height="18" fill="#94623d"/>\n')
    b.append(f'<circle cx="{dx + win_w - 5}" cy="{ground - 20}" r="1.8" fill="#e8c66a"/>\n')
    # Ground: lawn, then a dark street strip for the credits.
    b.append(f'<rect y="{ground}" width="{W}" height="{H - ground}" fill="#58793f"/>\n')
    b.append(f'<rect y="{ground}" width="{W}" height="4" fill="#6a8c4d"/>\n')
    b.append('<rect y="426" width="320" height="6" fill="#8d9196"/>\n')
    b.append('<rect y="432" width="320" height="48" fill="#3a3c40"/>\n')
    # Low shrubs along the façade, leaving the door clear.
    for x in (92, 110, 128, 194, 212, 230):
        b.append(f'<ellipse cx="{x}" cy="{ground + 1}" rx="11" ry="8" fill="#3f7f33"/>\n')
        b.append(f'<ellipse cx="{x - 2}" cy="{ground - 1}" rx="7" ry="5" fill="#57a043"/>\n')
    # Trees: one in front of the left corner, one beside the right side.
    b.append(tree(68, ground + 8, 1.05))
    b.append(tree(268, ground + 4, 0.95))
    write("end_panel.svg", svg(W, H, "".join(b), defs))


# --------------------------------------------------------------------------
# Logo background: "game" in many languages, low contrast.
# --------------------------------------------------------------------------

WORDS = [
    "juego", "jeu", "Spiel", "gioco", "jogo", "игра", "παιχνίδι", "游戏",
    "ゲーム", "게임", "لعبة", "משחק", "खेल", "oyun", "gra", "spel", "peli",
    "játék", "joc", "hra", "spil", "mäng", "spēle", "žaidimas", "joko",
    "laro", "permainan", "trò chơi", "гра", "игра", "jocul", "spill",
]

FONTS = ("Noto Sans, Noto Sans Arabic, Noto Sans Hebrew, Noto Sans Devanagari, "
         "Noto Sans CJK SC, Noto Sans CJK JP, Noto Sans CJK KR, sans-serif")


def ems(word):
    """Rough advance of a word in ems, to keep words inside their cells."""
    n = 0.0
    for ch in word:
        o = ord(ch)
        if 0x3000 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF:
            n += 1.0
        elif ch in "ijl ":
            n += 0.3
        elif ch in "mwжшщщ":
            n += 0.85
        else:
            n += 0.56
    return n


def logo_background():
    rnd = random.Random(20240613)
    words = WORDS[:]
    rnd.shuffle(words)
    b = [f'<rect width="{W}" height="{H}" fill="#e8e8e8"/>\n']
    b.append(f'<g font-family="{FONTS}" font-weight="bold" text-anchor="middle">\n')
    rows, cols = 15, 3
    cell_w, cell_h = W / cols, H / rows
    k = 0
    for r in range(rows + 1):
        shift = (cell_w / 2) if r % 2 else 0
        for c in range(-1, cols + 1):
            cx = c * cell_w + cell_w / 2 + shift + rnd.uniform(-8, 8)
            cy = r * cell_h + cell_h * 0.65 + rnd.uniform(-3, 3)
            if cx < -cell_w / 2 or cx > W + cell_w / 2:
                continue
            word = words[k % len(words)]
            k += 1
            size = min(22.0, (cell_w - 18) / ems(word))
            size = max(11.0, size * rnd.uniform(0.8, 1.0))
            rot = rnd.uniform(-9, 9)
            fill = "#dcdcdc" if (r + c) % 2 else "#f3f3f3"
            b.append(f'<text x="{fmt(cx)}" y="{fmt(cy)}" font-size="{fmt(size)}" fill="{fill}" '
                     f'transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})">{word}</text>\n')
    b.append("</g>\n")
    write("logo_background.svg", svg(W, H, "".join(b)))


if __name__ == "__main__":
    gear()
    scenes()
    end_panel()
    logo_background()
