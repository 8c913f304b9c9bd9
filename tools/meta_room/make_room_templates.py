#!/usr/bin/env python3
"""Writes the gallery's assets (run from the repository root): the room scene, two rooms, the
frame, decoration and column styles with their models, the room materials, the styles'
rewards resources, the shop list, the passive-income configuration, the meta panel and the
finished artwork of every picture of assets/configs/coloring_config.json. Prints the catalogue
lines with --catalog.

A room is a small lit gallery built from the engine's shapes: floor, walls with skirting and a
cornice, frames with depth on the walls, plants, benches, lamps and columns."""

import hashlib
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from make_hud_template import rect, stretch, image, text, obj, card  # noqa: E402

ROOT = "assets/meta_room/rooms"
PANEL = "assets/meta_room/meta_panel/meta_game_panel.json"
LABELS = ["MetaRoom", "Runner"]
CATALOG = []


def key_of(name):
    return hashlib.md5(("skrivo:" + name).encode()).hexdigest()


def register(name, path, type_, labels=LABELS, key=None):
    key = key or key_of(name)
    CATALOG.append({"key": key, "name": name, "path": path, "type": type_, "labels": labels})
    return key


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


MATERIALS = {
    "WallCream": ("Lit", "#f4e7d4"), "WallSage": ("Lit", "#d7e6d3"),
    "WallCreamSide": ("Unlit", "#e8d5bb"), "WallSageSide": ("Unlit", "#c3d8c0"),
    "WallSky": ("Lit", "#dce6f4"), "WallSkySide": ("Unlit", "#c4d2e6"), "Floor": ("Lit", "#b9875a"),
    "FloorDark": ("Lit", "#8e6440"), "Skirting": ("Lit", "#fffaf2"), "Ceiling": ("Unlit", "#efe4d2"),
    "Rug": ("Lit", "#5d7fc9"), "RugBorder": ("Lit", "#f2c14e"), "Oak": ("Lit", "#8a5a2b"),
    "Gold": ("Lit", "#e0b03c"), "Ebony": ("Lit", "#2d2b34"), "Mat": ("Lit", "#fffdf8"),
    "Canvas": ("Picture", "#ffffff"), "Cover": ("Lit", "#7b5cd6"), "Ribbon": ("Lit", "#ffc83d"),
    "Pot": ("Lit", "#c8643b"), "Leaves": ("Lit", "#4f9d4a"), "LeavesDark": ("Lit", "#3a7a39"),
    "Blossom": ("Lit", "#f27fa6"), "BenchWood": ("Lit", "#9b6a3c"), "Velvet": ("Lit", "#b8324a"),
    "Metal": ("Lit", "#3a3a40"), "Marble": ("Lit", "#eeebe6"), "LampShade": ("Unlit", "#fff2c4"),
    "Window": ("Unlit", "#bfe3ff"),
}
MAT = {}


def materials():
    for name, (shader, color) in MATERIALS.items():
        path = "%s/materials/%s.json" % (ROOT, name.lower())
        write_json(path, {"shader": shader, "properties": {"_Color": color}})
        MAT[name] = register("MetaRoom/Materials/" + name, path[len("assets/"):], "material")


def shape(id_, name, parent, kind, size, mat, pos=(0, 0, 0), rot=None, extra=None, scale=None, active=True):
    o = {"id": id_, "name": name, "position": list(pos), "components": [
        {"type": "MeshFilter", "m_shape": kind, "m_size": list(size)},
        {"type": "MeshRenderer", "m_materials": [MAT[mat]]}] + (extra or [])}
    if parent:
        o["parent"] = parent
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


def empty(id_, name, parent, pos=(0, 0, 0), rot=None, components=None):
    o = {"id": id_, "name": name, "position": list(pos), "components": components or []}
    if parent:
        o["parent"] = parent
    if rot:
        o["rotation"] = list(rot)
    return o


