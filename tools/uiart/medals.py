"""The four medals on their ribbons, and the grey silhouette of a medal still to win."""

import palette as P
from geom import star
from svg import Svg, circle, ellipse, path, polygon, rect, stroke_style

# Medal name: (metal light/mid/dark, ribbon colour, ribbon stripe).
MEDALS = {
    "bronze_medal": (P.BRONZE, "#1f8a5a", "#ffcf5a"),
    "silver_medal": (P.SILVER, "#2f7fe0", "#e8f1ff"),
    "gold_medal": (P.GOLD_METAL, "#e53935", P.GOLD),
    "platinium_medal": (P.PLATINIUM, "#5a47c9", "#d3ecfa"),
}
CX, CY, R = 128, 160, 84


def _strap(points, colour, stripe):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    inner = [(x0 + (x1 - x0) * 0.35, y0), (x0 + (x1 - x0) * 0.65, y1),
             (x3 + (x2 - x3) * 0.65, y2), (x3 + (x2 - x3) * 0.35, y3)]
    return [polygon(points, fill=colour, stroke=P.INK, stroke_width=6, stroke_linejoin="round"),
            polygon(inner, fill=stripe)]


def ribbon(colour, stripe):
    right = [(144, 4), (200, 4), (164, 124), (108, 124)]
    left = [(56, 4), (112, 4), (148, 124), (92, 124)]
    return _strap(right, colour, stripe) + _strap(left, colour, stripe)


def _disc(doc, metal):
    light, mid, dark = metal
    face = doc.linear([(0, light), (55, mid), (100, dark)], x2=100, y2=100)
    return [circle(CX, CY + 4, R, fill=P.INK),
            circle(CX, CY, R, fill=dark, stroke=P.INK, stroke_width=6),
            circle(CX, CY, R - 14, fill=face),
            circle(CX, CY, R - 24, fill="none", stroke=dark, stroke_width=4, stroke_opacity=0.5)]


def _emblem(metal):
    light, mid, dark = metal
    return [polygon(star(CX, CY + 4, 40, 17), fill=dark, stroke=dark, stroke_width=6,
                    stroke_linejoin="round"),
            polygon(star(CX, CY, 40, 17), fill=light, stroke=light, stroke_width=6,
                    stroke_linejoin="round")]


def _shine():
    return [path("M72 134A60 60 0 0 1 110 96", **stroke_style(P.WHITE, 8, stroke_opacity=0.6)),
            ellipse(80, 150, 5, 5, fill=P.WHITE, fill_opacity=0.6)]


def medal(name):
    metal, colour, stripe = MEDALS[name]
    doc = Svg(256, 256)
    doc.add(*ribbon(colour, stripe), *_disc(doc, metal), *_emblem(metal), *_shine())
    if name == "platinium_medal":
        doc.add(*[polygon(star(x, y, r, r * 0.28, 4), fill=P.WHITE, stroke=P.PLATINIUM[2],
                          stroke_width=3, stroke_linejoin="round")
                  for x, y, r in ((196, 104, 20), (58, 214, 14), (206, 222, 12))])
    return doc


def _padlock(colour):
    return [path(f"M{CX - 20} {CY - 6}V{CY - 20}A20 20 0 0 1 {CX + 20} {CY - 20}V{CY - 6}",
                 **stroke_style(colour, 10)),
            rect(CX - 32, CY - 8, 64, 50, rx=10, fill=colour),
            circle(CX, CY + 12, 7, fill=P.LOCKED[1]), rect(CX - 3, CY + 12, 6, 16, fill=P.LOCKED[1])]


def locked():
    doc = Svg(256, 256)
    doc.add(*ribbon("#7b828c", "#9aa1ab"), *_disc(doc, P.LOCKED), *_padlock(P.LOCKED[2]))
    return doc


def build():
    assets = {f"medals/{name}": medal(name) for name in MEDALS}
    assets["medals/medal_locked"] = locked()
    return assets
