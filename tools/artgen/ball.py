"""A football in a country's colours: a truncated icosahedron blown up onto a sphere and seen
from the front, its hexagons painted in bands of the flag's colours, its pentagons in one colour.
"""

import itertools
import math

import svgout

SIZE = 256
CENTRE, RADIUS = 128, 120
EDGE_PIECES = 2               # pieces per panel edge; enough for the seams to look curved
SEAM = "#333"
PHI = (1 + math.sqrt(5)) / 2


def _add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def _mix(a, b, t):
    return tuple(x + t * (y - x) for x, y in zip(a, b))


def _unit(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def _icosahedron():
    vertices = []
    for s1, s2 in itertools.product((1, -1), repeat=2):
        vertices += [(0, s1, s2 * PHI), (s1, s2 * PHI, 0), (s2 * PHI, 0, s1)]
    near = lambda a, b: abs(math.dist(a, b) - 2) < 1e-9
    faces = [f for f in itertools.combinations(range(12), 3)
             if near(vertices[f[0]], vertices[f[1]]) and near(vertices[f[1]], vertices[f[2]])
             and near(vertices[f[0]], vertices[f[2]])]
    return vertices, faces, near


def _around(centre, points):
    """Points sorted by angle around the axis through centre, so they form a polygon."""
    axis = _unit(centre)
    first = tuple(p - c for p, c in zip(points[0], centre))
    along = sum(x * y for x, y in zip(first, axis))
    ref = _unit(tuple(f - along * a for f, a in zip(first, axis)))
    side = (axis[1] * ref[2] - axis[2] * ref[1], axis[2] * ref[0] - axis[0] * ref[2], axis[0] * ref[1] - axis[1] * ref[0])

    def angle(p):
        d = tuple(a - b for a, b in zip(p, centre))
        return math.atan2(sum(x * y for x, y in zip(d, side)), sum(x * y for x, y in zip(d, ref)))
    return sorted(points, key=angle)


def panels():
    """(kind, corner points) of the 12 pentagons and 20 hexagons, in no particular order."""
    vertices, faces, near = _icosahedron()
    result = []
    for a in vertices:
        corners = [_mix(a, b, 1 / 3) for b in vertices if near(a, b)]
        result.append(("pentagon", _around(a, corners)))
    for f in faces:
        a, b, c = (vertices[k] for k in f)
        corners = [_mix(p, q, t) for p, q in ((a, b), (b, c), (c, a)) for t in (1 / 3, 2 / 3)]
        result.append(("hexagon", _around(_add(_add(a, b), c), corners)))
    return result


def _rotation(point, turns):
    """Rotations about x, y and z (degrees) applied in that order."""
    x, y, z = point
    for axis, degrees in zip("xyz", turns):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        if axis == "x":
            y, z = y * c - z * s, y * s + z * c
        elif axis == "y":
            x, z = x * c + z * s, -x * s + z * c
        else:
            x, y = x * c - y * s, x * s + y * c
    return (x, y, z)


# A pentagon straight ahead, then a slight turn so the ball does not look flat-on.
VIEW = (math.degrees(math.atan(1 / PHI)) + 14, -18, 9)


def _sphere_ring(corners):
    ring = []
    for a, b in zip(corners, corners[1:] + corners[:1]):
        ring += [_unit(_rotation(_mix(a, b, k / EDGE_PIECES), VIEW)) for k in range(EDGE_PIECES)]
    return ring


def _clip_front(ring):
    """The part of a spherical polygon facing the viewer (z >= 0); cut edges follow the rim."""
    out = []
    for p, q in zip(ring, ring[1:] + ring[:1]):
        if p[2] >= 0:
            out.append((p, False))
        if (p[2] >= 0) != (q[2] >= 0):
            t = p[2] / (p[2] - q[2])
            out.append((_unit((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), 0)), p[2] >= 0))
    points = []
    for i, (p, leaving) in enumerate(out):
        points.append(p)
        if leaving:
            points += _rim_between(p, out[(i + 1) % len(out)][0])
    return points


def _rim_between(p, q):
    a, b = math.atan2(p[1], p[0]), math.atan2(q[1], q[0])
    sweep = (b - a + math.pi) % (2 * math.pi) - math.pi
    steps = max(1, round(abs(sweep) / math.radians(15)))
    return [(math.cos(a + sweep * k / steps), math.sin(a + sweep * k / steps), 0) for k in range(1, steps)]


def _screen(p):
    return (CENTRE + RADIUS * p[0], CENTRE - RADIUS * p[1])


def _band_colour(corners, ball):
    centre = _unit(_rotation(tuple(sum(c) / len(corners) for c in zip(*corners)), VIEW))
    bands = ball["bands"]
    t = (centre[0] + 1) / 2 if ball.get("vertical") else (1 - centre[1]) / 2
    return bands[min(len(bands) - 1, int(t * len(bands)))]


def _shadow_data():
    """The lower right crescent left between the ball and a larger circle shifted up-left."""
    shift, inner = (-30, -34), RADIUS + 6
    d = math.hypot(*shift)
    a = (RADIUS * RADIUS - inner * inner + d * d) / (2 * d)
    h = math.sqrt(RADIUS * RADIUS - a * a)
    ux, uy = shift[0] / d, shift[1] / d
    ends = [(CENTRE + a * ux + s * h * -uy, CENTRE + a * uy + s * h * ux) for s in (1, -1)]
    (x1, y1), (x2, y2) = [(round(x), round(y)) for x, y in ends]
    return (f"M{x1} {y1}A{RADIUS} {RADIUS} 0 0 1 {x2} {y2}A{inner} {inner} 0 0 0 {x1} {y1}z")


SHADOW = _shadow_data()


def ball_svg(ball):
    """The ball document for a country's "ball" entry (bands, optional vertical, panels)."""
    by_colour = {}
    for kind, corners in panels():
        ring = _clip_front(_sphere_ring(corners))
        if len(ring) < 3:
            continue
        colour = ball["panels"] if kind == "pentagon" else _band_colour(corners, ball)
        by_colour.setdefault(svgout.colour(colour), []).append([_screen(p) for p in ring])
    body = [f'<g stroke="{SEAM}" stroke-width="3" stroke-linejoin="round">']
    body += [svgout.path("".join(svgout.poly_data(r, decimals=0) for r in rings), fill=colour)
             for colour, rings in sorted(by_colour.items())]
    body.append("</g>")
    body.append(svgout.path(SHADOW, fill="#000", fill_opacity=".22"))
    body.append(svgout.element("ellipse", cx=88, cy=80, rx=34, ry=20, fill="#fff", fill_opacity=".3",
                               transform="rotate(-35 88 80)"))
    body.append(svgout.element("circle", cx=CENTRE, cy=CENTRE, r=RADIUS, fill="none", stroke="#222", stroke_width=4))
    return svgout.document(SIZE, SIZE, body)