# --- Finished artwork: the part arts laid out as the picture's template places them. ---

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and color == 6, "RGBA8 only"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y]) for y in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside(p, poly):
    x, y, hit = p[0], p[1], False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def compose_finished_art(picture_template, out_path, size=256):
    tpl = json.load(open(picture_template))
    objects = {o.get("id"): o for o in tpl["objects"]}
    catalog = {e["key"]: e for e in json.load(open("assets/catalog.json"))["assets"]}
    board = objects.get("board")
    extent = board["components"][0]["m_size"][0] if board else 4.4
    parts = []
    for o in tpl["objects"]:
        comps = {c["type"]: c for c in o.get("components", [])}
        if "ColoringPartMesh" not in comps or "ColoringPart" not in comps:
            continue
        polys = [[tuple(p) for p in poly["m_points"]] for poly in comps["ColoringPartMesh"]["m_polygons"]]
        art = catalog.get(comps["ColoringPart"].get("m_main", ""))
        if not art:
            continue
        pts = [p for poly in polys for p in poly]
        lo = (min(p[0] for p in pts), min(p[1] for p in pts))
        hi = (max(p[0] for p in pts), max(p[1] for p in pts))
        pos = o.get("position", [0, 0, 0])
        parts.append((pos[2], pos, polys, lo, hi, read_png("assets/" + art["path"])))
    parts.sort(key=lambda part: -part[0])  # far (larger z) first
    pixels = [bytearray([255, 253, 247, 255] * size) for _ in range(size)]
    for _, pos, polys, lo, hi, (w, h, rows) in parts:
        for py in range(size):
            y = (0.5 - (py + 0.5) / size) * extent - pos[1]
            for px in range(size):
                x = ((px + 0.5) / size - 0.5) * extent - pos[0]
                if not any(inside((x, y), poly) for poly in polys):
                    continue
                u = (x - lo[0]) / max(hi[0] - lo[0], 1e-6)
                v = (y - lo[1]) / max(hi[1] - lo[1], 1e-6)
                tx = min(w - 1, max(0, int(u * w)))
                ty = min(h - 1, max(0, int((1 - v) * h)))
                src, a = rows[ty][tx * 4:tx * 4 + 4], rows[ty][tx * 4 + 3] / 255.0
                dst = pixels[py][px * 4:px * 4 + 4]
                pixels[py][px * 4:px * 4 + 4] = bytes(
                    [int(src[i] * a + dst[i] * (1 - a)) for i in range(3)] + [255])
    write_png(out_path, size, size, pixels)


def finished_art():
    """One finished artwork per configured picture; sets the pictures' Texture."""
    config_path = "assets/configs/coloring_config.json"
    config = json.load(open(config_path))
    catalog = {e["key"]: e for e in json.load(open("assets/catalog.json"))["assets"]}
    ids = []
    for item in config["m_items"]:
        prefab = catalog.get(item.get("Prefab", ""))
        if not prefab:
            continue
        name = os.path.splitext(os.path.basename(prefab["path"]))[0]
        out = "%s/art/%s_finished.png" % (ROOT, name)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        compose_finished_art("assets/" + prefab["path"], out)
        item["Texture"] = register("MetaRoom/Art/" + name.capitalize(), out[len("assets/"):], "texture")
        ids.append(item["Id"])
    with open(config_path, "w") as f:
        f.write("{\n  \"m_items\": [\n")
        f.write(",\n".join("    " + json.dumps(i) for i in config["m_items"]))
        f.write("\n  ]\n}\n")
    return ids


# --- Styles: a frame style is a PictureModel template; decorations and columns DecorationModels. ---

FRAME_STYLES = [("frame_oak", "Oak", "Mat", 0.09, "Free", 0, 0), ("frame_gold", "Gold", "Mat", 0.12, "Coins", 150, 1),
                ("frame_ebony", "Ebony", "Mat", 0.07, "AdsAndCoins", 300, 3)]
