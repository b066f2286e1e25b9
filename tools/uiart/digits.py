"""Digits and a plus sign as stroke skeletons, for pictures that must carry a number."""

from svg import num

# Skeletons in a 20 x 30 box: commands with absolute points.
_GLYPHS = {
    "1": [("M", (4, 7)), ("L", (11, 1)), ("L", (11, 29))],
    "2": [("M", (2, 8)), ("C", (2, -1), (19, -1), (18, 9)), ("C", (17, 16), (3, 21), (2, 29)),
          ("L", (19, 29))],
    "3": [("M", (3, 2)), ("L", (17, 2)), ("L", (9, 12)), ("C", (20, 11), (21, 27), (10, 29)),
          ("C", (6, 30), (3, 28), (2, 26))],
    "4": [("M", (14, 29)), ("L", (14, 1)), ("L", (2, 20)), ("L", (20, 20))],
    "+": [("M", (10, 5)), ("L", (10, 25)), ("M", (0, 15)), ("L", (20, 15))],
}
WIDTH, HEIGHT = 20, 30


def glyph_d(text, x, y, height, spacing=0.35):
    """Path data of `text` with its top-left corner at (x, y) and the given height."""
    scale = height / HEIGHT
    d, left = "", x
    for char in text:
        for command, *points in _GLYPHS[char]:
            coords = " ".join(f"{num(left + px * scale)} {num(y + py * scale)}" for px, py in points)
            d += command + coords
        left += (WIDTH + WIDTH * spacing) * scale
    return d


def text_width(text, height, spacing=0.35):
    scale = height / HEIGHT
    return (len(text) * WIDTH + (len(text) - 1) * WIDTH * spacing) * scale
