#!/usr/bin/env python3
"""Stages the assets the browser build packs: what the game loads at run time, with the
JSON minified and the interface font cut down (tools/web/DejaVuSans-web.ttf). The
repository keeps the readable files; scripts/web.sh packs the staged folder.

    python3 tools/web/stage_assets.py DEST

Left out: the shaders (compiled into the wasm), the desktop demo, the level designs
(assets/levels/design/, the sources tools/levels/build_levels.py makes the level templates
from) and the bare levels of the flow tests (assets/levels/flow_test/). A file is written
only when its staged bytes change and staged files no longer wanted are removed, so the
packer's "newer than the data file" check sees real changes only.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LEFT_OUT = ["shaders", "demo", "levels/design", "levels/flow_test"]
REPLACED = {"fonts/DejaVuSans.ttf": ROOT / "tools/web/DejaVuSans-web.ttf"}


def left_out(relative):
    return any(relative == d or relative.startswith(d + "/") for d in LEFT_OUT)


def staged_bytes(relative, source):
    if relative in REPLACED:
        return REPLACED[relative].read_bytes()
    if source.suffix == ".json":
        value = json.loads(source.read_text(encoding="utf-8"))
        return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    return source.read_bytes()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    dest = pathlib.Path(sys.argv[1]).resolve()
    wanted = set()
    raw = staged = 0
    for source in sorted(p for p in ASSETS.rglob("*") if p.is_file()):
        relative = source.relative_to(ASSETS).as_posix()
        if left_out(relative):
            continue
        data = staged_bytes(relative, source)
        raw += source.stat().st_size
        staged += len(data)
        target = dest / relative
        wanted.add(target)
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
    for old in sorted(p for p in dest.rglob("*") if p.is_file() and p not in wanted):
        old.unlink()
    for folder in sorted((p for p in dest.rglob("*") if p.is_dir()), reverse=True):
        if not any(folder.iterdir()):
            folder.rmdir()
    print(f"stage_assets: {len(wanted)} files, {staged} bytes (from {raw})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