# The shop's tile icons of the styles (drawn by the shop, assets/meta_modules/shop/icons/).
ICONS = {"frame_oak": "a65184aa7151d3c9a442189a42db0c96", "frame_gold": "29fe994a13c44c10ca8943683392986a",
         "frame_ebony": "8a10026290c21b56c308b2eab94c0f85", "plant_fern": "8a311614471f77149abb9059ce0293e8",
         "plant_blossom": "8cde704d6513b91f401448ab9cce7ae7", "bench_oak": "e9ebe66b0f0d7eea9fd30c753343590e",
         "bench_velvet": "3f35778b5d985faebb3cebfff973e4ed", "column_marble": "d3d676fe4ef5d409c242a2a266f136b4",
         "column_gold": "51cec1ed507ab5ecd96ba071f80a1d2a"}


def frame_model(style, frame_mat, mat_mat, border, picture_ids):
    w = h = 1.5
    objects = [{"id": "root", "name": style, "components": [
        {"type": "PictureModel", "m_settings": [{"Id": i, "Tiling": [1, 1], "Offset": [0, 0]} for i in picture_ids],
         "m_renderer": {"ref": "canvas"}, "m_materialIndex": 0, "m_pictureRoot": {"ref": "picture"},
         "m_closeRoot": {"ref": "cover"}, "m_uiPoint": {"ref": "ui_point"}, "m_uncoverTime": 0.8}]}]
    # The moulding: four bars with depth around a mat.
    t, d = border, 0.12
    for i, (px, py, sx, sy) in enumerate([(0, (h + t) / 2, w + 2 * t, t), (0, -(h + t) / 2, w + 2 * t, t),
                                          (-(w + t) / 2, 0, t, h), ((w + t) / 2, 0, t, h)]):
        objects.append(shape("bar%d" % i, "Moulding", None, "Box", (sx, sy, d), frame_mat, (px, py, -d / 2)))
    objects.append(shape("back", "Mat", None, "Box", (w, h, 0.03), mat_mat, (0, 0, -0.015)))
    objects.append(empty("picture", "Picture", None, (0, 0, -0.04)))
    objects.append(shape("canvas", "Canvas", "picture", "Quad", (w * 0.84, h * 0.84, 1), "Canvas"))
    objects.append(empty("cover", "Cover", None, (0, 0, -0.05)))
    objects.append(shape("cloth", "Cloth", "cover", "Box", (w * 0.96, h * 0.96, 0.04), "Cover"))
    objects.append(shape("ribbon_v", "Ribbon", "cover", "Box", (0.12, h * 0.96, 0.06), "Ribbon", (0, 0, -0.01)))
    objects.append(shape("ribbon_h", "Ribbon", "cover", "Box", (w * 0.96, 0.12, 0.06), "Ribbon", (0, 0, -0.01)))
    objects.append(shape("bow", "Bow", "cover", "Sphere", (0.3, 0.3, 0.3), "Ribbon", (0, 0, -0.05)))
    objects.append(empty("ui_point", "UiPoint", None, (0, h / 2 + 0.35, -0.1)))
    return {"$comment": "Frame style %s: made by tools/meta_room/make_room_templates.py." % style, "objects": objects}


