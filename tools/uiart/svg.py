"""A tiny SVG writer restricted to what the game's SVG rasteriser draws well.

Only plain shapes, groups with transforms, solid paint and gradients with
percentage coordinates; every number is written as an integer so files stay
small and byte-for-byte reproducible.
"""


def num(value):
    return str(int(round(value)))


def _fraction(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def _attr_value(key, value):
    if isinstance(value, float) and "opacity" in key:
        return _fraction(value)
    if isinstance(value, (int, float)):
        return num(value)
    return str(value)


def attrs(**items):
    parts = []
    for key, value in items.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f' {name}="{_attr_value(name, value)}"')
    return "".join(parts)


def el(tag, children=None, **items):
    if not children:
        return f"<{tag}{attrs(**items)}/>"
    return f"<{tag}{attrs(**items)}>{''.join(children)}</{tag}>"


def rect(x, y, w, h, rx=None, **items):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, **items)


def circle(cx, cy, r, **items):
    return el("circle", cx=cx, cy=cy, r=r, **items)


def ellipse(cx, cy, rx, ry, **items):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **items)


def path(d, **items):
    return el("path", d=d, **items)


def polygon(points, **items):
    text = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return el("polygon", points=text, **items)


def group(children, **items):
    return el("g", children, **items)


def translate(x, y):
    return f"translate({num(x)} {num(y)})"


def rotate(angle, cx=0, cy=0):
    return f"rotate({num(angle)} {num(cx)} {num(cy)})"


def place(factor, source, target):
    """Transform scaling by `factor` (3 decimals) and moving point `source` onto `target`."""
    f = f"{factor:.3f}".rstrip("0").rstrip(".")
    return (f"translate({num(target[0])} {num(target[1])}) scale({f}) "
            f"translate({num(-source[0])} {num(-source[1])})")


def stroke_style(colour, width, **extra):
    """Attributes of a round-capped stroke with no fill."""
    return dict(fill="none", stroke=colour, stroke_width=width,
                stroke_linecap="round", stroke_linejoin="round", **extra)


class Svg:
    """One SVG document: a canvas size, gradient definitions and a body."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []

    def add(self, *elements):
        self._body.extend(elements)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Registers a linear gradient (coordinates in percent); returns its paint."""
        return self._gradient("linearGradient", stops, x1=f"{num(x1)}%", y1=f"{num(y1)}%",
                              x2=f"{num(x2)}%", y2=f"{num(y2)}%")

    def radial(self, stops, cx=50, cy=50, r=50):
        """Registers a radial gradient (coordinates in percent); returns its paint."""
        return self._gradient("radialGradient", stops, cx=f"{num(cx)}%", cy=f"{num(cy)}%",
                              r=f"{num(r)}%")

    def _gradient(self, tag, stops, **geometry):
        ident = f"g{len(self._defs)}"
        children = [_stop(*stop) for stop in stops]
        self._defs.append(el(tag, children, id=ident, **geometry))
        return f"url(#{ident})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">')
        defs = f"<defs>{''.join(self._defs)}</defs>\n" if self._defs else ""
        return head + "\n" + defs + "\n".join(self._body) + "\n</svg>\n"


def _stop(offset, colour, opacity=1.0):
    opacity_attr = None if opacity >= 1 else float(opacity)
    return el("stop", offset=f"{num(offset)}%", stop_color=colour, stop_opacity=opacity_attr)
