"""A trophy cup on a 128x128 canvas, in any metal, with a number or a star on its bowl."""

import palette as P
from digits import glyph_d, text_width
from geom import star
from svg import group, path, polygon, rect, stroke_style

BOWL = "M30 18H98V44C98 72 82 86 64 86C46 86 30 72 30 44Z"
HANDLES = "M32 28H18C14 48 22 60 38 62M96 28H110C114 48 106 60 90 62"


def trophy_shapes(doc, metal, mark=None):
    """The cup's elements; `mark` is a digit string, "star" or None."""
    light, mid, dark = metal
    face = doc.linear([(0, light), (50, mid), (100, dark)], x2=100, y2=0)
    base = [rect(55, 84, 18, 18, fill=mid), rect(38, 98, 52, 14, rx=4, fill=mid),
            rect(30, 108, 68, 14, rx=5, fill=dark)]
    outline = [path(HANDLES, **stroke_style(P.INK, 16)),
               group([path(BOWL), rect(55, 84, 18, 18), rect(38, 98, 52, 14, rx=4),
                      rect(30, 108, 68, 14, rx=5)], fill=P.INK, stroke=P.INK, stroke_width=12,
                     stroke_linejoin="round")]
    shapes = outline + [path(HANDLES, **stroke_style(mid, 7))] + base
    shapes += [path(BOWL, fill=face), path("M40 28V46C40 58 44 66 50 72",
                                           **stroke_style(P.WHITE, 6, stroke_opacity=0.6))]
    return shapes + _mark(mark, dark)


def _mark(mark, colour):
    if mark is None:
        return []
    if mark == "star":
        return [polygon(star(64, 48, 20, 9), fill=P.WHITE, stroke=colour, stroke_width=4,
                        stroke_linejoin="round")]
    left = 64 - text_width(mark, 36) / 2
    digit = glyph_d(mark, left, 30, 36)
    return [path(digit, **stroke_style(P.INK, 14)), path(digit, **stroke_style(P.WHITE, 7))]