def plant_model(style, bloom, topiary=False):
    objects = [{"id": "root", "name": style, "components": [{"type": "DecorationModel", "m_uiPoint": {"ref": "ui"}}]}]
    objects.append(shape("pot", "Pot", None, "Cylinder", (0.55, 0.6, 0.55), "Pot", (0, 0.3, 0)))
    objects.append(shape("rim", "Rim", None, "Cylinder", (0.62, 0.1, 0.62), "Pot", (0, 0.62, 0)))
    if topiary:
        objects.append(shape("stem", "Stem", None, "Cylinder", (0.07, 1.3, 0.07), "BenchWood", (0, 1.25, 0)))
        for i, (y, s) in enumerate([(1.05, 0.62), (1.6, 0.5), (2.05, 0.38)]):
            objects.append(shape("ball%d" % i, "Topiary", None, "Sphere", (s, s, s), "Leaves", (0, y, 0)))
        objects.append(empty("ui", "UiPoint", None, (0, 2.5, 0)))
        return {"objects": objects}
    objects.append(shape("stem", "Stem", None, "Cylinder", (0.08, 0.7, 0.08), "LeavesDark", (0, 0.95, 0)))
    for i, (x, y, z, s) in enumerate([(0, 1.45, 0, 0.8), (-0.22, 1.2, 0.05, 0.55), (0.24, 1.25, -0.05, 0.55)]):
        objects.append(shape("leaf%d" % i, "Foliage", None, "Sphere", (s, s, s), "Leaves" if i == 0 else "LeavesDark",
                             (x, y, z)))
    if bloom:
        for i, (x, y, z) in enumerate([(0.15, 1.7, -0.25), (-0.25, 1.45, -0.25), (0.3, 1.35, -0.2), (-0.05, 1.85, -0.1)]):
            objects.append(shape("bloom%d" % i, "Blossom", None, "Sphere", (0.18, 0.18, 0.18), "Blossom", (x, y, z)))
    objects.append(empty("ui", "UiPoint", None, (0, 2.1, 0)))
    return {"objects": objects}


def bench_model(style, seat):
    objects = [{"id": "root", "name": style, "components": [{"type": "DecorationModel", "m_uiPoint": {"ref": "ui"}}]}]
    objects.append(shape("seat", "Seat", None, "Box", (1.8, 0.14, 0.6), seat, (0, 0.5, 0)))
    objects.append(shape("cushion", "Cushion", None, "Box", (1.7, 0.08, 0.52), seat, (0, 0.6, 0)))
    for i, (x, z) in enumerate([(-0.8, -0.22), (0.8, -0.22), (-0.8, 0.22), (0.8, 0.22)]):
        objects.append(shape("leg%d" % i, "Leg", None, "Box", (0.08, 0.45, 0.08), "Metal", (x, 0.22, z)))
    objects.append(empty("ui", "UiPoint", None, (0, 1.2, 0)))
    return {"objects": objects}


def column_model(style, mat):
    objects = [{"id": "root", "name": style, "components": [{"type": "DecorationModel", "m_uiPoint": {"ref": "ui"}}]}]
    objects.append(shape("base", "Base", None, "Box", (0.6, 0.2, 0.6), mat, (0, 0.1, 0)))
    objects.append(shape("shaft", "Shaft", None, "Cylinder", (0.4, 3.6, 0.4), mat, (0, 2.0, 0)))
    objects.append(shape("capital", "Capital", None, "Box", (0.6, 0.2, 0.6), mat, (0, 3.9, 0)))
    objects.append(empty("ui", "UiPoint", None, (0, 2.4, -0.3)))
    return {"objects": objects}


DECOR_STYLES = [  # id, type, maker, args, price type, cost, unlock level
    ("plant_fern", "Decor", plant_model, (False,), "Free", 0, 0),
    ("plant_blossom", "Decor", plant_model, (True,), "Coins", 200, 2),
    ("plant_topiary", "Decor", plant_model, (False, True), "Ads", 0, 3),
    ("column_marble", "Column", column_model, ("Marble",), "Free", 0, 0),
    ("column_gold", "Column", column_model, ("Gold",), "AdsAndCoins", 400, 4),
]


