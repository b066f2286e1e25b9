"""The grass pitch seen from a low camera standing near the centre circle.

Ground points (X across, Z away from the camera, in metres) project to the canvas as
x = 540 + F*X/Z and y = HORIZON + C/Z; the grass starts just under the stand's boards.
"""

import math

import palette as P
from geom import pts
from svg import Svg, ellipse, path, rect

# The grass runs 360 past the 9:16 screen's bottom edge, for the tallest phones.
WIDTH, HEIGHT = 1080, 2280
HORIZON, C, F = 760, 5800, 1000
GRASS_TOP = 880
FAR_LINE = 40.0      # depth of the far touchline
CENTRE = 20.0        # depth of the centre spot
CIRCLE = 9.15
STRIPE = 4.0
LINE = 0.1           # half width of the halfway line


def project(x, z):
    return 540 + F * x / z, HORIZON + C / z


def depth_at(y):
    return C / (y - HORIZON)


def _stripes():
    far, near = depth_at(GRASS_TOP), depth_at(HEIGHT)
    d = ""
    for k in range(-8, 9, 2):
        left, right = (k - 0.5) * STRIPE, (k + 0.5) * STRIPE
        quad = [project(left, far), project(right, far), project(right, near), project(left, near)]
        d += "M" + pts(quad) + "Z"
    return path(d, fill=P.GRASS_LIGHT)


def _lines():
    far_y = project(0, FAR_LINE)[1]
    near = depth_at(HEIGHT)
    halfway = [project(-LINE, FAR_LINE), project(LINE, FAR_LINE),
               project(LINE, near), project(-LINE, near)]
    ring = [project(CIRCLE * math.cos(a), CENTRE + CIRCLE * math.sin(a))
            for a in (2 * math.pi * i / 72 for i in range(72))]
    spot_x, spot_y = project(0, CENTRE)
    return [rect(0, far_y - 3, WIDTH, 7, fill=P.WHITE, fill_opacity=0.9),
            path("M" + pts(halfway) + "Z", fill=P.WHITE, fill_opacity=0.9),
            path("M" + pts(ring) + "Z", fill="none", stroke=P.WHITE, stroke_opacity=0.9,
                 stroke_width=9),
            ellipse(spot_x, spot_y, 16, 7, fill=P.WHITE)]


def pitch():
    doc = Svg(WIDTH, HEIGHT)
    haze = doc.linear([(0, "#cfe6b0", 0.55), (12, "#cfe6b0", 0.0), (70, P.GRASS_DEEP, 0.0),
                       (100, P.GRASS_DEEP, 0.45)])
    doc.add(rect(0, GRASS_TOP, WIDTH, HEIGHT - GRASS_TOP, fill=P.GRASS), _stripes(), *_lines(),
            rect(0, GRASS_TOP, WIDTH, HEIGHT - GRASS_TOP, fill=haze),
            rect(0, GRASS_TOP, WIDTH, 10, fill=P.GRASS_DEEP, fill_opacity=0.6))
    return doc


def build():
    return {"scene/pitch": pitch()}
