#!/usr/bin/env python3
"""Writes the room visitors under assets/meta_room/visitors/: the characters (templates built
from the engine's shapes), their animation graph with its clips, their materials, the
reaction effects over their heads with their particle textures, and adds the catalogue
entries (labels "Runner", "MetaRoom") that are missing.

  tools/meta_room/make_visitors.py

Every character shares one skeleton of named parts (Model, Model/LegL, Model/LegR, Model/ArmL,
Model/ArmR, Model/Head, Model/Body) so that one animation graph moves them all; looks,
colours, speeds and timings live here. Keys are derived from the asset names, so they stay
the same from run to run.
"""
import hashlib, json, math, os, re, struct, zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "meta_room", "visitors")
LABELS = ["Runner", "MetaRoom"]
entries = []  # (key, name, path, type)


def key(name):
    return hashlib.md5(("skrivo/visitors/" + name).encode()).hexdigest()


def write(relpath, data):
    path = os.path.join(OUT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, bytes):
        open(path, "wb").write(data)
    else:
        with open(path, "w") as f:
            f.write(json.dumps(data, indent=1) + "\n")
    return os.path.relpath(path, ASSETS)


def asset(name, relpath, kind, data):
    entries.append((key(name), name, write(relpath, data), kind))
    return key(name)


def snake(name):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


