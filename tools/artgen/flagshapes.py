"""Turns a flag description from countries.json into drawable shapes, and draws them through a map.

A description is a list of items in a 300 x 200 flag space, each with one kind key:
  hstripes / vstripes: colours (optional "weights"), rect: [x, y, w, h], poly: [x, y, ...],
  star: [cx, cy, r] (optional "points", "inner", "angle"), pentagram: [cx, cy, r],
  starring: [cx, cy, ring radius, star radius, count],
  circle: [cx, cy, r], ellipse: [cx, cy, rx, ry], crescent: [cx, cy, r, inner cx, inner cy, inner r],
  band: [x1, y1, x2, y2, width], line: [x, y, ...] (optional "closed"), spear: [x1, y1, x2, y2],
  arc: [cx, cy, r, start, end] (degrees),
  rays: [cx, cy, inner r, outer r, count, first angle, angle step] (straight spokes).
Items are painted with "fill", or with "stroke" and "width".
"""

import math

import geometry as geo
import svgout

WIDTH, HEIGHT = 300, 200
# Neighbouring stripes overlap a little so no background shows through the anti-aliased seam.
SEAM = 1


class Shape:
    def __init__(self, rings, closed, style):
        self.rings = rings
        self.closed = closed
        self.style = style


def _stripes(colours, weights, horizontal):
    weights = weights or [1] * len(colours)
    total, start, rects = sum(weights), 0, []
    extent = HEIGHT if horizontal else WIDTH
    for i, (colour, weight) in enumerate(zip(colours, weights)):
        a = start * extent / total
        b = (start + weight) * extent / total + (SEAM if i < len(colours) - 1 else 0)
        start += weight
        box = [(0, a), (WIDTH, a), (WIDTH, b), (0, b)] if horizontal else [(a, 0), (b, 0), (b, HEIGHT), (a, HEIGHT)]
        rects.append(Shape([box], True, {"fill": colour}))
    return rects


def _pairs(values):
    return [(values[i], values[i + 1]) for i in range(0, len(values), 2)]


def _rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def _star_ring(cx, cy, ring_radius, r, count):
    return [geo.star_points(*geo.polar(cx, cy, ring_radius, -90 + 360 * i / count), r) for i in range(count)]


def _rays(cx, cy, inner, outer, count, start, step):
    return [[geo.polar(cx, cy, inner, start + i * step), geo.polar(cx, cy, outer, start + i * step)]
            for i in range(count)]


# Each kind yields the list of rings of one shape.
RING_KINDS = {
    "rect": lambda a, item: [_rect(*a)],
    "poly": lambda a, item: [_pairs(a)],
    "line": lambda a, item: [_pairs(a)],
    "star": lambda a, item: [geo.star_points(*a, item.get("inner", 0.382), item.get("points", 5),
                                             item.get("angle", -90))],
    "starring": lambda a, item: _star_ring(*a),
    "pentagram": lambda a, item: [geo.pentagram_points(*a, item.get("angle", -90))],
    "circle": lambda a, item: [geo.circle_points(*a)],
    "ellipse": lambda a, item: [geo.ellipse_points(*a)],
    "crescent": lambda a, item: [geo.crescent_points(*a)],
    "band": lambda a, item: [geo.band_points(*a)],
    "spear": lambda a, item: [geo.spear_points(*a)],
    "arc": lambda a, item: [geo.arc_points(*a)],
    "rays": lambda a, item: _rays(*a),
}
OPEN_KINDS = ("line", "arc", "rays")


def _style(item):
    if "stroke" in item:
        return {"fill": "none", "stroke": item["stroke"], "width": item.get("width", 2)}
    return {"fill": item["fill"]}


def compile_flag(description):
    """The flag's shapes, in painting order."""
    shapes = []
    for item in description:
        if "hstripes" in item or "vstripes" in item:
            horizontal = "hstripes" in item
            shapes += _stripes(item["hstripes" if horizontal else "vstripes"], item.get("weights"), horizontal)
            continue
        kinds = [k for k in RING_KINDS if k in item]
        if len(kinds) != 1:
            raise ValueError(f"flag item needs exactly one shape kind: {item}")
        kind = kinds[0]
        closed = item.get("closed", kind not in OPEN_KINDS)
        rings = RING_KINDS[kind](item[kind], item)
        if closed:
            # Shapes may overhang the flag's edge; the cloth of a supporter flag has no frame to hide that.
            rings = [r for r in (geo.clip_to_box(r, WIDTH, HEIGHT) for r in rings) if len(r) >= 3]
        shapes.append(Shape(rings, closed, _style(item)))
    return shapes


def outline_ring():
    """The flag's border, for shading laid over a whole flag."""
    return _rect(0, 0, WIDTH, HEIGHT)


def _decimals(points):
    """Small shapes keep a decimal so that little stars stay true; large ones round to pixels."""
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return 1 if max(max(xs) - min(xs), max(ys) - min(ys)) < 40 else 0


def _bent_data(ring, closed, mapping, step, decimals):
    """Path data for a ring sent through a map that bends along u.

    Each edge is sampled every `step` of u and written as quadratic curves through the samples
    (two samples per curve), which follows the bend with half the numbers of straight pieces.
    """
    def at(p):
        x, y = mapping(*p)
        return (round(x, decimals), round(y, decimals))

    current = at(ring[0])
    out = "M" + svgout.coords(current)
    for a, b in zip(ring, ring[1:] + (ring[:1] if closed else [])):
        pieces = math.ceil(abs(b[0] - a[0]) / step)
        if pieces <= 1:
            end = at(b)
            out += "l" + svgout.coords((end[0] - current[0], end[1] - current[1]))
            current = end
            continue
        pieces += pieces % 2
        samples = [mapping(a[0] + (b[0] - a[0]) * k / pieces, a[1] + (b[1] - a[1]) * k / pieces)
                   for k in range(pieces + 1)]
        for k in range(0, pieces, 2):
            (x0, y0), (x1, y1), (x2, y2) = samples[k:k + 3]
            control = (round(2 * x1 - (x0 + x2) / 2, decimals), round(2 * y1 - (y0 + y2) / 2, decimals))
            end = (round(x2, decimals), round(y2, decimals))
            out += "q" + svgout.coords((control[0] - current[0], control[1] - current[1],
                                        end[0] - current[0], end[1] - current[1]))
            current = end
    return out + ("z" if closed else "")


def ring_data(ring, closed, mapping, step=None, decimals=None):
    """Path data for one ring through a map; small rings keep a decimal unless told otherwise."""
    if decimals is None:
        decimals = _decimals([mapping(u, v) for u, v in ring])
    if step:
        return _bent_data(ring, closed, mapping, step, decimals)
    return svgout.poly_data([mapping(u, v) for u, v in ring], closed, decimals)


def draw(shapes, mapping, step=None, scale=1.0):
    """Path elements for the shapes, every point sent through mapping(u, v).

    With a step, edges follow a map that bends along u (see _bent_data).
    """
    body = []
    for shape in shapes:
        data = "".join(ring_data(ring, shape.closed, mapping, step) for ring in shape.rings)
        style = shape.style
        width = style["width"] * scale if "stroke" in style else None
        body.append(svgout.path(data, fill=svgout.colour(style["fill"]),
                                stroke=svgout.colour(style["stroke"]) if width else None, stroke_width=width))
    return body


def flat_flag(description):
    """The national flag as a complete 300 x 200 document."""
    body = draw(compile_flag(description), lambda u, v: (u, v))
    return svgout.document(WIDTH, HEIGHT, body)
