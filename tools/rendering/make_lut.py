#!/usr/bin/env python3
"""Writes the colour-grading tables under assets/rendering/ and adds their catalogue entries
(labels "Runner", "MetaRoom") when missing.

  tools/rendering/make_lut.py

A table is a strip of 32 slices of 32 x 32 texels, one slice per step of blue; in a slice red
grows to the right and green upwards (the bottom row of the PNG is green 0, as the GPU samples
it). LightSettings hands it to the shaders as "_ColorGrade_LUT" with "_LutColors" 32.
"""
import colorsys, hashlib, json, os, re, struct, zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
N = 32
LABELS = ["Runner", "MetaRoom"]


def png(width, height, rows):
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def table(grade):
    rows = []
    for y in range(N):  # top row of the file first: the highest green
        g = (N - 1 - y) / (N - 1)
        row = bytearray()
        for b_index in range(N):
            for r_index in range(N):
                r, gg, b = grade(r_index / (N - 1), g, b_index / (N - 1))
                row += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, gg, b))
        rows.append(bytes(row))
    return png(N * N, N, rows)


def warm(r, g, b):
    """The game's look: a touch warmer, livelier colours, soft contrast, lifted shadows."""
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb(h, l, min(1.0, s * 1.15))
    r, g, b = r * 1.04 + 0.01, g * 1.0 + 0.005, b * 0.94
    curve = lambda c: 0.03 + 0.94 * (c * c * (3 - 2 * c) * 0.35 + c * 0.65)
    return curve(r), curve(g), curve(b)


def identity(r, g, b):
    return r, g, b


entries = []
for name, grade, path in (("Rendering/LutWarm", warm, "rendering/lut_warm.png"),
                          ("Rendering/LutIdentity", identity, "rendering/lut_identity.png")):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, "wb").write(table(grade))
    entries.append((hashlib.md5(("skrivo/rendering/" + name).encode()).hexdigest(), name, path))

catalog_path = os.path.join(ASSETS, "catalog.json")
text = open(catalog_path).read()
known = set(re.findall(r'"key": "([0-9a-f]{32})"', text))
lines = ['    {"key": "%s", "name": "%s", "path": "%s", "type": "texture", "labels": %s}'
         % (k, name, path, json.dumps(LABELS)) for k, name, path in entries if k not in known]
if lines:
    end = text.rstrip().rfind("]")
    text = text[:end].rstrip() + ",\n" + ",\n".join(lines) + "\n  " + text[end:]
    open(catalog_path, "w").write(text)
for k, name, _ in entries:
    print(name, k)