# ---------------------------------------------------------------- particle textures
def png(width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def shape_texture(inside, size=64, samples=4):
    """White where `inside(u, v)` holds (u, v in -1..1, v up), antialiased, with a soft rim."""
    def pixel(x, y):
        hits = 0
        for sy in range(samples):
            for sx in range(samples):
                u = (x + (sx + 0.5) / samples) / size * 2 - 1
                v = 1 - (y + (sy + 0.5) / samples) / size * 2
                hits += inside(u, v)
        a = hits / (samples * samples)
        return (255, 255, 255, int(round(a * 255)))
    return png(size, size, pixel)


def heart(u, v):
    x, y = u * 1.25, v * 1.25 + 0.25
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def star(u, v, points=5, inner=0.45):
    r = math.hypot(u, v)
    a = (math.atan2(u, v) + math.pi / points) % (2 * math.pi / points) - math.pi / points
    # Radius of the star's edge at this angle: a line between an outer tip and an inner corner.
    tip = 0.95
    t = abs(a) / (math.pi / points)
    edge = 1 / ((1 - t) / tip + t / (tip * inner))
    return r <= edge


def sparkle(u, v):
    return (abs(u) * abs(v) < 0.012 and abs(u) + abs(v) < 1.0) or math.hypot(u, v) < 0.18


textures = {
    "Heart": asset("Visitors/Textures/Heart", "textures/heart.png", "texture", shape_texture(heart)),
    "Star": asset("Visitors/Textures/Star", "textures/star.png", "texture", shape_texture(star)),
    "Sparkle": asset("Visitors/Textures/Sparkle", "textures/sparkle.png", "texture", shape_texture(sparkle)),
}


# ---------------------------------------------------------------- materials
def material(name, shader, comment, keywords=(), **props):
    data = {"$comment": comment, "shader": shader, "properties": props}
    if keywords:
        data["keywords"] = list(keywords)
    return asset("Visitors/Materials/" + name, "materials/%s.json" % snake(name), "material", data)


# Every part of every visitor draws with one of three white materials and carries its own colour
# in its mesh (VisitorPartColor): a room of visitors is then a few merged batches, not one draw
# per colour.
PART_MATERIALS = {
    "matte": material("VisitorMatte", "Lit", "Skin and clothes; each part's colour is in its mesh.", _Color="#ffffff"),
    "glossy": material("VisitorGlossy", "Lit", "Hair, shoes and hats, with a soft shine.", _Color="#ffffff",
                       _Specular=0.25, _Glossiness=24),
    "flat": material("VisitorFlat", "Unlit", "Eyes, mouths, cheeks and strings: flat colours.", _Color="#ffffff"),
}
# Colour name -> (colour, material).
COLORS = {
    "skin_light": ("#ffd9bd", "matte"), "skin_tan": ("#e0a878", "matte"), "skin_dark": ("#8d5a3b", "matte"),
    "eyes": ("#2b2230", "flat"), "cheeks": ("#ff8a9a", "flat"), "string": ("#f5f5f5", "flat"),
    "hair_brown": ("#6b3e26", "glossy"), "hair_black": ("#2a2426", "glossy"), "hair_white": ("#eeeeee", "glossy"),
    "hair_ginger": ("#d9652b", "glossy"),
    "coral": ("#ff6f61", "matte"), "teal": ("#1fb5a8", "matte"), "mustard": ("#f2b632", "matte"),
    "violet": ("#8e5cd9", "matte"), "sky": ("#4aa3f0", "matte"),
    "navy": ("#2f3e66", "matte"), "brown": ("#7a5534", "matte"), "green": ("#4c9a3f", "matte"),
    "shoes": ("#3a3033", "glossy"), "red": ("#e53935", "glossy"),
}
BALLOON = material("Balloon", "Lit", "The kid's balloon: it sways (VERTEX_WAVE), each balloon in its own phase.",
                   keywords=["VERTEX_WAVE"], _Color="#ff4f7b", _Specular=0.6, _Glossiness=40, _WaveSpeed=1.6,
                   _WaveAmount=0.18)


def painted(color_name):
    """The renderer and colour components of a part of that colour."""
    color, kind = COLORS[color_name]
    return [{"type": "MeshRenderer", "m_materials": [PART_MATERIALS[kind]]},
            {"type": "VisitorPartColor", "m_color": color}]


def particle_material(name, texture, comment):
    return material(name, "Particle", comment, _MainTex={"texture": textures[texture]}, _Softness=0.0)


pmat = {
    "Heart": particle_material("ParticleHeart", "Heart", "Hearts rising over a visitor."),
    "Star": particle_material("ParticleStar", "Star", "Stars popping over a visitor."),
    "Sparkle": particle_material("ParticleSparkle", "Sparkle", "Glints around a visitor's head."),
}


# ---------------------------------------------------------------- the animation graph
PARTS = ["Model/LegL", "Model/LegR", "Model/ArmL", "Model/ArmR", "Model/Head", "Model/Body"]


def clip(name, length, wrap, pose_keys, bob=None):
    """pose_keys: part -> [(time, [x, y, z] degrees)]; parts left out rest at zero."""
    tracks = [{"path": "Model", "property": "localPosition", "interpolation": "Smooth",
               "keys": [{"time": t, "value": [0, y, 0]} for t, y in (bob or [(0, 0)])]}]
    for part in PARTS:
        keys = pose_keys.get(part, [(0, [0, 0, 0])])
        tracks.append({"path": part, "property": "localRotation", "interpolation": "Smooth",
                       "keys": [{"time": t, "value": v} for t, v in keys]})
    return {"name": name, "length": length, "wrap": wrap, "tracks": tracks}


def swing(amplitude, length, axis=0, base=(0, 0, 0), phase=1):
    """A part swinging about one axis: +a, -a, +a over the length (phase -1 starts at -a)."""
    def at(sign):
        v = list(base)
        v[axis] += sign * amplitude * phase
        return v
    return [(0, at(1)), (length / 2, at(-1)), (length, at(1))]


arm_l_rest, arm_r_rest = [0, 0, -5], [0, 0, 5]
clips = [
    clip("idle_stand", 2.4, "Loop", {
        "Model/ArmL": [(0, [0, 0, -4]), (1.2, [0, 0, -8]), (2.4, [0, 0, -4])],
        "Model/ArmR": [(0, [0, 0, 4]), (1.2, [0, 0, 8]), (2.4, [0, 0, 4])],
        "Model/Head": [(0, [-6, 0, 0]), (1.2, [-9, 4, 3]), (2.4, [-6, 0, 0])],
    }, bob=[(0, 0), (1.2, 0.012), (2.4, 0)]),
    clip("idle_admire", 3.0, "Loop", {
        "Model/ArmL": [(0, [28, 0, -12])], "Model/ArmR": [(0, [28, 0, 12])],
        "Model/Head": [(0, [-14, 0, -9]), (1.5, [-14, 0, 9]), (3.0, [-14, 0, -9])],
        "Model/Body": [(0, [4, 0, 0])],
    }, bob=[(0, 0), (1.5, 0.01), (3.0, 0)]),
    clip("idle_cheer", 0.8, "Loop", {
        "Model/ArmL": [(0, [-75, 0, 18]), (0.2, [-75, 0, -2]), (0.4, [-75, 0, 18]), (0.6, [-75, 0, -2]), (0.8, [-75, 0, 18])],
        "Model/ArmR": [(0, [-75, 0, -18]), (0.2, [-75, 0, 2]), (0.4, [-75, 0, -18]), (0.6, [-75, 0, 2]), (0.8, [-75, 0, -18])],
        "Model/Head": [(0, [-12, 0, 0])],
    }, bob=[(0, 0), (0.2, 0.035), (0.4, 0), (0.6, 0.035), (0.8, 0)]),
    clip("walk", 0.8, "Loop", {
        "Model/LegL": swing(28, 0.8, phase=-1), "Model/LegR": swing(28, 0.8),
        "Model/ArmL": swing(24, 0.8, base=arm_l_rest), "Model/ArmR": swing(24, 0.8, base=arm_r_rest, phase=-1),
        "Model/Body": swing(4, 0.8, axis=1),
    }, bob=[(0, 0), (0.2, 0.035), (0.4, 0), (0.6, 0.035), (0.8, 0)]),
    clip("walk_stroll", 1.1, "Loop", {
        "Model/LegL": swing(20, 1.1, phase=-1), "Model/LegR": swing(20, 1.1),
        "Model/ArmL": [(0, [30, 0, -12])], "Model/ArmR": [(0, [30, 0, 12])],
        "Model/Head": swing(6, 1.1, axis=1),
        "Model/Body": [(0, [5, 0, 0])],
    }, bob=[(0, 0), (0.275, 0.02), (0.55, 0), (0.825, 0.02), (1.1, 0)]),
    clip("surprised", 1.2, "Once", {
        "Model/ArmL": [(0, [0, 0, -5]), (0.18, [0, 0, -150]), (0.85, [0, 0, -140]), (1.2, [0, 0, -5])],
        "Model/ArmR": [(0, [0, 0, 5]), (0.18, [0, 0, 150]), (0.85, [0, 0, 140]), (1.2, [0, 0, 5])],
        "Model/Head": [(0, [0, 0, 0]), (0.18, [-18, 0, 0]), (0.85, [-15, 0, 0]), (1.2, [-6, 0, 0])],
        "Model/LegL": [(0, [0, 0, 0]), (0.1, [0, 0, 8]), (0.35, [0, 0, 0])],
        "Model/LegR": [(0, [0, 0, 0]), (0.1, [0, 0, -8]), (0.35, [0, 0, 0])],
    }, bob=[(0, 0), (0.2, 0.17), (0.4, 0), (1.2, 0)]),
]


def to(state, trigger, parameter=None, value=None):
    conditions = [{"parameter": trigger, "mode": "If"}]
    if parameter:
        conditions.append({"parameter": parameter, "mode": "Equals", "threshold": value})
    return {"to": state, "conditions": conditions, "duration": 0.15, "canTransitionToSelf": True}


animator = {
    "$comment": "The visitors' moves: Walk (WalkType 1 walk, 2 stroll), Idle (IdleType 1 stand, 2 admire, 3 cheer), "
                "NewPicture (surprised, then stand). Written by tools/meta_room/make_visitors.py.",
    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
                   {"name": "NewPicture", "type": "Trigger"},
                   {"name": "WalkType", "type": "Int", "default": 1}, {"name": "IdleType", "type": "Int", "default": 1}],
    "clips": clips,
    "layers": [{"name": "Base", "defaultState": "Idle1", "states": [
        {"name": "Idle1", "clip": "idle_stand", "loop": True},
        {"name": "Idle2", "clip": "idle_admire", "loop": True},
        {"name": "Idle3", "clip": "idle_cheer", "loop": True},
        {"name": "Walk1", "clip": "walk", "loop": True},
        {"name": "Walk2", "clip": "walk_stroll", "loop": True},
        {"name": "NewPicture", "clip": "surprised",
         "transitions": [{"to": "Idle1", "hasExitTime": True, "exitTime": 1.0, "duration": 0.2}]},
    ], "anyState": [
        to("Walk1", "Walk", "WalkType", 1), to("Walk2", "Walk", "WalkType", 2),
        to("Idle1", "Idle", "IdleType", 1), to("Idle2", "Idle", "IdleType", 2), to("Idle3", "Idle", "IdleType", 3),
        dict(to("NewPicture", "NewPicture"), duration=0.1),
    ]}],
}
ANIMATOR = asset("Visitors/Animator", "visitor_animator.json", "animator", animator)


