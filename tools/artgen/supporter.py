"""Supporters' flags: the national flag bent onto four kinds of cloth, each on a thin pole.

Variant 0 a waving banner, 1 a triangular pennant, 2 a flag seen in perspective, 3 a banner
hanging down from a crossbar. All share one 300 x 300 canvas with the pole on the left.
"""

import math

import flagshapes
import geometry as geo
import svgout

SIZE = 300
POLE_X = 26
STEP = 30                      # flag units between bend points along the cloth
FLAG_W, FLAG_H = flagshapes.WIDTH, flagshapes.HEIGHT


def _wave(u, amplitude, waves=1.25):
    """Sideways displacement of the cloth at u, growing away from the pole."""
    return amplitude * math.sin(2 * math.pi * waves * u / FLAG_W) * u / FLAG_W


def _wave_shade(amplitude, waves=1.25):
    """Gradient stops, one per quarter wave, that darken the cloth where it turns away and
    lighten it where it faces the light."""
    stops = []
    count = round(4 * waves)
    for k in range(count + 1):
        u = FLAG_W * k / count
        slope = math.cos(2 * math.pi * waves * u / FLAG_W) * (0.15 + u / FLAG_W) * amplitude / 12
        stops.append((100 * k / count, None if slope > 0 else "#fff", min(0.3, abs(slope) * 0.25)))
    return _trim_clear_ends(stops)


def _trim_clear_ends(stops):
    """Drops end stops that repeat a clear neighbour: a gradient extends its end stops anyway."""
    clear = lambda stop: round(stop[2], 1) == 0
    while len(stops) > 2 and clear(stops[0]) and clear(stops[1]):
        stops = stops[1:]
    while len(stops) > 2 and clear(stops[-1]) and clear(stops[-2]):
        stops = stops[:-1]
    return stops


def _banner(u, v):
    return (POLE_X + 2 + u * 0.82, 24 + v * 0.82 + _wave(u, 14))


def _pennant(u, v):
    half = 70 * (1 - 0.93 * u / FLAG_W)
    return (POLE_X + 2 + u * 0.8, 100 + (v - FLAG_H / 2) / (FLAG_H / 2) * half + _wave(u, 10, 1.0))


_perspective_unit = geo.homography([(POLE_X + 3, 24), (264, 58), (264, 180), (POLE_X + 3, 214)])


def _perspective(u, v):
    return _perspective_unit(u / FLAG_W, v / FLAG_H)


def _hanging(u, v):
    """Hoist along the crossbar at the top, the flag's top edge on the viewer's left."""
    return (58 + v * 0.9 + _wave(u, 6, 1.5), 40 + u * 0.78)


def _rod(d, width):
    """A metal rod: a dark edge around a light core."""
    return [svgout.path(d, stroke="#445", stroke_width=width, stroke_linecap="round"),
            svgout.path(d, stroke="#bbc", stroke_width=width - 4, stroke_linecap="round")]


def _knob(x, y, r):
    return svgout.element("circle", cx=x, cy=y, r=r, fill="#eb3", stroke="#750", stroke_width=2)


def _pole(top):
    return _rod(f"M{POLE_X} {top}V{SIZE - 4}", 9) + [_knob(POLE_X, top - 4, 8)]


def _cloth(shapes, mapping, step, shade_id, stops, vertical=False):
    """The bent flag, then its outline filled with a light-and-shade gradient."""
    border = flagshapes.ring_data(flagshapes.outline_ring(), True, mapping, step, 0)
    gradient = svgout.linear_gradient(shade_id, stops, vertical)
    body = flagshapes.draw(shapes, mapping, step, 0.82)
    body.append(svgout.path(border, fill=f"url(#{shade_id})", stroke="#555", stroke_width=1.5))
    return gradient, body


def _variant_0(shapes):
    defs, cloth = _cloth(shapes, _banner, STEP, "s", _wave_shade(14))
    return defs, _pole(14) + cloth


def _variant_1(shapes):
    defs, cloth = _cloth(shapes, _pennant, STEP, "s", _wave_shade(10, 1.0))
    return defs, _pole(20) + cloth


def _variant_2(shapes):
    stops = [(0, "#fff", 0.18), (45, "#fff", 0), (100, None, 0.25)]
    defs, cloth = _cloth(shapes, _perspective, None, "s", stops)
    return defs, _pole(14) + cloth


def _variant_3(shapes):
    defs, cloth = _cloth(shapes, _hanging, STEP, "s", _wave_shade(6, 1.5), vertical=True)
    return defs, _pole(14) + cloth + _rod(f"M{POLE_X} 36H250", 8) + [_knob(252, 36, 6)]


VARIANTS = (_variant_0, _variant_1, _variant_2, _variant_3)


def supporter_svgs(description):
    """The four supporter-flag documents of one national flag, in variant order."""
    shapes = flagshapes.compile_flag(description)
    return [svgout.document(SIZE, SIZE, body, defs) for defs, body in (v(shapes) for v in VARIANTS)]
