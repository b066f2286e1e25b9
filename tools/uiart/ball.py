"""The default football: a flat white ball with navy patches, reused by the logo and the advert."""

import math

import palette as P
from geom import clamp_to_circle, polar, poly_d, regular
from svg import Svg, circle, ellipse, path, polygon

PATCH = "#1f2633"
SEAM = "#a9b3c1"


def _outer_patch(cx, cy, r, angle):
    """A rim patch squashed along the radius, as a patch seen at the edge of a sphere."""
    centre = 0.9 * r
    local = regular(0, 0, 0.36 * r, 5, start=180)  # a vertex points back to the centre
    cos_a, sin_a = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    result = []
    for u, v in local:
        radial = centre + u * 0.7
        result.append((cx + radial * cos_a - v * sin_a, cy + radial * sin_a + v * cos_a))
    return result


def _seams(inner, patches):
    """Seams from the centre patch to the rim patches, and between neighbouring rim patches."""
    d = ""
    for k in range(5):
        tip, nxt = patches[k], patches[(k + 1) % 5]
        d += f"M{round(inner[k][0])} {round(inner[k][1])}L{round(tip[0][0])} {round(tip[0][1])}"
        d += f"M{round(tip[1][0])} {round(tip[1][1])}L{round(nxt[4][0])} {round(nxt[4][1])}"
    return d


def ball_shapes(doc, cx, cy, r):
    """Elements drawing a ball of radius `r` centred on (cx, cy) into `doc`."""
    shade = doc.radial([(0, P.WHITE, 0.0), (55, "#b8c4d4", 0.15), (100, "#26344d", 0.55)],
                       cx=38, cy=32, r=72)
    inner = regular(cx, cy, 0.34 * r, 5)
    patches = [_outer_patch(cx, cy, r, -90 + 72 * k) for k in range(5)]
    rim = r * 0.97
    clipped = "".join(poly_d(clamp_to_circle(p, cx, cy, rim)) for p in patches)
    outline = max(2, r * 0.05)
    hx, hy = polar(cx, cy, r * 0.55, -130)
    return [circle(cx, cy, r, fill=P.WHITE),
            path(_seams(inner, patches), fill="none", stroke=SEAM,
                 stroke_width=max(2, r * 0.035), stroke_linecap="round"),
            polygon(inner, fill=PATCH), path(clipped, fill=PATCH),
            circle(cx, cy, r, fill=shade),
            ellipse(hx, hy, r * 0.2, r * 0.12, fill=P.WHITE, fill_opacity=0.55,
                    transform=f"rotate(-40 {round(hx)} {round(hy)})"),
            circle(cx, cy, r - outline / 2, fill="none", stroke=P.INK, stroke_width=outline)]


def build():
    doc = Svg(256, 256)
    doc.add(*ball_shapes(doc, 128, 128, 122))
    return {"ball/ball_default": doc}
