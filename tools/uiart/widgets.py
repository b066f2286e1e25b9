"""Panels, buttons, switches, bars and the plain white square of the interface."""

import palette as P
from svg import Svg, circle, ellipse, rect

# Button colours: (top, bottom, lip under the button).
BUTTONS = {
    "green": ("#7ee36b", "#2fa544", "#1d7631"),
    "blue": ("#6ab8ff", "#2374dc", "#164f9c"),
    "orange": ("#ffc15a", "#f07a1e", "#ad4f0c"),
    "grey": ("#c9d0da", "#8b95a4", "#5f6876"),
}


def panel(width, height, radius):
    doc = Svg(width, height)
    fill = doc.linear([(0, "#21406f"), (100, "#0e1b34")])
    gloss = doc.linear([(0, P.WHITE, 0.1), (100, P.WHITE, 0.0)])
    doc.add(rect(4, 4, width - 8, height - 8, rx=radius, fill=fill, fill_opacity=0.93,
                 stroke="#a9c6ff", stroke_opacity=0.55, stroke_width=6),
            rect(20, 20, width - 40, min(height * 0.4, 260), rx=radius - 16, fill=gloss),
            rect(18, 18, width - 36, height - 36, rx=radius - 14, fill="none",
                 stroke=P.WHITE, stroke_opacity=0.08, stroke_width=3))
    return doc


def button(colours):
    top, bottom, lip = colours
    doc = Svg(600, 160)
    body = doc.linear([(0, top), (100, bottom)])
    doc.add(rect(0, 0, 600, 160, rx=72, fill=P.INK),
            rect(6, 16, 588, 138, rx=66, fill=lip),
            rect(6, 6, 588, 132, rx=66, fill=body),
            rect(36, 14, 528, 50, rx=25, fill=P.WHITE, fill_opacity=0.3))
    return doc


def round_button(colours):
    top, bottom, lip = colours
    doc = Svg(160, 160)
    body = doc.linear([(0, top), (100, bottom)])
    doc.add(circle(80, 80, 80, fill=P.INK), circle(80, 85, 74, fill=lip),
            circle(80, 77, 72, fill=body),
            ellipse(80, 38, 46, 22, fill=P.WHITE, fill_opacity=0.3))
    return doc


def toggle(on):
    doc = Svg(220, 120)
    top, bottom, _ = BUTTONS["green" if on else "grey"]
    track = doc.linear([(0, bottom), (100, top)])
    knob = doc.radial([(0, P.WHITE), (70, P.WHITE), (100, "#d5deea")], cx=45, cy=40, r=60)
    knob_x = 158 if on else 62
    mark = (rect(42, 42, 12, 36, rx=6, fill=P.WHITE) if on else
            circle(166, 60, 15, fill="none", stroke=P.WHITE, stroke_width=8))
    doc.add(rect(4, 8, 212, 104, rx=52, fill=track, stroke=P.INK, stroke_width=6), mark,
            circle(knob_x, 64, 42, fill=P.INK, fill_opacity=0.3),
            circle(knob_x, 60, 42, fill=knob, stroke=P.INK, stroke_width=5))
    return doc


def slider_background():
    doc = Svg(800, 60)
    doc.add(rect(2, 2, 796, 56, rx=28, fill="#0c1830", stroke="#3a5d96", stroke_width=4),
            rect(10, 8, 780, 14, rx=7, fill="#000000", fill_opacity=0.25))
    return doc


def slider_fill():
    # Deep enough for the bar's white figures to read on it (contrast above 4.5:1); no
    # gloss, which would lighten the band behind them.
    doc = Svg(800, 60)
    fill = doc.linear([(0, "#c44a12"), (100, "#a63a0a")])
    doc.add(rect(2, 2, 796, 56, rx=28, fill=fill, stroke="#7a2a06", stroke_width=4))
    return doc


def white():
    doc = Svg(16, 16)
    doc.add(rect(0, 0, 16, 16, fill=P.WHITE))
    return doc


def build():
    assets = {"ui/panel": panel(900, 1200, 56), "ui/panel_small": panel(900, 300, 48),
              "ui/button_round": round_button(BUTTONS["blue"]),
              "ui/toggle_on": toggle(True), "ui/toggle_off": toggle(False),
              "ui/slider_bg": slider_background(), "ui/slider_fill": slider_fill(),
              "ui/white": white()}
    for name, colours in BUTTONS.items():
        assets[f"ui/button_{name}"] = button(colours)
    return assets
