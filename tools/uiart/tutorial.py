"""The tutorial's pointing hand and pulsing ring, and the marker of a missed tap."""

import palette as P
from svg import Svg, circle, group, path, rect, rotate, stroke_style

# Parts of the hand, drawn twice: once thick in ink for a single outline, once filled.
_HAND = [
    dict(x=98, y=12, w=44, h=140, rx=22),            # index finger, tip at the top
    dict(x=134, y=98, w=42, h=56, rx=20),            # folded middle finger
    dict(x=166, y=110, w=38, h=52, rx=18),           # folded ring finger
    dict(x=194, y=124, w=32, h=46, rx=16),           # folded little finger
    dict(x=86, y=120, w=138, h=96, rx=40),           # palm
    dict(x=44, y=132, w=70, h=38, rx=19, turn=-32),  # thumb
]


def _hand_part(part, **style):
    shape = rect(part["x"], part["y"], part["w"], part["h"], rx=part["rx"], **style)
    if "turn" in part:
        return group([shape], transform=rotate(part["turn"], part["x"] + part["w"],
                                               part["y"] + part["h"] / 2))
    return shape


def hand():
    doc = Svg(256, 256)
    shade = doc.linear([(0, P.WHITE), (100, "#dde5f0")], x2=100, y2=0)
    outline = [_hand_part(p, fill=P.INK, stroke=P.INK, stroke_width=16, stroke_linejoin="round")
               for p in _HAND]
    fills = [_hand_part(p, fill=shade) for p in _HAND]
    creases = "M134 104V148M166 116V156M194 130V164M108 132Q118 140 130 132"
    doc.add(rect(102, 204, 108, 46, rx=12, fill=P.SUNSET, stroke=P.INK, stroke_width=8),
            *outline, *fills, path(creases, **stroke_style(P.INK, 4, stroke_opacity=0.35)),
            rect(108, 22, 24, 26, rx=11, fill="#e9eef6"),
            rect(106, 212, 100, 10, rx=5, fill=P.WHITE, fill_opacity=0.35))
    return doc


def overlay():
    doc = Svg(256, 256)
    fill = doc.radial([(0, P.WHITE, 0.0), (70, P.WHITE, 0.05), (100, P.WHITE, 0.3)])
    doc.add(circle(128, 128, 104, fill=fill),
            circle(128, 128, 104, fill="none", stroke=P.WHITE, stroke_width=14,
                   stroke_opacity=0.95),
            circle(128, 128, 122, fill="none", stroke=P.WHITE, stroke_width=5, stroke_opacity=0.5))
    return doc


def miss_marker():
    doc = Svg(256, 256)
    cross = "M70 70L186 186M186 70L70 186"
    doc.add(path(cross, **stroke_style(P.INK, 66)), path(cross, **stroke_style(P.WHITE, 54)),
            path(cross, **stroke_style(P.RED_DARK, 38)),
            path("M70 66L186 182M186 66L70 182", **stroke_style(P.RED, 34)))
    return doc


def build():
    return {"ui/tutorial_hand": hand(), "ui/tutorial_overlay": overlay(),
            "ui/miss_marker": miss_marker()}
