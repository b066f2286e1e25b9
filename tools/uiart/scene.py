"""Sky, clouds and floodlight of the game scene."""

import palette as P
from svg import Svg, circle, ellipse, path, rect, group


# The sky reaches SKY_BLEED past the 9:16 screen above and below, for the tallest phones.
SKY_BLEED = 360
SKY_HEIGHT = 1920 + 2 * SKY_BLEED


def _sky_stop(screen_percent):
    """A gradient stop given in percent of the 9:16 screen, as a percent of the whole sky."""
    return round((SKY_BLEED + 19.2 * screen_percent) * 100 / SKY_HEIGHT, 1)


def sky():
    doc = Svg(1080, SKY_HEIGHT)
    fill = doc.linear([(0, "#1f4f96"), (_sky_stop(0), P.SKY_TOP), (_sky_stop(18), "#5d9ad8"),
                       (_sky_stop(32), P.SKY_MID), (_sky_stop(46), P.SKY_LOW), (100, "#ffc98a")])
    glow = doc.radial([(0, "#fffbe8", 0.9), (35, "#fff1c4", 0.5), (100, "#ffe2b0", 0.0)])
    doc.add(rect(0, 0, 1080, SKY_HEIGHT, fill=fill), circle(SUN_X, SUN_Y, 360, fill=glow))
    return doc


# The sun's disc is a picture of its own: its edge stays sharp while the sky's smooth
# gradients are made at a lower resolution. Centred at (SUN_X, SUN_Y) of the sky.
SUN_X, SUN_Y, SUN_RADIUS = 820, SKY_BLEED + 330, 70


def sun():
    doc = Svg(2 * SUN_RADIUS, 2 * SUN_RADIUS)
    doc.add(circle(SUN_RADIUS, SUN_RADIUS, SUN_RADIUS, fill="#fff8dc", fill_opacity=0.85))
    return doc


_CLOUD_PUFFS = {
    "cloud_0": (480, 220, [(110, 140, 58), (200, 106, 80), (305, 98, 70), (385, 140, 58)]),
    "cloud_1": (360, 180, [(90, 112, 50), (170, 84, 64), (260, 108, 54)]),
}


def cloud(name):
    width, height, puffs = _CLOUD_PUFFS[name]
    doc = Svg(width, height)
    left, right = puffs[0][0], puffs[-1][0]
    base_top = max(y for _, y, _ in puffs)
    doc.add(_puffs(puffs, left, right, base_top, 12, "#d6e6f6"),
            _puffs(puffs, left, right, base_top, 0, P.WHITE))
    return doc


def _puffs(puffs, left, right, base_top, dy, colour):
    shapes = [circle(x, y + dy, r) for x, y, r in puffs]
    radius = puffs[0][2] * 0.8
    shapes.append(rect(left - radius, base_top + dy - radius, right - left + 2 * radius,
                       2 * radius, rx=radius))
    return group(shapes, fill=colour)


def floodlight():
    doc = Svg(240, 640)
    glow = doc.radial([(0, "#fffbe0", 0.95), (55, "#fff3c0", 0.5), (100, "#fff3c0", 0.0)])
    doc.add(ellipse(120, 96, 120, 96, fill=glow), _pole(), _lamp_head())
    return doc


def _pole():
    brace = "M104 160L136 220 100 290 140 370 96 450 144 540 92 630"
    return group([
        path("M104 150H136L152 640H88Z", fill=P.NAVY),
        path(brace, fill="none", stroke=P.NAVY_LIGHT, stroke_width=6, stroke_linejoin="round"),
        path("M104 150H136L152 640H88Z", fill="none", stroke=P.INK, stroke_width=4),
    ])


def _lamp_head():
    lamps = [circle(62 + 39 * col, 62 + 36 * row, 14) for row in range(3) for col in range(4)]
    return group([
        rect(36, 36, 168, 124, rx=14, fill=P.NAVY, stroke=P.INK, stroke_width=6),
        group(lamps, fill="#fffbe6", stroke=P.GOLD, stroke_width=4),
        rect(112, 160, 16, 14, fill=P.INK),
    ])


def build():
    assets = {"scene/sky": sky(), "scene/sun": sun(), "scene/floodlight": floodlight()}
    for name in _CLOUD_PUFFS:
        assets[f"scene/{name}"] = cloud(name)
    return assets
