"""The stands behind the pitch: roof, two tiers of seats full of fans, advertising boards.

The stand's top edge rises towards the sides, as the side stands come nearer the camera;
the bottom edge stays straight so it sits on the far touchline of the pitch.
"""

import palette as P
from geom import Rng, lerp, mix, pts, regular
from svg import Svg, circle, group, path, polygon, rect

WIDTH, HEIGHT = 1080, 900
BOARD_TOP = 820
AISLES = [90, 300, 540, 780, 990]


def top(x):
    u = (x - 540) / 540
    return 300 - 110 * u * u


def _curve(fraction, offset=0):
    """Points along the stand at `fraction` between its top and the boards."""
    return [(x, lerp(top(x), BOARD_TOP, fraction) + offset) for x in range(0, WIDTH + 1, 60)]


def _band(upper, lower, **style):
    outline = upper + list(reversed(lower))
    return path("M" + pts(outline) + "Z", **style)


def _roof():
    return group([
        _band(_curve(0, -96), _curve(0, -20), fill=P.INK),
        _band(_curve(0, -40), _curve(0, -18), fill="#dfe7f2"),
        _band(_curve(0, -26), _curve(0, -20), fill=P.SUNSET),
        _band(_curve(0, -18), _curve(0, 12), fill="#0c1629"),
    ])


def _tiers(doc):
    upper = doc.linear([(0, "#152a4d"), (100, "#2a4d86")])
    lower = doc.linear([(0, "#21406f"), (100, "#2f5a98")])
    return group([
        _band(_curve(0, 12), _curve(0.45), fill=upper),
        _band(_curve(0.45, 34), _curve(1), fill=lower),
        _band(_curve(0.45), _curve(0.45, 34), fill="#e9eef5"),
        _band(_curve(0.45, 24), _curve(0.45, 34), fill=P.SUNSET),
        _aisles(),
    ])


def _aisles():
    lines = "".join(f"M{x} {round(top(x)) + 12}V{BOARD_TOP}" for x in AISLES)
    return path(lines, stroke="#3b63a0", stroke_width=14, stroke_opacity=0.55)


def _crowd(rng, first, last, rows, size, shade):
    dots = {}
    for row in range(rows):
        fraction = lerp(first, last, (row + 0.5) / rows)
        x = rng.uniform(0, size)
        while x < WIDTH:
            y = lerp(top(x), BOARD_TOP, fraction)
            if rng.random() > 0.08 and min(abs(x - a) for a in AISLES) > size:
                _fan(dots, rng, x, y, size, shade)
            x += size * rng.uniform(1.15, 1.45)
    return [_dot_path(colour, width, points) for (colour, width), points in sorted(dots.items())]


def _fan(dots, rng, x, y, size, shade):
    shirt = mix(rng.choice(P.SHIRTS), "#1b2f55", shade)
    skin = mix(rng.choice(P.SKIN_TONES), "#1b2f55", shade * 0.5)
    dots.setdefault((shirt, size), []).append((x, y))
    dots.setdefault((skin, round(size * 0.62)), []).append((x, y - size * 0.7))


def _dot_path(colour, width, points):
    d = "".join(f"M{round(x)} {round(y)}h1" for x, y in points)
    return path(d, stroke=colour, stroke_width=width, stroke_linecap="round")


def _boards():
    colours = [P.SUNSET, P.NAVY, P.GOLD, P.GREEN_DARK, P.WHITE, P.BLUE_DARK]
    shapes = [rect(0, BOARD_TOP, WIDTH, HEIGHT - BOARD_TOP, fill=P.INK)]
    for i, x in enumerate(range(0, WIDTH, 180)):
        colour = colours[i % len(colours)]
        shapes.append(rect(x + 4, BOARD_TOP + 8, 172, 64, rx=6, fill=colour))
        shapes.append(_board_mark(i, x + 90, BOARD_TOP + 40, colour))
    shapes.append(rect(0, BOARD_TOP, WIDTH, 6, fill="#41618f"))
    return group(shapes)


def _board_mark(index, cx, cy, background):
    ink = P.INK if background in (P.GOLD, P.WHITE) else P.WHITE
    kind = index % 3
    if kind == 0:
        return path(f"M{cx - 50} {cy - 14}l20 14-20 14M{cx - 14} {cy - 14}l20 14-20 14"
                    f"M{cx + 22} {cy - 14}l20 14-20 14", fill="none", stroke=ink,
                    stroke_width=8, stroke_linecap="round", stroke_linejoin="round")
    if kind == 1:
        return group([rect(cx - 62, cy - 6, 72, 12, rx=6), circle(cx + 40, cy, 18, fill=ink),
                      polygon(regular(cx + 40, cy, 8, 5), fill=background)], fill=ink)
    return group([rect(cx - 56, cy - 18, 112, 10, rx=5), rect(cx - 56, cy + 8, 72, 10, rx=5)],
                 fill=ink)


def stadium():
    doc = Svg(WIDTH, HEIGHT)
    rng = Rng(1789)
    doc.add(_roof(), _tiers(doc))
    doc.add(*_crowd(rng, 0.02, 0.44, 10, 12, 0.35))
    doc.add(*_crowd(rng, 0.47, 0.99, 9, 15, 0.12))
    doc.add(_boards())
    return doc


def build():
    return {"scene/stadium": stadium()}
