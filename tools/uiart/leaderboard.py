"""Leaderboard rows, the trophies of the first three ranks and the country level badges."""

import palette as P
from digits import glyph_d, text_width
from geom import star
from svg import Svg, group, path, polygon, rect, stroke_style
from trophy import trophy_shapes

TROPHIES = {1: P.GOLD_METAL, 2: P.SILVER, 3: P.BRONZE}
LEVEL_METALS = {1: P.BRONZE, 2: P.SILVER, 3: P.GOLD_METAL, 4: P.PLATINIUM}
SHIELD = "M64 6L112 22V60C112 92 90 112 64 122C38 112 16 92 16 60V22Z"


def trophy(rank):
    doc = Svg(128, 128)
    doc.add(*trophy_shapes(doc, TROPHIES[rank], str(rank)))
    return doc


def row(own):
    doc = Svg(900, 80)
    if own:
        fill = doc.linear([(0, P.GOLD_LIGHT), (100, P.GOLD)])
        doc.add(rect(2, 2, 896, 76, rx=20, fill=fill, stroke=P.SUNSET, stroke_width=4),
                rect(10, 10, 14, 60, rx=7, fill=P.SUNSET))
    else:
        doc.add(rect(2, 6, 896, 72, rx=20, fill="#d9c9a8"),
                rect(2, 2, 896, 72, rx=20, fill=P.CREAM, fill_opacity=0.96))
    return doc


def level_badge(level):
    light, mid, dark = LEVEL_METALS[level]
    doc = Svg(128, 128)
    face = doc.linear([(0, light), (60, mid), (100, dark)])
    digit = str(level)
    left = 64 - text_width(digit, 44) / 2
    stars = [polygon(star(64 + 16 * (i - (level - 1) / 2), 100, 8, 3.5), fill=P.WHITE)
             for i in range(level)]
    doc.add(path(SHIELD, fill=P.INK, stroke=P.INK, stroke_width=12, stroke_linejoin="round"),
            path(SHIELD, fill=face),
            path("M64 16L102 29V60C102 84 86 101 64 110", **stroke_style(P.WHITE, 4,
                                                                         stroke_opacity=0.5)),
            path(glyph_d(digit, left, 30, 44), **stroke_style(P.INK, 12)),
            group(stars, stroke=P.INK, stroke_width=3, stroke_linejoin="round"))
    return doc


def build():
    assets = {f"leaderboard/trophy_{rank}": trophy(rank) for rank in TROPHIES}
    assets["leaderboard/row_bg"] = row(False)
    assets["leaderboard/row_bg_you"] = row(True)
    for level in LEVEL_METALS:
        assets[f"leaderboard/country_level_{level}"] = level_badge(level)
    return assets