def styles(picture_ids):
    entries, models = [], {}
    for style, frame_mat, mat_mat, border, price, cost, level in FRAME_STYLES:
        path = "%s/styles/%s.json" % (ROOT, style)
        write_json(path, frame_model(style, frame_mat, mat_mat, border, picture_ids))
        models[style] = register("MetaRoom/Styles/" + style, path[len("assets/"):], "template")
        entries.append((style, "Frame", models[style], price, cost, level))
    for style, type_, maker, args, price, cost, level in DECOR_STYLES:
        path = "%s/styles/%s.json" % (ROOT, style)
        write_json(path, maker(style, *args))
        models[style] = register("MetaRoom/Styles/" + style, path[len("assets/"):], "template")
        entries.append((style, type_, models[style], price, cost, level))
    datas = [{"m_rewardConfig": {"$type": "ShopItemConfig", "$name": style, "Id": style, "PriceType": price,
                                 "ItemType": type_, "UnlockLevel": level, "Cost": cost, "Prefab": prefab,
                                 "Icon": ICONS.get(style, "")},
              "m_rewardIconSprite": ICONS.get(style, "")} for style, type_, prefab, price, cost, level in entries]
    write_json(ROOT + "/room_styles.json", {"$comment": "The room's styles: frames, decorations and columns.",
                                            "m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": datas}]})
    register("MetaRoom/RoomRewardsResources", "meta_room/rooms/room_styles.json", "json", ["Configs"])
    write_json(ROOT + "/shop_config.json", {"m_itemIds": [e[0] for e in entries]})
    register("Configs/ShopConfig", "meta_room/rooms/shop_config.json", "json", ["Configs"])
    return models


# --- Rooms ---

W, D, H = 7.0, 9.0, 4.6  # width (x), depth (z, back wall at +D/2), height


FRAME_SCALE = 0.78


def camera(objects, id_, name, parent, pos, look, fov):
    """A virtual camera standing at its own point of the room: a mixing camera moves its children
    with the mix, so the pose comes from the point, not from the camera's object."""
    objects.append(empty(id_ + "_point", name + "Point", None, pos))
    objects.append(empty(id_, name, parent, pos, None, [
        {"type": "VirtualCamera", "m_fieldOfView": fov, "m_follow": {"ref": id_ + "_point"},
         "m_lookAt": {"ref": look}}]))


def frame_item(objects, id_, parent, picture_id, pos, rot, cam_pos):
    o = empty(id_, "Frame_%d" % picture_id, parent, pos, rot, [
        {"type": "PictureItem", "m_uiId": "picture_%d" % picture_id, "m_pictureId": picture_id,
         "m_defaultConfig": "frame_oak", "m_virtualCamera": {"ref": id_ + "_cam"}, "m_modelRoot": {"ref": id_ + "_models"}},
        {"type": "BoxCollider", "m_size": [1.8, 1.8, 0.3], "m_center": [0, 0, -0.1]}])
    o["scale"] = FRAME_SCALE
    objects.append(o)
    objects.append(empty(id_ + "_models", "Models", id_))
    objects.append(empty(id_ + "_look", "LookAt", id_))
    camera(objects, id_ + "_cam", "CloseUp_%d" % picture_id, "picture_mixing", cam_pos, id_ + "_look", 40)


def decoration(objects, id_, parent, ui_id, type_, default, roots, cam_pos, look, hit=(0.9, 2.0, 0.9)):
    objects.append(empty(id_, ui_id, parent, (0, 0, 0), None, [
        {"type": "DecorationItem", "m_uiId": ui_id, "m_itemType": type_, "m_defaultConfig": default,
         "m_modelRoots": [{"ref": r} for r, _, _ in roots], "m_virtualCamera": {"ref": id_ + "_cam"}}]))
    for r, pos, rot in roots:
        objects.append(empty(r, "Root", id_, pos, rot))
        objects.append({"id": r + "_hit", "name": "Hit", "parent": r, "position": [0, hit[1] / 2, 0],
                        "components": [{"type": "BoxCollider", "m_size": list(hit)}]})
    objects.append(empty(id_ + "_look", "LookAt", parent, look))
    camera(objects, id_ + "_cam", "CloseUp_" + ui_id, "decor_mixing", cam_pos, id_ + "_look", 45)


def box(x, z, w, d):
    return [[x - w / 2, z - d / 2], [x + w / 2, z - d / 2], [x + w / 2, z + d / 2], [x - w / 2, z + d / 2]]


def FLOOR_HOLES(x_side, z_back):
    """Footprints of what stands on the floor: the plants, the bench and the columns."""
    return [(-x_side + 0.6, -1.4, 0.7, 0.7), (x_side - 0.6, -1.4, 0.7, 0.7), (0, 1.0, 1.9, 0.7), (0, z_back - 0.5, 0.7, 0.7),
            (-x_side + 0.45, z_back - 0.45, 0.7, 0.7), (x_side - 0.45, z_back - 0.45, 0.7, 0.7)]


