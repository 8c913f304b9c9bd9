#!/usr/bin/env python3
"""Makes the web bundle's interface font: DejaVu Sans cut down to the letters the game
writes (Latin with Latin-1 and Extended-A for de/es/fr, Cyrillic for ru, common punctuation
and symbols) plus every character found in the assets' JSON (texts, panel labels).

    python3 tools/web/make_web_font.py            # writes tools/web/DejaVuSans-web.ttf
    python3 tools/web/make_web_font.py --check    # only checks the committed font's letters

Needs Debian's fonttools (apt-get install fonttools). scripts/web.sh puts the output in
place of assets/fonts/DejaVuSans.ttf in the bundle; the desktop keeps the whole font.
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "assets/fonts/DejaVuSans.ttf"
OUTPUT = ROOT / "tools/web/DejaVuSans-web.ttf"

# Letters and signs kept whether or not a text uses them today, so a new text or a player's
# name in one of the game's languages still draws.
RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x0100, 0x017F),  # Latin Extended-A
    (0x0400, 0x045F),  # Cyrillic
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotes
    (0x20AC, 0x20AC),  # euro
    (0x20BD, 0x20BD),  # rouble
    (0x2116, 0x2116),  # numero
    (0x2122, 0x2122),  # trade mark
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus
    (0x2605, 0x2606),  # stars
    (0x2713, 0x2714),  # check marks
    (0xFFFD, 0xFFFD),  # replacement character
]


def asset_characters():
    """Every character of every string (keys included) in the assets' JSON files."""
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(value)
        elif isinstance(value, list):
            for item in value:
                walk(item)
        elif isinstance(value, dict):
            for key, item in value.items():
                found.update(key)
                walk(item)

    for path in sorted((ROOT / "assets").rglob("*.json")):
        walk(json.loads(path.read_text(encoding="utf-8")))
    return {ord(c) for c in found if ord(c) >= 0x20}


def wanted():
    codes = set(asset_characters())
    for first, last in RANGES:
        codes.update(range(first, last + 1))
    return codes


def missing_from(font_path, codes):
    from fontTools.ttLib import TTFont
    cmap = TTFont(str(font_path)).getBestCmap()
    return sorted(c for c in codes if c not in cmap)


def main():
    try:
        import fontTools  # noqa: F401
    except ImportError:
        # Debian's fonttools lives in the system's Python, which may not be the first python3.
        if sys.executable != "/usr/bin/python3" and pathlib.Path("/usr/bin/python3").exists():
            os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
        raise
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the committed font")
    args = parser.parse_args()
    codes = wanted()
    if not args.check:
        unicodes = ",".join(f"U+{c:04X}" for c in sorted(codes))
        subprocess.run(["pyftsubset", str(SOURCE), f"--unicodes={unicodes}",
                        f"--output-file={OUTPUT}", "--layout-features=*", "--name-IDs=*",
                        "--name-legacy", "--name-languages=*", "--notdef-outline"],
                       check=True)
    # A character the assets use that DejaVu Sans itself lacks is reported, not fatal; one
    # the cut font lost although the whole font has it is an error.
    whole = set(missing_from(SOURCE, codes))
    lost = [c for c in missing_from(OUTPUT, codes) if c not in whole]
    used = asset_characters()
    for c in sorted(whole & used):
        print(f"note: DejaVu Sans has no glyph for U+{c:04X} ({chr(c)}), used in the assets")
    if lost:
        print("the web font lacks: " + " ".join(f"U+{c:04X}" for c in lost), file=sys.stderr)
        return 1
    print(f"{OUTPUT.relative_to(ROOT)}: {OUTPUT.stat().st_size} bytes, "
          f"{len(codes) - len(whole)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