# ---------------------------------------------------------------- characters
def part(pid, name, parent, position, shape=None, size=None, material_name=None, rotation=None, scale=None,
         extra=()):
    obj = {"id": pid, "name": name, "parent": parent, "position": position}
    if rotation:
        obj["rotation"] = rotation
    if scale is not None:
        obj["scale"] = scale
    comps = []
    if shape:
        filt = {"type": "MeshFilter", "m_shape": shape, "m_size": size}
        # Few segments keep every part small enough to be merged with its look-alikes.
        if shape in ("Sphere", "Capsule", "Cylinder"):
            filt["m_segments"] = 10
        comps += [filt] + painted(material_name)
    comps += list(extra)
    if comps:
        obj["components"] = comps
    return obj


def character(name, comment, skin, shirt, trousers, hair, speed, idles, walks, hair_style, extras=(), scale=1.0,
              skirt=False):
    """`speed` in metres a second: the walk clip's stride is about 1.1 m/s at full size, so feet do not slide."""
    objs = [{"id": "root", "name": name, "scale": scale, "components": [
        {"type": "NavMeshAgent", "m_speed": speed, "m_acceleration": 6.0, "m_angularSpeed": 360.0,
         "m_stoppingDistance": 0.1},
        {"type": "Animator"},
        {"type": "Visitor", "m_headTag": {"ref": "tag"}, "m_animatorController": ANIMATOR,
         "m_idleAnimationsCount": idles, "m_walkAnimationsCount": walks,
         "m_idleTimeBeforeBubble": {"min": 1.2, "max": 2.6}, "m_bubbleLifetime": {"min": 1.4, "max": 1.9},
         "m_idleTimeAfterBubble": {"min": 0.8, "max": 2.2},
         "m_pictureUnlockedAnimationTime": {"min": 1.0, "max": 1.3}}]}]
    objs.append({"id": "model", "name": "Model", "parent": "root"})
    for side, x in (("L", -0.085), ("R", 0.085)):
        objs.append(part("leg" + side, "Leg" + side, "model", [x, 0.46, 0]))
        objs.append(part("legMesh" + side, "LegMesh", "leg" + side, [0, -0.2, 0], "Capsule", [0.13, 0.46, 0.13],
                         skin if skirt else trousers))
        objs.append(part("shoe" + side, "Shoe", "leg" + side, [0, -0.42, 0.03], "Box", [0.13, 0.08, 0.21], "shoes"))
    objs.append(part("body", "Body", "model", [0, 0.44, 0]))
    objs.append(part("torso", "Torso", "body", [0, 0.27, 0], "Capsule", [0.36, 0.56, 0.3], shirt))
    if skirt:
        objs.append(part("skirt", "Skirt", "body", [0, 0.1, 0], "Cylinder", [0.44, 0.26, 0.44], shirt))
    for side, x, tilt in (("L", -0.215, -5), ("R", 0.215, 5)):
        objs.append(part("arm" + side, "Arm" + side, "model", [x, 0.92, 0]))
        objs.append(part("sleeve" + side, "Sleeve", "arm" + side, [0, -0.17, 0], "Capsule", [0.11, 0.4, 0.11], shirt))
        objs.append(part("hand" + side, "Hand", "arm" + side, [0, -0.38, 0], "Sphere", [0.11, 0.11, 0.11], skin))
    objs.append(part("head", "Head", "model", [0, 1.0, 0]))
    objs.append(part("face", "Face", "head", [0, 0.2, 0], "Sphere", [0.4, 0.4, 0.4], skin))
    for side, x in (("L", -0.075), ("R", 0.075)):
        objs.append(part("eye" + side, "Eye", "head", [x, 0.23, 0.175], "Sphere", [0.065, 0.065, 0.065], "eyes"))
        objs.append(part("cheek" + side, "Cheek", "head", [x * 1.6, 0.15, 0.16], "Sphere", [0.06, 0.06, 0.06],
                         "cheeks"))
    objs.append(part("mouth", "Mouth", "head", [0, 0.12, 0.19], "Box", [0.07, 0.02, 0.02], "eyes"))
    objs += hair_style(hair)
    objs.append({"id": "tag", "name": "HeadTag", "parent": "head", "position": [0, 0.6, 0]})
    objs += list(extras)
    return asset("Visitors/" + name, "%s.json" % snake(name), "template", {"$comment": comment, "objects": objs})