# The visitors (src/meta_room/visitors/, assets/meta_room/visitors/): written with --visitors
# once their components are in the build. Templates of the people and of their reactions.
VISITOR_PREFABS = ["0a4d8fcec6b4cc69147a13924df9372c", "27d361545e6c11f7b12c1c99bac7ea89",
                   "928b52ff0fbd2747ba7d0db98fdffb0d", "9a55c9691d3b87e3ad1b0fb70ea90c98",
                   "5f295fa5ab0ad047e3240529ab95c482"]
VISITOR_REACTIONS = ["1f685cbadd456902c32354b87df776e1", "6f2039dcec4c4eb8820405ea73eb8b6e",
                     "cf9e6a78b0cd0adad757a8ab888e2957", "3c4b466e9a9278c5e236b65947fa0a3c",
                     "fba239bb18b7e056830e06bf9641326d"]
WITH_VISITORS = "--visitors" in sys.argv


def visitors(objects, frames, points):
    """Under the room: the VisitorsController and three VisitorPoints in front of every frame."""
    objects.append(empty("visitors", "Visitors", None, (0, 0, 0), None, [
        {"type": "VisitorsController", "m_roomFloor": {"ref": "floor"}, "m_defaultVisitorsCount": 3,
         "m_visitorPrefabs": VISITOR_PREFABS}]))
    for i, picture_id in enumerate(frames):
        for j, (x, z) in enumerate(points[i]):
            objects.append(empty("visitor_point%d_%d" % (i, j), "VisitorPoint_%d_%d" % (picture_id, j), "visitors",
                                 (x, 0, z), None, [{"type": "VisitorPoint", "m_picture": {"ref": "frame%d" % i}}]))
    objects[0]["components"][0]["m_visitorsController"] = {"ref": "visitors"}


