"""Toast banners in three metals and the four toast icons."""

import palette as P
from geom import star
from svg import Svg, circle, group, path, polygon, rect, stroke_style
from trophy import trophy_shapes

METALS = {"toast_gold": P.GOLD_METAL, "toast_silver": P.SILVER, "toast_bronze": P.BRONZE}


def banner(metal):
    light, mid, dark = metal
    doc = Svg(1000, 240)
    body = doc.linear([(0, light), (60, mid), (100, dark)])
    face = doc.linear([(0, P.WHITE, 0.55), (100, P.WHITE, 0.15)])
    sheen = "M760 14H830L770 212H700ZM850 14H880L820 212H790Z"
    doc.add(rect(4, 14, 992, 222, rx=60, fill=P.INK),
            rect(4, 4, 992, 222, rx=60, fill=body, stroke=P.INK, stroke_width=6),
            rect(236, 30, 732, 170, rx=40, fill=face),
            path(sheen, fill=P.WHITE, fill_opacity=0.3),
            circle(124, 115, 86, fill=dark, stroke=P.INK, stroke_width=6),
            circle(124, 115, 72, fill=mid),
            rect(18, 18, 964, 194, rx=48, fill="none", stroke=P.WHITE, stroke_opacity=0.6,
                 stroke_width=4))
    return doc


def _target():
    doc = Svg(128, 128)
    rings = [(56, P.INK), (50, P.RED), (38, P.WHITE), (26, P.RED), (13, P.WHITE)]
    doc.add(*[circle(60, 68, r, fill=colour) for r, colour in rings],
            path("M60 68L110 18", **stroke_style(P.INK, 14)),
            path("M60 68L110 18", **stroke_style(P.GOLD, 6)),
            polygon([(100, 10), (120, 8), (118, 28), (108, 22)], fill=P.SUNSET, stroke=P.INK,
                    stroke_width=5, stroke_linejoin="round"))
    return doc


def _check():
    doc = Svg(128, 128)
    tick = "M36 66L56 86 94 44"
    doc.add(circle(64, 68, 56, fill=P.INK), circle(64, 64, 54, fill=P.GREEN, stroke=P.INK,
                                                    stroke_width=6),
            path("M28 50A40 40 0 0 1 60 22", **stroke_style(P.WHITE, 6, stroke_opacity=0.5)),
            path(tick, **stroke_style(P.GREEN_DARK, 22)), path(tick, **stroke_style(P.WHITE, 14)))
    return doc


def _level_up():
    doc = Svg(128, 128)
    chevrons = "M46 74L64 56 82 74M46 94L64 76 82 94"
    doc.add(polygon(star(64, 68, 62, 30), fill=P.INK, stroke=P.INK, stroke_width=10,
                    stroke_linejoin="round"),
            polygon(star(64, 66, 58, 28), fill=P.GOLD, stroke=P.GOLD_LIGHT, stroke_width=4,
                    stroke_linejoin="round"),
            path(chevrons, **stroke_style(P.SUNSET_DARK, 16)),
            path(chevrons, **stroke_style(P.WHITE, 9)))
    return doc


def _highscore():
    doc = Svg(128, 128)
    doc.add(group(trophy_shapes(doc, P.GOLD_METAL, "star")))
    return doc


def build():
    assets = {f"toasts/{name}": banner(metal) for name, metal in METALS.items()}
    assets.update({"toasts/icon_active_challenge": _target(),
                   "toasts/icon_challenge_completed": _check(),
                   "toasts/icon_level_up": _level_up(), "toasts/icon_highscore": _highscore()})
    return assets
