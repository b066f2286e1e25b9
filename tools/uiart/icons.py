"""White interface glyphs on a transparent 128x128 canvas, each with a soft drop shadow."""

import palette as P
from geom import circle_d, gear, polar, poly_d, arc_d
from svg import Svg, group, path, polygon, rect, stroke_style, translate


def _settings(colour):
    d = poly_d(gear(64, 62, 52, 39, 8, tooth=0.45)) + circle_d(64, 62, 17)
    return [path(d, fill=colour, fill_rule="evenodd", stroke=colour, stroke_width=4,
                 stroke_linejoin="round")]


def _back(colour):
    return [path("M98 62H34M60 34L32 62l28 28", **stroke_style(colour, 18))]


def _home(colour):
    body = "M34 60H94V106H34ZM54 106V80H74V106Z"
    return [path("M18 62L64 22l46 40", **stroke_style(colour, 16)),
            path(body, fill=colour, fill_rule="evenodd")]


def _restart(colour):
    start, end, r = -60, 220, 38
    tip_dir = end + 90
    ex, ey = polar(64, 62, r, end)
    head = [polar(ex, ey, 20, tip_dir), polar(ex, ey, 20, end), polar(ex, ey, 20, end + 180)]
    return [path(arc_d(64, 62, r, start, end), **stroke_style(colour, 16)),
            polygon(head, fill=colour, stroke=colour, stroke_width=6, stroke_linejoin="round")]


def _skip(colour):
    triangles = "M22 30L58 62 22 94ZM56 30L92 62 56 94Z"
    return [path(triangles, fill=colour, stroke=colour, stroke_width=8, stroke_linejoin="round"),
            rect(94, 28, 16, 68, rx=6, fill=colour)]


def _close(colour):
    return [path("M34 32L94 92M94 32L34 92", **stroke_style(colour, 20))]


def _play(colour):
    return [path("M42 26L102 62 42 98Z", fill=colour, stroke=colour, stroke_width=14,
                 stroke_linejoin="round")]


def _switch(colour):
    return [path("M24 42H98M80 24l18 18-18 18M104 84H30M48 66L30 84l18 18",
                 **stroke_style(colour, 14))]


def _heart(colour):
    d = ("M64 108C22 80 12 56 20 38C30 18 56 20 64 40C72 20 98 18 108 38C116 56 106 80 64 108Z")
    return [path(d, fill=colour, stroke=colour, stroke_width=4, stroke_linejoin="round")]


def _note_head(cx, cy):
    x0, y0 = polar(cx, cy, 17, -20)
    x1, y1 = polar(cx, cy, 17, 160)
    arc = f"A17 12 -20 1 1"
    return (f"M{round(x0)} {round(y0)}{arc} {round(x1)} {round(y1)}"
            f"{arc} {round(x0)} {round(y0)}Z")


def _notes(colour):
    # One clockwise outline, so the shape stays even when drawn translucent.
    d = ("M42 38L102 22V40L42 56ZM42 44H51V92H42ZM94 28H103V82H94Z"
         + _note_head(34, 92) + _note_head(86, 82))
    return [path(d, fill=colour)]


def _speaker(colour):
    return [path("M18 48H38L62 26V98L38 76H18Z", fill=colour, stroke=colour, stroke_width=8,
                 stroke_linejoin="round")]


def _slashed(glyph):
    """The glyph dimmed under a bold slash: reads as "off" on any background."""
    def draw(colour):
        return [group(glyph(colour), opacity=0.5),
                path("M22 20L106 104", **stroke_style(colour, 14))]
    return draw


def _sound_on(colour):
    waves = arc_d(62, 62, 22, -45, 45) + arc_d(62, 62, 42, -50, 50)
    return _speaker(colour) + [path(waves, **stroke_style(colour, 10))]


def _sound_off(colour):
    return _speaker(colour) + [path("M80 48L108 76M108 48L80 76", **stroke_style(colour, 11))]


GLYPHS = {
    "icon_settings": _settings, "icon_back": _back, "icon_home": _home,
    "icon_restart": _restart, "icon_skip": _skip, "icon_close": _close, "icon_play": _play,
    "icon_switch": _switch, "icon_heart": _heart, "icon_music_on": _notes,
    "icon_music_off": _slashed(_notes), "icon_sound_on": _sound_on,
    "icon_sound_off": _sound_off,
}


def icon(glyph):
    doc = Svg(128, 128)
    doc.add(group(glyph(P.INK), transform=translate(0, 5), opacity=0.3), *glyph(P.WHITE))
    return doc


def build():
    return {f"ui/{name}": icon(glyph) for name, glyph in GLYPHS.items()}
