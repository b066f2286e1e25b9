#!/usr/bin/env python3
"""Generates Pelotrix's character and country art as SVG under resources/.

Run from anywhere: python3 tools/artgen/artgen.py [--out DIR] [--outfit-frames]. The output
depends only on this folder's code and countries.json, so every run writes the same bytes;
files that are already right are left untouched. The game makes each country's outfit from
the default frames and the colour table Images/Outfits/kits.json; --outfit-frames also
writes those outfits as files, to check the game's against.
"""

import argparse
import json
import os
import sys

import ball
import character
import flagshapes
import poses
import supporter
import svgout

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
KIT_KEYS = set(character.Kit._fields)

# Which default frames each country outfit set carries.
OUTFIT_SETS = {"head": ("idle", "head"), "foot": ("foot",), "knee": ("knee",)}


def load_countries(path):
    """The colour table, checked enough that a typo gives a clear message instead of a trace."""
    with open(path, encoding="utf-8") as source:
        countries = json.load(source)
    for name, entry in countries.items():
        missing = {"flag", "kit", "ball"} - entry.keys()
        if missing:
            raise ValueError(f"{path}: {name}: missing {', '.join(sorted(missing))}")
        if set(entry["kit"]) != KIT_KEYS:
            raise ValueError(f"{path}: {name}: kit needs exactly {', '.join(sorted(KIT_KEYS))}")
        if not entry["ball"].get("bands") or "panels" not in entry["ball"]:
            raise ValueError(f"{path}: {name}: ball needs bands and panels")
    return countries


def frames_of(kinds):
    return [(name, pose) for name, pose in poses.FRAMES.items() if name.split("_")[1] in kinds]


def write_character(writer):
    for name, pose in poses.FRAMES.items():
        writer.write(f"images/character/{name}.svg", character.frame_svg(pose))


def kit_colours(kit):
    return {slot: svgout.colour(value) for slot, value in kit._asdict().items()}


def write_outfit_table(writer, countries):
    """Which frames each outfit set holds, the template's kit colours and each country's."""
    table = {"template": kit_colours(character.DEFAULT_KIT),
             "sets": {suffix: [frame for frame, _ in frames_of(kinds)] for suffix, kinds in OUTFIT_SETS.items()},
             "kits": {name: kit_colours(character.Kit(**entry["kit"])) for name, entry in countries.items()}}
    writer.write("Images/Outfits/kits.json", json.dumps(table, indent=1, sort_keys=True) + "\n")


def write_outfit_frames(writer, name, entry):
    kit = character.Kit(**entry["kit"])
    for suffix, kinds in OUTFIT_SETS.items():
        for frame, pose in frames_of(kinds):
            writer.write(f"Images/Outfits/{name}_tavik_{suffix}/{frame}.svg", character.frame_svg(pose, kit))


def write_country(writer, name, entry):
    writer.write(f"images/flags/flags_{name}.svg", flagshapes.flat_flag(entry["flag"]))
    writer.write(f"images/country_balls_2/country_balls_2_{name}.svg", ball.ball_svg(entry["ball"]))
    sheet = f"{name}_flag_supporter"
    for variant, text in enumerate(supporter.supporter_svgs(entry["flag"])):
        writer.write(f"Images/SupporterFlags/{sheet}/{sheet}_{variant}.svg", text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "resources"), help="resources folder to write")
    parser.add_argument("--outfit-frames", action="store_true", help="also write every country's outfit frames")
    args = parser.parse_args(argv)
    try:
        countries = load_countries(os.path.join(HERE, "countries.json"))
    except (OSError, ValueError) as error:
        print(f"artgen: {error}", file=sys.stderr)
        return 1
    writer = svgout.Writer(args.out)
    write_character(writer)
    write_outfit_table(writer, countries)
    for name, entry in countries.items():
        write_country(writer, name, entry)
        if args.outfit_frames:
            write_outfit_frames(writer, name, entry)
    print(f"artgen: {writer.count} files, {writer.size} bytes in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