def short_hair(hair):
    return [part("hair", "Hair", "head", [0, 0.27, -0.03], "Sphere", [0.43, 0.43, 0.43], hair, scale=[1, 0.72, 1])]


def ponytail(hair):
    return short_hair(hair) + [part("tail", "Ponytail", "head", [0, 0.24, -0.23], "Sphere", [0.17, 0.17, 0.17], hair),
                               part("tail2", "Ponytail", "head", [0, 0.12, -0.26], "Sphere", [0.13, 0.13, 0.13], hair)]


def cap(hair):
    return short_hair(hair) + [part("cap", "Cap", "head", [0, 0.33, -0.01], "Sphere", [0.45, 0.45, 0.45], "red",
                                    scale=[1, 0.6, 1]),
                               part("visor", "Visor", "head", [0, 0.33, 0.2], "Box", [0.3, 0.03, 0.18], "red")]


def grandpa(hair):
    return [part("hairL", "Hair", "head", [-0.17, 0.22, -0.04], "Sphere", [0.12, 0.16, 0.2], hair),
            part("hairR", "Hair", "head", [0.17, 0.22, -0.04], "Sphere", [0.12, 0.16, 0.2], hair),
            part("moustache", "Moustache", "head", [0, 0.15, 0.19], "Box", [0.16, 0.04, 0.04], hair)]


