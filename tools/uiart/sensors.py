"""Tap-zone targets: one, two or three rings for the taps still wanted, the success halo, and
the white tap ring and spark that the tap feedback tints by judgement."""

import palette as P
from geom import star
from svg import Svg, circle, group, polygon

# Taps remaining: (ring colour, its dark edge).
TAP_COLOURS = {1: ("#52e06a", "#17823a"), 2: (P.ORANGE, "#b35a00"), 3: (P.RED, "#a3120c")}
RING_RADII = [100, 66, 34]


def sensor(taps):
    colour, edge = TAP_COLOURS[taps]
    doc = Svg(256, 256)
    fill = doc.radial([(0, colour, 0.05), (70, colour, 0.2), (100, colour, 0.45)])
    rings = RING_RADII[:taps]
    doc.add(circle(128, 128, 120, fill=P.INK, fill_opacity=0.3), circle(128, 128, 120, fill=fill),
            group([circle(128, 128, r) for r in rings], fill="none", stroke=P.WHITE,
                  stroke_width=26),
            group([circle(128, 128, r) for r in rings], fill="none", stroke=edge, stroke_width=18),
            group([circle(128, 128, r) for r in rings], fill="none", stroke=colour,
                  stroke_width=12),
            circle(128, 128, 15, fill=P.WHITE), circle(128, 128, 9, fill=colour))
    return doc


def glow():
    doc = Svg(256, 256)
    fill = doc.radial([(0, P.WHITE, 0.95), (30, "#fff6c8", 0.75), (65, P.GOLD, 0.3),
                       (100, P.GOLD, 0.0)])
    doc.add(circle(128, 128, 128, fill=fill))
    return doc


def tap_ring():
    doc = Svg(256, 256)
    fill = doc.radial([(0, P.WHITE, 0.0), (72, P.WHITE, 0.0), (86, P.WHITE, 0.9), (100, P.WHITE, 0.0)])
    doc.add(circle(128, 128, 128, fill=fill))
    return doc


def spark():
    doc = Svg(128, 128)
    halo = doc.radial([(0, P.WHITE, 0.8), (100, P.WHITE, 0.0)])
    doc.add(circle(64, 64, 64, fill=halo), polygon(star(64, 64, 60, 14, 4), fill=P.WHITE))
    return doc


def build():
    assets = {f"sensors/sensor_tap_{n}": sensor(n) for n in TAP_COLOURS}
    assets["sensors/sensor_glow"] = glow()
    assets["sensors/tap_ring"] = tap_ring()
    assets["sensors/spark"] = spark()
    return assets
