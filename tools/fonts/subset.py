#!/usr/bin/env python3
"""Cuts the shipped fonts down to the characters the game can draw.

The game draws only its text tables, the league's player names and what its code
writes (printable ASCII: digits, scores, "+3", "XP", the French thousands space), so
those characters are all a font needs. Usage:
  subset.py OUT_DIR FONT.ttf... --text FILE...
"""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

# Printable ASCII, the no-break space of French numbers, and the replacement mark.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "\u00a0\ufffd"


def characters(text_files):
    seen = set(ALWAYS)
    for path in text_files:
        seen.update(Path(path).read_text(encoding="utf-8"))
    return "".join(sorted(c for c in seen if c.isprintable() or c == "\u00a0"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir", type=Path)
    parser.add_argument("fonts", nargs="+", type=Path)
    parser.add_argument("--text", nargs="+", required=True)
    args = parser.parse_args()
    args.out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as glyphs:
        glyphs.write(characters(args.text))
        glyphs.flush()
        for font in args.fonts:
            subprocess.run(["pyftsubset", str(font), f"--text-file={glyphs.name}", "--layout-features=*",
                            f"--output-file={args.out_dir / font.name}"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
