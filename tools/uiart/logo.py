"""The "Pelotrix" title: round-ended geometric letters with the ball standing in for the "o".

Each letter is a skeleton stroked several times: a shadow, an ink outline, an orange
extrusion, a gold face and a shine, so the word reads as one bold sticker.
"""

import palette as P
from ball import ball_shapes
from geom import polar, star
from svg import Svg, circle, group, path, place, polygon, stroke_style, translate

WEIGHT = 40
BASE, XTOP, ASC = 280, 160, 76
BALL_R = 76


def _arc_to(cx, cy, r, degrees, sweep, large):
    x, y = polar(cx, cy, r, degrees)
    return f"A{r} {r} 0 {large} {sweep} {round(x)} {round(y)}"


def _letters():
    """Skeleton of the letters and the ball centre, laid out left to right."""
    e, t = 259, 620
    d = (f"M60 {BASE}V{ASC}H100A52 52 0 0 1 100 {ASC + 104}H60"                  # P
         f"M{e - 54} 218H{e + 54}" + _arc_to(e, 218, 54, 40, 0, 1)                # e
         + f"M368 {ASC - 6}V{BASE}"                                                 # l
         f"M{t} 106V240Q{t} {BASE} {t + 38} {BASE}M{t - 26} {XTOP}H{t + 36}"       # t
         f"M{t + 88} {BASE}V{XTOP}M{t + 88} 214Q{t + 88} {XTOP} {t + 142} {XTOP}"  # r
         f"M{t + 194} {BASE}V{XTOP}M{t + 194} 104h1"                                # i
         f"M{t + 246} {XTOP}L{t + 332} {BASE}M{t + 332} {XTOP}L{t + 246} {BASE}")  # x
    return d, (484, 208)


def _word(doc, d):
    face = doc.linear([(0, P.GOLD_LIGHT), (45, P.GOLD), (100, P.SUNSET)])
    return [path(d, transform=translate(0, 14), **stroke_style(P.INK, WEIGHT + 30)),
            path(d, **stroke_style(P.INK, WEIGHT + 26)),
            path(d, transform=translate(0, 7), **stroke_style(P.SUNSET_DARK, WEIGHT)),
            path(d, **stroke_style(face, WEIGHT)),
            path(d, transform=translate(-5, -6), **stroke_style(P.WHITE, 7, stroke_opacity=0.55))]


def _ball(doc, cx, cy):
    return [circle(cx, cy + 14, BALL_R + 15, fill=P.INK), circle(cx, cy, BALL_R + 13, fill=P.INK),
            *ball_shapes(doc, cx, cy, BALL_R)]


def logo_shapes(doc):
    """The logo's elements on its own 900x360 canvas; the advert scales them."""
    d, (cx, cy) = _letters()
    sparkles = [polygon(star(x, y, r, r * 0.3, 4), fill=P.WHITE)
                for x, y, r in ((566, 96, 22), (1000, 110, 16), (30, 60, 14))]
    return [group(_word(doc, d) + _ball(doc, cx, cy) + sparkles,
                  transform=place(0.84, (518, 200), (450, 182)))]


def build():
    doc = Svg(900, 360)
    doc.add(*logo_shapes(doc))
    return {"ui/title_logo": doc}
