"""Writes the scene and interface art of Pelotrix as SVG under resources/images/.

Run from anywhere: python3 tools/uiart/uiart.py
The output depends only on this code, so a rerun rewrites identical files.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

from pathlib import Path  # noqa: E402

import advert  # noqa: E402
import ball  # noqa: E402
import crowd  # noqa: E402
import icons  # noqa: E402
import leaderboard  # noqa: E402
import logo  # noqa: E402
import medals  # noqa: E402
import pitch  # noqa: E402
import scene  # noqa: E402
import sensors  # noqa: E402
import stadium  # noqa: E402
import toasts  # noqa: E402
import tutorial  # noqa: E402
import widgets  # noqa: E402

MODULES = [scene, stadium, crowd, pitch, ball, sensors, widgets, icons, tutorial, logo, medals,
           toasts, leaderboard, advert]
IMAGES = Path(__file__).resolve().parents[2] / "resources" / "images"


def collect():
    assets = {}
    for module in MODULES:
        for name, doc in module.build().items():
            if name in assets:
                raise SystemExit(f"uiart: {name} is made twice")
            assets[name] = doc
    return assets


def write(assets):
    total = 0
    for name, doc in sorted(assets.items()):
        target = IMAGES / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        data = doc.text().encode("ascii")
        target.write_bytes(data)
        total += len(data)
    print(f"uiart: wrote {len(assets)} files, {total // 1024} KiB, under {IMAGES}")


if __name__ == "__main__":
    write(collect())
