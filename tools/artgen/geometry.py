"""Plane geometry shared by flags, supporter flags and balls. Points are (x, y) tuples, y down."""

import math


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def segments_for(radius):
    """Enough straight pieces for a circle of this radius to look round at game sizes."""
    return max(12, min(48, round(radius * 0.6)))


def arc_points(cx, cy, r, start, end, rx=None):
    """Points from angle start to angle end (degrees, either direction), ends included."""
    rx = r if rx is None else rx
    n = max(2, round(segments_for(max(r, rx)) * abs(end - start) / 360))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / n)),
             cy + r * math.sin(math.radians(start + (end - start) * i / n))) for i in range(n + 1)]


def ellipse_points(cx, cy, rx, ry):
    return arc_points(cx, cy, ry, 0, 360, rx)[:-1]


def circle_points(cx, cy, r):
    return ellipse_points(cx, cy, r, r)


def star_points(cx, cy, r, inner=0.382, count=5, angle=-90):
    """A star with `count` points; `angle` is the direction of the first point."""
    step = 180 / count
    return [polar(cx, cy, r if i % 2 == 0 else r * inner, angle + i * step) for i in range(2 * count)]


def pentagram_points(cx, cy, r, angle=-90):
    """The five corners of a star outline, in drawing order (every second corner)."""
    return [polar(cx, cy, r, angle + 144 * i) for i in range(5)]


def crescent_points(cx, cy, outer, icx, icy, inner):
    """The part of the outer circle not covered by the inner one (which must overlap its edge)."""
    d = math.hypot(icx - cx, icy - cy)
    toward = math.degrees(math.atan2(icy - cy, icx - cx))
    a = (outer * outer - inner * inner + d * d) / (2 * d)
    half = math.degrees(math.acos(a / outer))
    spread = math.degrees(math.atan2(math.sqrt(outer * outer - a * a), d - a))
    outer_arc = arc_points(cx, cy, outer, toward + half, toward + 360 - half)
    inner_arc = arc_points(icx, icy, inner, toward + 180 + spread, toward + 180 - spread)
    return outer_arc + inner_arc[1:-1]


def band_points(x1, y1, x2, y2, width):
    """A straight band of the given width along a segment, as a quadrilateral."""
    length = math.hypot(x2 - x1, y2 - y1)
    nx, ny = -(y2 - y1) / length * width / 2, (x2 - x1) / length * width / 2
    return [(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)]


def spear_points(x1, y1, x2, y2, head=26, width=12):
    """A spear head (a long diamond) whose tip is (x2, y2), pointing away from (x1, y1)."""
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    bx, by = x2 - ux * head * 0.75, y2 - uy * head * 0.75
    back = (x2 - ux * head, y2 - uy * head)
    side = width / 2
    return [(x2, y2), (bx - uy * side, by + ux * side), back, (bx + uy * side, by - ux * side)]


def clip_to_box(points, width, height):
    """The part of a polygon inside the box (0, 0)-(width, height) (Sutherland-Hodgman)."""
    edges = [(0, 1, 0), (0, -1, -width), (1, 1, 0), (1, -1, -height)]   # axis, sign, offset: sign*p[axis] >= offset
    for axis, sign, offset in edges:
        inside = lambda p: sign * p[axis] >= offset
        out = []
        for a, b in zip(points, points[1:] + points[:1]):
            if inside(a):
                out.append(a)
            if inside(a) != inside(b):
                t = (offset / sign - a[axis]) / (b[axis] - a[axis])
                out.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
        points = out
        if not points:
            break
    return points


def homography(quad):
    """The projective map of the unit square onto quad (corners at (0,0), (1,0), (1,1), (0,1))."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = quad
    sx, sy = x0 - x1 + x2 - x3, y0 - y1 + y2 - y3
    dx1, dx2, dy1, dy2 = x1 - x2, x3 - x2, y1 - y2, y3 - y2
    den = dx1 * dy2 - dx2 * dy1
    g = (sx * dy2 - dx2 * sy) / den
    h = (dx1 * sy - sx * dy1) / den
    a, b, c = x1 - x0 + g * x1, x3 - x0 + h * x3, x0
    d, e, f = y1 - y0 + g * y1, y3 - y0 + h * y3, y0

    def apply(u, v):
        w = g * u + h * v + 1
        return ((a * u + b * v + c) / w, (d * u + e * v + f) / w)
    return apply