def beret(hair):
    return short_hair(hair) + [part("beret", "Beret", "head", [0.04, 0.41, 0], "Sphere", [0.4, 0.4, 0.4], "violet",
                                    scale=[1, 0.3, 1], rotation=[0, 0, -12])]


# Held up at the right hand's height, the balloon hangs on the body, so waving arms leave it be.
balloon = [
    part("string", "BalloonString", "model", [0.27, 1.12, 0.02], "Cylinder", [0.012, 1.2, 0.012], "string"),
    {"id": "balloon", "name": "Balloon", "parent": "model", "position": [0.27, 1.9, 0.02], "components": [
        {"type": "MeshFilter", "m_shape": "Sphere", "m_size": [0.34, 0.4, 0.34], "m_segments": 12},
        {"type": "MeshRenderer", "m_materials": [BALLOON]},
        {"type": "VertexAnimationShifter"}]},
]

visitors = [
    character("VisitorGirl", "A girl in a coral dress with a ponytail.", "skin_light", "coral", "navy",
              "hair_brown", 1.1, 3, 2, ponytail, skirt=True),
    character("VisitorBoy", "A boy in a teal shirt and a red cap.", "skin_tan", "teal", "navy", "hair_black",
              1.15, 3, 1, cap),
    character("VisitorGrandpa", "A grandpa in a mustard cardigan with white hair and a moustache.", "skin_light",
              "mustard", "brown", "hair_white", 0.8, 2, 2, grandpa),
    character("VisitorArtist", "An artist in a violet beret.", "skin_dark", "sky", "brown", "hair_black", 1.05, 3, 2,
              beret),
    character("VisitorKid", "A small kid with a balloon.", "skin_tan", "mustard", "green", "hair_ginger", 0.85, 3, 1,
              short_hair, extras=balloon, scale=0.78),
]


