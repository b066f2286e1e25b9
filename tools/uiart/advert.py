"""The card of our own rewarded advert: a sunny promo for Pelotrix that wins a life."""

import math

import palette as P
from ball import ball_shapes
from digits import glyph_d
from geom import Rng, clamp_to_circle, polar, poly_d, star
from logo import logo_shapes
from svg import Svg, circle, ellipse, group, path, place, polygon, rect, rotate, stroke_style

W, H, RADIUS = 900, 1400, 60
SUN = (450, 700)
HILL = (f"M6 1010Q450 880 894 1010V{H - 6 - RADIUS}A{RADIUS} {RADIUS} 0 0 1 {W - 6 - RADIUS} "
        f"{H - 6}H{6 + RADIUS}A{RADIUS} {RADIUS} 0 0 1 6 {H - 6 - RADIUS}Z")
HEART = "M64 108C22 80 12 56 20 38C30 18 56 20 64 40C72 20 98 18 108 38C116 56 106 80 64 108Z"


def _sunburst():
    rays = ""
    for i in range(0, 24, 2):
        wedge = [SUN, polar(*SUN, 900, i * 15), polar(*SUN, 900, (i + 1) * 15)]
        rays += poly_d(clamp_to_circle(wedge, *SUN, 430, samples=24))
    return path(rays, fill=P.WHITE, fill_opacity=0.18)


def _hill():
    return [path(HILL, fill=P.GRASS),
            path("M6 1010Q450 880 894 1010V1040Q450 912 6 1040Z", fill=P.GRASS_LIGHT),
            path("M140 1100Q450 1010 760 1100", **stroke_style(P.WHITE, 10, stroke_opacity=0.8))]


def _ball(doc):
    speed = "M120 640H250M90 720H230M140 800H260"
    return [ellipse(450, 990, 170, 30, fill=P.GRASS_DEEP, fill_opacity=0.5),
            path(speed, **stroke_style(P.WHITE, 18, stroke_opacity=0.8)),
            circle(450, 700, 204, fill=P.INK), *ball_shapes(doc, 450, 700, 192)]


def _life_badge():
    plus_one = glyph_d("+1", 24, 44, 40, spacing=0.1)
    return group([path(HEART, fill=P.INK, stroke=P.INK, stroke_width=16, stroke_linejoin="round"),
                  path(HEART, fill=P.RED),
                  path(plus_one, **stroke_style(P.WHITE, 10))],
                 transform=place(1.9, (64, 64), (700, 450)))


def _button(doc):
    body = doc.linear([(0, "#7ee36b"), (100, "#2fa544")])
    return [rect(190, 1150, 520, 160, rx=80, fill=P.INK), rect(196, 1164, 508, 140, rx=70,
                                                             fill="#1d7631"),
            rect(196, 1156, 508, 134, rx=67, fill=body),
            rect(230, 1166, 440, 46, rx=23, fill=P.WHITE, fill_opacity=0.3),
            path("M424 1186L494 1226 424 1266Z", fill=P.WHITE, stroke=P.WHITE, stroke_width=16,
                 stroke_linejoin="round")]


def _confetti():
    rng = Rng(2024)
    colours = [P.RED, P.GOLD, P.BLUE, P.GREEN, P.WHITE, "#d94a8c"]
    pieces = []
    for _ in range(28):
        x, y = rng.uniform(70, 830), rng.uniform(380, 1000)
        if math.hypot(x - SUN[0], y - SUN[1]) < 240:
            continue
        pieces.append(rect(x - 12, y - 6, 24, 12, rx=4, fill=rng.choice(colours),
                           transform=rotate(rng.uniform(0, 180), x, y)))
    sparkles = [polygon(star(x, y, r, r * 0.3, 4), fill=P.WHITE)
                for x, y, r in ((150, 470, 26), (780, 880, 22), (120, 960, 16), (700, 610, 14))]
    return pieces + sparkles


def advert_card():
    doc = Svg(W, H)
    sky = doc.linear([(0, "#ffd56b"), (55, P.SUNSET), (100, "#f25c2a")])
    doc.add(rect(6, 6, W - 12, H - 12, rx=RADIUS, fill=sky), _sunburst(), *_confetti(), *_hill(),
            *_ball(doc), _life_badge(),
            group(logo_shapes(doc), transform=place(0.94, (450, 180), (450, 200))),
            *_button(doc),
            rect(6, 6, W - 12, H - 12, rx=RADIUS, fill="none", stroke=P.INK, stroke_width=12),
            rect(22, 22, W - 44, H - 44, rx=RADIUS - 16, fill="none", stroke=P.WHITE,
                 stroke_opacity=0.5, stroke_width=4))
    return doc


def build():
    return {"advert/advert_card": advert_card()}