def room(name, wall, frames):
    z_back, x_side = D / 2, W / 2
    objects = [{"id": "root", "name": name, "components": [
        {"type": "RoomController", "m_pictures": [{"ref": "frame%d" % i} for i in range(len(frames))],
         "m_decorations": [{"ref": "plants"}, {"ref": "columns"}],
         "m_pictureMixingCamera": {"ref": "picture_mixing"}, "m_decorationMixingCamera": {"ref": "decor_mixing"},
         "m_roomCamera": {"ref": "room_cam"}, "m_floor": {"ref": "floor"}}]}]
    # Shell: floor with boards, walls, skirting, cornice, ceiling, a window of light.
    objects.append(shape("floor", "Floor", None, "Box", (W, 0.2, D), "Floor", (0, -0.1, 0), extra=[
        {"type": "RoomFloor", "m_outline": [[-x_side, -D / 2], [x_side, -D / 2], [x_side, z_back], [-x_side, z_back]],
         "m_holes": [{"m_points": box(x, z, w, d)} for x, z, w, d in FLOOR_HOLES(x_side, z_back)],
         "m_standPoints": [{"ref": "stand%d" % i} for i in range(len(frames))], "m_cellSize": 0.25,
         "m_agentRadius": 0.3}]))
    for i in range(6):
        objects.append(shape("board%d" % i, "Board", None, "Box", (0.04, 0.01, D), "FloorDark",
                             (-x_side + (i + 1) * W / 7, 0.005, 0)))
    objects.append(shape("rug", "Rug", None, "Box", (3.4, 0.02, 2.6), "RugBorder", (0, 0.01, -0.2)))
    objects.append(shape("rug_in", "RugInner", None, "Box", (3.1, 0.025, 2.3), "Rug", (0, 0.015, -0.2)))
    objects.append(shape("back_wall", "BackWall", None, "Box", (W, H, 0.2), wall, (0, H / 2, z_back + 0.1)))
    for side, x in (("Left", -x_side - 0.1), ("Right", x_side + 0.1)):
        objects.append(shape("wall_" + side, side + "Wall", None, "Box", (0.2, H, D), wall + "Side", (x, H / 2, 0)))
        objects.append(shape("skirt_" + side, side + "Skirting", None, "Box", (0.06, 0.22, D), "Skirting",
                             (x + (0.13 if x > 0 else -0.13) * -1, 0.11, 0)))
        objects.append(shape("cornice_" + side, side + "Cornice", None, "Box", (0.12, 0.16, D), "Skirting",
                             (x + (0.16 if x > 0 else -0.16) * -1, H - 0.08, 0)))
    objects.append(shape("skirt_back", "BackSkirting", None, "Box", (W, 0.22, 0.06), "Skirting", (0, 0.11, z_back - 0.03)))
    objects.append(shape("cornice_back", "BackCornice", None, "Box", (W, 0.16, 0.12), "Skirting", (0, H - 0.08, z_back - 0.06)))
    objects.append(shape("ceiling", "Ceiling", None, "Box", (W, 0.2, D), "Ceiling", (0, H + 0.1, 0)))
    # Frames: two on the back wall, one on each side wall.
    points = []
    objects.append(empty("picture_mixing", "PictureCameras", None, (0, 0, 0), None,
                         [{"type": "MixingCamera", "m_priority": 30}]))
    objects.append(empty("decor_mixing", "DecorationCameras", None, (0, 0, 0), None,
                         [{"type": "MixingCamera", "m_priority": 30}]))
    # Frames: two rows of two on the back wall, so every finished picture shows from the room camera.
    for i, picture_id in enumerate(frames):
        x, y = (-1.45 if i % 2 == 0 else 1.45), (3.2 if i < 2 else 1.6)
        pos, cam = (x, y, z_back - 0.02), (x * 0.6, y - 0.1, z_back - 3.2)
        front = z_back - (2.4 if i < 2 else 1.7)
        frame_item(objects, "frame%d" % i, None, picture_id, pos, None, cam)
        objects.append(empty("stand%d" % i, "StandPoint_%d" % picture_id, "floor", (x, 0.1, front)))
        points.append([(x + dx, front - abs(dx) * 0.3) for dx in (-0.75, 0, 0.75)])
    if WITH_VISITORS:
        visitors(objects, frames, points)
    # Lamps over the back frames (not restyled).
    for i, x in enumerate((-1.45, 1.45)):
        objects.append(shape("lamp_arm%d" % i, "LampArm", None, "Box", (0.06, 0.06, 0.35), "Gold", (x, 4.12, z_back - 0.17)))
        objects.append(shape("lamp%d" % i, "Lamp", None, "Cylinder", (0.7, 0.12, 0.2), "LampShade", (x, 4.07, z_back - 0.33)))
    # Decorations: plants in the front corners, a bench in the middle, columns at the back corners.
    decoration(objects, "plants", None, "plants", "Decor", "plant_fern",
               [("plant_c", (0, 0, z_back - 0.5), None), ("plant_l", (-x_side + 0.6, 0, -1.4), None),
                ("plant_r", (x_side - 0.6, 0, -1.4), None)],
               (0, 1.8, z_back - 3.6), (0, 1.2, z_back - 0.5))
    # The bench stays as it is (one decoration of each kind per room is restyled).
    bench = bench_model("Bench", "BenchWood")["objects"]
    objects.append(empty("bench", "Bench", None, (0, 0, 1.0)))
    for o in bench[1:]:
        if o["id"] != "ui":
            o["id"], o["parent"] = "bench_" + o["id"], "bench"
            objects.append(o)
    decoration(objects, "columns", None, "columns", "Column", "column_marble",
               [("column_l", (-x_side + 0.45, 0, z_back - 0.45), None), ("column_r", (x_side - 0.45, 0, z_back - 0.45), None)],
               (-0.8, 2.4, z_back - 4.2), (-x_side + 0.45, 2.2, z_back - 0.45), hit=(0.7, 4.0, 0.7))
    # The view of the whole room (the scene controller moves it under its room camera mix).
    # From outside the open front, a little above: the whole room as a lit box on the screen.
    objects.append(empty("room_look", "RoomLookAt", None, (0, 1.75, 2.2)))
    camera(objects, "room_cam", "RoomCamera", None, (0, 3.3, -D / 2 - 3.4), "room_look", 60)
    return {"$comment": "Room %s: made by tools/meta_room/make_room_templates.py. Frames PictureItem "
                        "(m_pictureId = picture index), decorations DecorationItem, floor RoomFloor with "
                        "stand points, visitors slot RoomController.m_visitorsController." % name,
            "objects": objects}


