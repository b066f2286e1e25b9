"""Geometry helpers shared by the art: points, polygons, arcs and a seeded random source."""

import math

from svg import num


class Rng:
    """A small linear congruential generator: the same seed gives the same art on any Python."""

    def __init__(self, seed):
        self._state = seed & 0xFFFFFFFF

    def random(self):
        self._state = (self._state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self._state / 2**32

    def uniform(self, low, high):
        return low + (high - low) * self.random()

    def choice(self, items):
        return items[int(self.random() * len(items)) % len(items)]


def polar(cx, cy, radius, degrees):
    angle = math.radians(degrees)
    return cx + radius * math.cos(angle), cy + radius * math.sin(angle)


def regular(cx, cy, radius, sides, start=-90):
    return [polar(cx, cy, radius, start + 360 * i / sides) for i in range(sides)]


def star(cx, cy, outer, inner, points=5, start=-90):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        result.append(polar(cx, cy, radius, start + 180 * i / points))
    return result


def pts(points):
    """Point list as path coordinates: "x y x y ..."."""
    return " ".join(f"{num(x)} {num(y)}" for x, y in points)


def poly_d(points, closed=True):
    first, rest = points[0], points[1:]
    d = f"M{num(first[0])} {num(first[1])}"
    if rest:
        d += "L" + pts(rest)
    return d + ("Z" if closed else "")


def circle_d(cx, cy, r):
    """A full circle as a subpath, usable as a hole with fill-rule evenodd."""
    return (f"M{num(cx - r)} {num(cy)}a{num(r)} {num(r)} 0 1 0 {num(2 * r)} 0"
            f"a{num(r)} {num(r)} 0 1 0 {num(-2 * r)} 0Z")


def arc_d(cx, cy, r, start, end):
    """An open circular arc from angle `start` to `end` (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, start)
    x1, y1 = polar(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    return f"M{num(x0)} {num(y0)}A{num(r)} {num(r)} 0 {large} 1 {num(x1)} {num(y1)}"


def gear(cx, cy, outer, inner, teeth, tooth=0.5):
    """Outline of a gear wheel: `teeth` flat-topped teeth between radii `inner` and `outer`."""
    step = 360 / teeth
    points = []
    for i in range(teeth):
        base = i * step - 90
        top = step * tooth / 2
        root = step * (tooth + 0.2) / 2
        points += [polar(cx, cy, inner, base - root), polar(cx, cy, outer, base - top),
                   polar(cx, cy, outer, base + top), polar(cx, cy, inner, base + root)]
    return points


def clamp_to_circle(points, cx, cy, radius, samples=16):
    """Approximates a polygon's intersection with a disc by sliding its outside boundary
    radially onto the rim; exact for polygons that rays from the centre cross once."""
    result = []
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        for k in range(samples):
            t = k / samples
            result.append(_clamped(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, cx, cy, radius))
    return _dedupe(result)


def _clamped(x, y, cx, cy, radius):
    dx, dy = x - cx, y - cy
    distance = math.hypot(dx, dy)
    if distance <= radius:
        return x, y
    return cx + dx * radius / distance, cy + dy * radius / distance


def _dedupe(points):
    result = []
    for x, y in points:
        key = (round(x), round(y))
        if not result or (round(result[-1][0]), round(result[-1][1])) != key:
            result.append((x, y))
    return result


def lerp(a, b, t):
    return a + (b - a) * t


def mix(colour_a, colour_b, t):
    """Blend of two "#rrggbb" colours."""
    ca = [int(colour_a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(colour_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(lerp(a, b, t)):02x}" for a, b in zip(ca, cb))
