"""Compact SVG text: short numbers, implicit line-tos, one element per line."""

import os


def num(value):
    """A number with at most one decimal, without trailing zeros or a leading zero."""
    text = f"{round(value, 1):.1f}".rstrip("0").rstrip(".")
    if text in ("-0", ""):
        return "0"
    return text.replace("0.", ".", 1) if text.startswith(("0.", "-0.")) else text


def colour(text):
    """#RRGGBB in its shortest form (#rgb when the digits pair up)."""
    text = text.lower()
    if len(text) == 7 and text[1] == text[2] and text[3] == text[4] and text[5] == text[6]:
        return "#" + text[1] + text[3] + text[5]
    return text


def coords(values):
    """Numbers joined by spaces, except before a minus sign, which separates on its own."""
    out = ""
    for value in values:
        text = num(value)
        out += text if not out or text.startswith("-") else " " + text
    return out


def poly_data(points, closed=True, decimals=1):
    """Path data for a polyline: a move-to, then relative line-tos between the rounded points.

    Relative steps keep the numbers short; taking them between rounded points keeps rounding
    errors from adding up. Points that round onto their predecessor are dropped.
    """
    rounded = []
    for x, y in points:
        p = (round(x, decimals), round(y, decimals))
        if not rounded or p != rounded[-1]:
            rounded.append(p)
    steps = [c for a, b in zip(rounded, rounded[1:]) for c in (b[0] - a[0], b[1] - a[1])]
    text = "M" + coords(rounded[0]) + ("l" + coords(steps) if steps else "")
    return text + ("z" if closed else "")


def attrs(**pairs):
    """Attribute text; underscores in names become hyphens, None values are left out."""
    parts = []
    for key, value in pairs.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{key.replace("_", "-")}="{value}"')
    return " ".join(parts)


def element(tag, **pairs):
    return f"<{tag} {attrs(**pairs)}/>"


def path(d, **pairs):
    return element("path", d=d, **pairs)


def document(width, height, body, defs=""):
    """A whole SVG file. Elements follow each other without line breaks: with hundreds of
    generated frames every byte counts, and nobody edits these files by hand."""
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">')
    defs_text = f"<defs>{defs}</defs>" if defs else ""
    return head + defs_text + "".join(body) + "</svg>\n"


def linear_gradient(gid, stops, vertical=False):
    """A gradient across its shape's box, left to right or top to bottom.

    Stops are (percent, colour or None for the default black, opacity). Percent coordinates
    are what the game's SVG rasteriser understands for gradients.
    """
    end = 'x2="0%" y2="100%"' if vertical else 'x2="100%" y2="0%"'
    stop_text = "".join(
        f'<stop offset="{num(p)}%"' + (f' stop-color="{c}"' if c else "") + f' stop-opacity="{num(o)}"/>'
        for p, c, o in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" {end}>{stop_text}</linearGradient>'


class Writer:
    """Writes files under one root, leaving files whose content is already right untouched."""

    def __init__(self, root):
        self.root = root
        self.count = 0
        self.size = 0

    def write(self, relative, text):
        target = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        data = text.encode("utf-8")
        self.count += 1
        self.size += len(data)
        if os.path.exists(target):
            with open(target, "rb") as existing:
                if existing.read() == data:
                    return
        with open(target, "wb") as out:
            out.write(data)