def scene(room_keys):
    objects = [{"id": "root", "name": "MetaRoom", "position": [0, 0, 400], "components": [
        {"type": "MetaGameController", "m_sceneController": {"ref": "scene"}}]}]
    objects.append(empty("scene", "SceneController", None, (0, 0, 0), None, [
        {"type": "SceneController", "m_metaGameLightComponent": {"ref": "light"},
         "m_roomTemplates": room_keys, "m_roomSpacing": [0, 0, 40], "m_mixingCamera": {"ref": "room_mixing"},
         "m_blendTime": 1.0}]))
    objects.append(empty("light", "RoomLight", "scene", (0, 6, 0), (50, 25, 0),
                         [{"type": "Light", "m_color": "#fff1dc", "m_intensity": 1.05}]))
    objects.append(empty("room_mixing", "RoomCameras", "scene", (0, 0, 0), None,
                         [{"type": "MixingCamera", "m_priority": 20}]))
    if WITH_VISITORS:
        objects.append(empty("reactions", "VisitorReactions", "scene", (0, 0, 0), None, [
            {"type": "VisitorReactionsController", "m_root": {"ref": "reactions"}, "m_reactions": VISITOR_REACTIONS}]))
        objects[1]["components"][0]["m_visitorsReactions"] = {"ref": "reactions"}
    return {"$comment": "The gallery: MetaGameController, SceneController (m_visitorsReactions is the "
                        "visitors' reactions slot), the room light and the room camera mix. Rooms come "
                        "from m_roomTemplates, placed m_roomSpacing apart.", "objects": objects}


def main():
    materials()
    picture_ids = finished_art()
    styles(picture_ids)
    room_keys = []
    rooms = (("GalleryRoom", "WallCream", [0, 1, 2, 3]), ("GardenRoom", "WallSage", [4, 5, 6, 7]),
             ("SkyRoom", "WallSky", [8, 9, 10, 11]))
    for name, wall, frames in rooms:
        path = "%s/%s.json" % (ROOT, "room_" + name[:-4].lower())
        write_json(path, room(name, wall, frames))
        room_keys.append(register("MetaRoom/Rooms/" + name, path[len("assets/"):], "template"))
    write_json(ROOT + "/meta_room_scene.json", scene(room_keys))
    register("MetaRoom/MetaRoomScene", "meta_room/rooms/meta_room_scene.json", "template")
    write_json(ROOT + "/passive_income_config.json",
               {"defaultValue": 20, "valueStep": 10, "defaultLimit": 100, "limitStep": 20, "timeStepMinutes": 10})
    register("Configs/PassiveIncomeConfig", "meta_room/rooms/passive_income_config.json", "json", ["Configs"])
    import make_meta_panel_template
    assert make_meta_panel_template.FRAMES == sum(len(frames) for _, _, frames in rooms), "one edit button a frame"
    write_json(PANEL, make_meta_panel_template.panel())
    register("MetaRoom/MetaGamePanel", "meta_room/meta_panel/meta_game_panel.json", "template", ["UI"],
             key="4fb6436c63fc243b9adc9386f77b71a4")
    if "--catalog" in sys.argv:
        for e in CATALOG:
            print("    " + json.dumps(e) + ",")


if __name__ == "__main__":
    main()
