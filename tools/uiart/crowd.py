"""Three frames of the fans in the front rows, looping as a wave that runs along the stand.

Each fan's pose depends on its place in the wave; frame k moves the wave by a third of its
period, so the three frames loop without a jump. Every part is a round-capped stroke, and a
row's strokes of one colour share one path to keep the files small.
"""

import math

import palette as P
from geom import Rng, lerp, mix, polar
from svg import Svg, path

WIDTH, HEIGHT = 1080, 200
FRAMES = 3
WAVE_PERIOD = 11  # fans per full wave
# Rows from the back: spacing of the fans, darkening, shoulder height, size.
ROWS = [(26, 0.35, 84, 0.55), (30, 0.18, 122, 0.64), (35, 0.0, 162, 0.74)]
# Drawing layers of one row, back to front, with their stroke widths at size 1.
LAYERS = [("arm", 11), ("hand", 14), ("scarf", 12), ("body", 44), ("head", 30)]


def _fans(seed, spacing, shade):
    rng = Rng(seed)
    fans, x = [], rng.uniform(0, spacing)
    while x < WIDTH + spacing / 2:
        fans.append(dict(x=x + rng.uniform(-6, 6), shirt=mix(rng.choice(P.SHIRTS), P.NAVY, shade),
                         skin=mix(rng.choice(P.SKIN_TONES), P.NAVY, shade * 0.6),
                         jitter=rng.uniform(-0.08, 0.08), scarf=rng.random() < 0.25,
                         scarf_colour=mix(rng.choice([P.SUNSET, P.GOLD, P.RED]), P.NAVY, shade)))
        x += spacing * rng.uniform(0.9, 1.1)
    return fans


def _lift(index, fan, frame):
    phase = index / WAVE_PERIOD + frame / FRAMES + fan["jitter"]
    return (1 - math.cos(2 * math.pi * phase)) / 2


def _segment(a, b):
    return f"M{round(a[0])} {round(a[1])}L{round(b[0])} {round(b[1])}"


def _dot(p):
    return f"M{round(p[0])} {round(p[1])}h1"


def _fan(strokes, fan, lift, shoulder_y, size):
    x, y = fan["x"], shoulder_y - lift * 12 * size
    angle = lerp(70, -65, lift)  # arms from hanging to raised, degrees below the horizontal
    shoulders = [(x - 18 * size, y + 6 * size), (x + 18 * size, y + 6 * size)]
    hands = [polar(*shoulders[0], 44 * size, 180 - angle), polar(*shoulders[1], 44 * size, angle)]
    for shoulder, hand in zip(shoulders, hands):
        strokes.add("arm", fan["shirt"], _segment(shoulder, hand))
        strokes.add("hand", fan["skin"], _dot(hand))
    if fan["scarf"] and lift > 0.55:
        strokes.add("scarf", fan["scarf_colour"], _segment(*hands))
    strokes.add("body", fan["shirt"], f"M{round(x)} {round(y + 20 * size)}V{HEIGHT + 30}")
    strokes.add("head", fan["skin"], _dot((x, y - 13 * size)))


class _Strokes:
    def __init__(self):
        self._parts = {}

    def add(self, layer, colour, d):
        self._parts.setdefault((layer, colour), []).append(d)

    def paths(self, size):
        result = []
        for layer, width in LAYERS:
            for (name, colour), parts in sorted(self._parts.items()):
                if name == layer:
                    result.append(path("".join(parts), stroke=colour, stroke_width=width * size,
                                       stroke_linecap="round", fill="none"))
        return result


def frame_svg(frame):
    doc = Svg(WIDTH, HEIGHT)
    for row, (spacing, shade, shoulder_y, size) in enumerate(ROWS):
        strokes = _Strokes()
        for i, fan in enumerate(_fans(404 + row, spacing, shade)):
            _fan(strokes, fan, _lift(i, fan, frame), shoulder_y, size)
        doc.add(*strokes.paths(size))
    return doc


def build():
    return {f"scene/crowd_{k}": frame_svg(k) for k in range(FRAMES)}