# ---------------------------------------------------------------- reactions
def reaction(name, comment, particle, colors, count, for_new, size=(0.16, 0.24), speed=(0.5, 0.9), lifetime=1.4,
             gravity=-0.04, shape="Cone", angle=28, rate=0.0):
    settings = {"duration": lifetime, "looping": False, "playOnAwake": False,
                "startLifetime": {"min": lifetime, "max": lifetime},
                "startSpeed": {"min": speed[0], "max": speed[1]}, "startSize": {"min": size[0], "max": size[1]},
                "startColor": colors[0], "startColorMax": colors[1], "randomStartColor": True,
                "gravityModifier": gravity, "rateOverTime": rate, "bursts": [{"time": 0, "count": count}],
                "shape": shape, "radius": 0.12, "angle": angle, "space": "World", "maxParticles": 40,
                "endColorMultiplier": "#ffffff00", "endSizeMultiplier": 0.7}
    return asset("Visitors/Reactions/" + name, "reactions/%s.json" % snake(name), "template", {
        "$comment": comment,
        "objects": [{"id": "root", "name": name, "components": [
            {"type": "ParticleSystem", "m_materials": [pmat[particle]], "m_settings": settings},
            {"type": "VisitorReactionView", "m_forNewPictureOpened": for_new, "m_particleSystem": {"ref": "root"}}]}]})


reactions = [
    reaction("Hearts", "A few hearts float up: the visitor likes the picture.", "Heart", ["#ff4f7bff", "#ff8fb0ff"],
             4, False),
    reaction("Stars", "Yellow stars pop up: the visitor is impressed.", "Star", ["#ffd23fff", "#ffae00ff"], 5, False,
             speed=(0.6, 1.1)),
    reaction("Sparkles", "Glints twinkle round the head: the visitor is curious.", "Sparkle",
             ["#ffffffff", "#bfe6ffff"], 7, False, size=(0.12, 0.2), speed=(0.3, 0.6), shape="Sphere", gravity=0.0),
    reaction("NewPictureHearts", "A burst of hearts for a newly uncovered picture.", "Heart",
             ["#ff2d6aff", "#ffa3c0ff"], 10, True, size=(0.18, 0.3), speed=(0.8, 1.5), lifetime=1.8, angle=45),
    reaction("NewPictureStars", "A shower of stars for a newly uncovered picture.", "Star", ["#ffd23fff", "#ff7a00ff"],
             12, True, size=(0.16, 0.28), speed=(0.9, 1.6), lifetime=1.8, angle=50),
]

# ---------------------------------------------------------------- the catalogue
catalog_path = os.path.join(ASSETS, "catalog.json")
text = open(catalog_path).read()
known = set(re.findall(r'"key": "([0-9a-f]{32})"', text))
lines = ['    {"key": "%s", "name": "%s", "path": "%s", "type": "%s", "labels": %s}'
         % (k, name, path, kind, json.dumps(LABELS)) for k, name, path, kind in entries if k not in known]
if lines:
    end = text.rstrip().rfind("]")
    text = text[:end].rstrip() + ",\n" + ",\n".join(lines) + "\n  " + text[end:]
    open(catalog_path, "w").write(text)
print("%d visitor assets, %d added to the catalogue" % (len(entries), len(lines)))
print("visitors:", ", ".join('"%s"' % key("Visitors/" + v) for v in
                             ["VisitorGirl", "VisitorBoy", "VisitorGrandpa", "VisitorArtist", "VisitorKid"]))
print("reactions:", ", ".join('"%s"' % key("Visitors/Reactions/" + r) for r in
                              ["Hearts", "Stars", "Sparkles", "NewPictureHearts", "NewPictureStars"]))
