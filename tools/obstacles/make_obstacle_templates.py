#!/usr/bin/env python3
"""Writes the obstacle templates and materials under assets/runner/obstacles/ and adds their
entries (labels "Runner", "Obstacles") to assets/catalog.json when they are missing; the
obstacles' sounds (made by make_obstacle_sounds.sh) get catalogue entries labelled "Audio" and
their names in the audio database assets/sounds/audio_database.json.

  tools/obstacles/make_obstacle_templates.py

Shapes, sizes, colours and timings of the glasses and animated obstacles live here; run it
again after changing them. Keys are derived from the asset names, so they stay the same.
"""
import hashlib, json, math, os, re, sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "runner", "obstacles")
LABELS = ["Runner", "Obstacles"]
OBSTACLE_LAYER = 7
entries = []  # (key, name, path, type)


def key(name):
    return hashlib.md5(("skrivo/obstacles/" + name).encode()).hexdigest()


def asset(name, relpath, kind, data):
    path = os.path.join(OUT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")
    entries.append((key(name), name, os.path.relpath(path, ASSETS), kind))
    return key(name)


def material(name, shader, comment, **props):
    return asset("Obstacles/Materials/" + name, "materials/%s.json" % snake(name), "material",
                 {"$comment": comment, "shader": shader, "properties": props})


def snake(name):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


def mesh(shape, **fields):
    return [{"type": "MeshFilter"}, dict({"type": "ProceduralMesh", "m_shape": shape}, **fields)]


def shape(kind, size, segments=0):
    filt = {"type": "MeshFilter", "m_shape": kind, "m_size": size}
    if segments:
        filt["m_segments"] = segments
    return [filt]


def renderer(*materials):
    return [{"type": "MeshRenderer", "m_materials": list(materials)}]


def trigger(z, width=4.2, depth=1.2, extra=()):
    comps = [{"type": "BoxCollider", "m_isTrigger": True, "m_size": [width, 1.6, depth], "m_center": [0, 0.8, 0]}]
    return {"id": "trigger", "name": "Trigger", "position": [0, 0, z], "components": comps + list(extra)}


# ---------------------------------------------------------------- materials
mat = {}
mat["glass"] = material("GlassPane", "LiquidGlass", "The pane and its liquid; the glass sets _Color and _ColorBack to its colour.",
                        _Color="#e53935", _ColorBack="#e53935", _FillLevel=0.2, _GlassAlpha=0.3, _LiquidAlpha=0.88,
                        _FresnelColor="#ffffffd0", _FresnelPower=2.5)
mat["cut"] = material("GlassCut", "Glass", "Faces cut by the shattering: bright, nearly clear glass.",
                      _Color="#ffffffc0", _ColorBack="#dcefffa0", _FresnelColor="#ffffffff", _FresnelPower=1.5)
mat["pad"] = material("GlassPad", "Lit", "The strip on the track in front of a glass; the glass sets _Color.", _Color="#e53935")
mat["frame"] = material("GlassFrame", "Lit", "The stand the pane is set in.", _Color="#8d99ae")
mat["spark"] = material("GlassSparks", "Particle", "Glints flying off a shattering pane.", _Color="#ffffff")
mat["cup"] = material("CupCeramic", "Lit", "Glazed mug.", _Color="#2bb3a3")
mat["cupInside"] = material("CupInside", "Lit", "Inside of the mug.", _Color="#e9f5f3")
for colour, value in (("Red", "#e53935"), ("Blue", "#1e88e5"), ("Yellow", "#fdd835"), ("Green", "#43a047"), ("Violet", "#8e24aa")):
    mat["pencil" + colour] = material("DecorPencil" + colour, "Pencil", "A pencil standing in the mug.",
                                      _Color=value, _ColorBack=value, _FresnelPower=3.0, _FresnelColor="#ffffff50")
mat["bookCover"] = material("BookCover", "Lit", "Hard cover of the book.", _Color="#c62828")
mat["bookPages"] = material("BookPages", "Lit", "Page edges.", _Color="#fbf3dc")
mat["bookGold"] = material("BookGold", "Lit", "Title band on the cover.", _Color="#f2c14e")
mat["staplerTop"] = material("StaplerTop", "Lit", "The stapler's arm.", _Color="#d32f2f")
mat["staplerBase"] = material("StaplerBase", "Lit", "The stapler's base.", _Color="#37474f")
mat["metal"] = material("Metal", "Lit", "Brushed steel.", _Color="#cfd8dc")
mat["ruler"] = material("RulerWood", "Lit", "Yellow wooden ruler.", _Color="#f9c846")
mat["rulerTicks"] = material("RulerTicks", "Lit", "The ruler's scale.", _Color="#3e2723")
mat["cactus"] = material("CactusGreen", "Lit", "The cactus.", _Color="#3f9b4a")
mat["flower"] = material("CactusFlower", "Lit", "The cactus's flower.", _Color="#ff5fa2")
mat["pot"] = material("Terracotta", "Lit", "Clay pot.", _Color="#d9774b")
mat["soil"] = material("Soil", "Lit", "Soil in the pot.", _Color="#5d4037")
mat["eraser"] = material("EraserRubber", "Lit", "Pink rubber.", _Color="#f48fb1")
mat["sleeve"] = material("EraserSleeve", "Lit", "The eraser's paper sleeve.", _Color="#1976d2")

# ---------------------------------------------------------------- the glass
fx = asset("Obstacles/GlassShatterFx", "glass_shatter_fx.json", "template", {
    "$comment": "Glints of a shattering pane; the glass creates and plays it.",
    "objects": [{"id": "root", "name": "GlassShatterFx", "components": [
        {"type": "ParticleSystem", "m_materials": [mat["spark"]], "m_settings": {
            "duration": 0.5, "looping": False, "playOnAwake": False,
            "startLifetime": {"min": 0.5, "max": 0.9}, "startSpeed": {"min": 2.5, "max": 6.0},
            "startSize": {"min": 0.08, "max": 0.2}, "startColor": "#ffffffff", "startColorMax": "#cfe8ffff",
            "randomStartColor": True, "gravityModifier": 0.8, "rateOverTime": 0, "bursts": [{"time": 0, "count": 45}],
            "shape": "Sphere", "radius": 0.6, "space": "World",
            "endColorMultiplier": "#ffffff00", "endSizeMultiplier": 0.3}},
        {"type": "FxController", "m_particleSystem": {"ref": "root"}, "m_duration": 1.0}]}]})

GLASS_COLOURS = ["Red", "Green", "Blue", "Orange", "Pink", "Yellow", "Violet", "White", "Grey"]
glass_keys = {}
for colour in GLASS_COLOURS:
    glass_keys[colour] = asset("Obstacles/Glass" + colour, "glass_%s.json" % colour.lower(), "template", {
        "$comment": "A %s glass across the track: a pencil of its colour entering the strip in front opens it." % colour.lower(),
        "objects": [
            {"id": "root", "name": "Glass " + colour},
            trigger(-2.6, extra=[{"type": "GlassTrigger"}]),
            {"id": "pad", "name": "Pad", "parent": "trigger", "position": [0, 0.012, 0],
             "components": shape("Box", [3.8, 0.02, 1.2]) + renderer(mat["pad"])},
            {"id": "frame", "name": "Frame", "position": [0, 0.09, 0],
             "components": mesh("RoundedBox", m_size=[3.9, 0.18, 0.4], m_radius=0.06) + renderer(mat["frame"])},
            {"id": "pane", "name": "Pane", "layer": OBSTACLE_LAYER, "position": [0, 0.98, 0], "components": [
                {"type": "MeshFilter", "m_shape": "Box", "m_size": [3.6, 1.6, 0.16]},
                {"type": "MeshRenderer", "m_materials": [mat["glass"]]},
                {"type": "BoxCollider", "m_size": [3.6, 1.6, 0.16]},
                {"type": "Glass", "m_color": colour, "m_triggerMaterial": {"ref": "pad"}, "m_glassMaterial": {"ref": "pane"},
                 "m_trigger": {"ref": "trigger"}, "m_shotPoint": {"ref": "shot"}, "m_material": mat["cut"],
                 "m_noize": 0.2, "m_force": 260, "m_partSlice": False, "m_iterations": 1, "m_fxPrefab": fx,
                 "m_throwingSettings": {"initialHeightDelta": 1, "timeToSetFromPosition": 0.1, "middlePointOffset": 0.5,
                                        "middlePointHeight": 2, "flyingTime": 0.2}},
                {"type": "LiquidWobble", "m_maxWobble": 0.03, "m_wobbleSpeed": 1, "m_recovery": 1}]},
            {"id": "shot", "name": "ShotPoint", "parent": "pane", "position": [0.0, 0.15, 0]},
        ]})

# ---------------------------------------------------------------- the falling book
book = asset("Obstacles/FallingBook", "falling_book.json", "template", {
    "$comment": "A big book standing on its edge; it falls flat toward the runner when the pencils reach it.",
    "objects": [
        {"id": "root", "name": "Falling Book", "components": [
            {"type": "FallingObject", "trigger": {"ref": "trigger"}, "itemRigidbody": {"ref": "book"}, "isNeedFalling": True,
             "forceVector": [0, 0, -1.5], "torqueVector": [-3.5, 0, 0], "forceMode": "VelocityChange",
             "makeKinematicDelay": 2.0, "m_soundName": "book_fall", "m_soundDelay": 0.45}]},
        trigger(-4.2, extra=[{"type": "AnimationTrigger"}]),
        {"id": "book", "name": "Book", "layer": OBSTACLE_LAYER, "position": [0, 1.15, 0], "components": [
            {"type": "Rigidbody", "m_mass": 2, "m_isKinematic": True},
            {"type": "BoxCollider", "m_size": [1.7, 2.3, 0.42]}]},
        {"id": "front", "name": "Front Cover", "parent": "book", "position": [0, 0, -0.18],
         "components": mesh("RoundedBox", m_size=[1.7, 2.3, 0.06], m_radius=0.025) + renderer(mat["bookCover"])},
        {"id": "back", "name": "Back Cover", "parent": "book", "position": [0, 0, 0.18],
         "components": mesh("RoundedBox", m_size=[1.7, 2.3, 0.06], m_radius=0.025) + renderer(mat["bookCover"])},
        {"id": "spine", "name": "Spine", "parent": "book", "position": [-0.83, 0, 0],
         "components": mesh("RoundedBox", m_size=[0.08, 2.3, 0.42], m_radius=0.035) + renderer(mat["bookCover"])},
        {"id": "pages", "name": "Pages", "parent": "book", "position": [0.02, 0, 0],
         "components": shape("Box", [1.62, 2.22, 0.31]) + renderer(mat["bookPages"])},
        {"id": "band1", "name": "Title Band", "parent": "book", "position": [0, 0.55, -0.215],
         "components": shape("Box", [1.3, 0.16, 0.01]) + renderer(mat["bookGold"])},
        {"id": "band2", "name": "Author Band", "parent": "book", "position": [0, 0.25, -0.215],
         "components": shape("Box", [0.8, 0.07, 0.01]) + renderer(mat["bookGold"])},
    ]})

# ---------------------------------------------------------------- the cup with pencils
CUP_HEIGHT, CUP_RADIUS, WALL = 1.1, 0.52, 0.07
cup_profile = [[0, 0], [CUP_RADIUS - 0.04, 0], [CUP_RADIUS, 0.05], [CUP_RADIUS + 0.04, CUP_HEIGHT],
               [CUP_RADIUS + 0.04 - WALL, CUP_HEIGHT], [CUP_RADIUS - WALL, 0.1], [0, 0.1]]
cup_objects = [
    {"id": "root", "name": "Cup With Pencils", "components": [
        {"type": "CupWithPencils", "trigger": {"ref": "trigger"}, "itemRigidbody": {"ref": "cup"}, "isNeedFalling": True,
         "forceVector": [0, 0, -2.6], "forceMode": "Impulse", "makeKinematicDelay": 2.5, "forceVerticalOffset": 0.95,
         "pencils": [{"ref": "p%d" % i} for i in range(5)], "pencilsMoveOffset": 2.3, "pencilsPunchDelay": 0.45,
         "pencilsMoveDuration": 0.3, "pencilsMoveDelay": 0.15, "m_soundName": "cup_spill", "m_soundDelay": -1}]},
    trigger(-4.0, extra=[{"type": "AnimationTrigger"}]),
    {"id": "cup", "name": "Cup", "layer": OBSTACLE_LAYER, "components": [
        {"type": "Rigidbody", "m_mass": 1, "m_isKinematic": True},
        {"type": "BoxCollider", "m_size": [0.9, 0.1, 0.9], "m_center": [0, 0.05, 0]}]},
    {"id": "body", "name": "Body", "parent": "cup",
     "components": mesh("Lathe", m_profile=cup_profile, m_segments=40) + renderer(mat["cup"])},
    {"id": "inside", "name": "Inside", "parent": "cup",
     "components": mesh("Lathe", m_profile=[[0, 0.105], [CUP_RADIUS - WALL - 0.005, 0.105]], m_segments=40) + renderer(mat["cupInside"])},
    {"id": "handle", "name": "Handle", "parent": "cup", "layer": OBSTACLE_LAYER, "position": [CUP_RADIUS + 0.02, 0.58, 0],
     "components": mesh("Torus", m_radius=0.3, m_tubeRadius=0.07, m_arcDegrees=200, m_segments=24) + renderer(mat["cup"]) +
     [{"type": "BoxCollider", "m_size": [0.3, 0.6, 0.14], "m_center": [0.2, 0, 0]}]},
]
# The walls as a ring of boxes, so that the cup is hollow for what falls out of it.
for i in range(8):
    a = 360.0 / 8 * i
    r = CUP_RADIUS - WALL / 2 + 0.02
    cup_objects.append({"id": "wall%d" % i, "name": "Wall %d" % (i + 1), "parent": "cup", "layer": OBSTACLE_LAYER,
                        "position": [round(r * math.cos(math.radians(a)), 4), CUP_HEIGHT / 2, round(-r * math.sin(math.radians(a)), 4)],
                        "rotation": [0, a, 0],
                        "components": [{"type": "BoxCollider", "m_size": [WALL + 0.02, CUP_HEIGHT, 2 * r * math.tan(math.radians(22.5)) + 0.02]}]})
pencil_spots = [(-0.2, -0.12, 8, -6, "Red"), (0.18, -0.1, -7, 5, "Blue"), (0.02, 0.18, 3, 9, "Yellow"),
                (-0.17, 0.14, -5, -8, "Green"), (0.2, 0.14, 6, -4, "Violet")]
for i, (x, z, tx, tz, colour) in enumerate(pencil_spots):
    cup_objects.append({"id": "p%d" % i, "name": "Pencil %d" % (i + 1), "parent": "cup", "layer": OBSTACLE_LAYER,
                        "position": [x, 1.55 + 0.05 * (i % 2), z], "rotation": [180 + tx, 0, tz], "components": [
                            {"type": "Rigidbody", "m_mass": 0.2, "m_isKinematic": True},
                            {"type": "CapsuleCollider", "m_radius": 0.07, "m_height": 1.25, "m_center": [0, 0.62, 0]},
                            {"type": "MeshFilter", "m_shape": "Pencil", "m_size": [0.15, 1.25, 0.15]},
                            {"type": "MeshRenderer", "m_materials": [mat["pencil" + colour], mat["pencil" + colour]]}]})
cup = asset("Obstacles/CupWithPencils", "cup_with_pencils.json", "template", {
    "$comment": "A mug full of pencils: it tips toward the runner and the pencils jump out across the track.",
    "objects": cup_objects})

# ---------------------------------------------------------------- the stapler
stapler = asset("Obstacles/Stapler", "stapler.json", "template", {
    "$comment": "A stapler waiting at the side of the track; it slides across and snaps shut when the pencils come.",
    "objects": [
        {"id": "root", "name": "Stapler", "components": [
            {"type": "Stapler", "trigger": {"ref": "trigger"}, "root": {"ref": "body"}, "targetPoint": {"ref": "target"},
             "rotatingObject": {"ref": "arm"}, "enableOnStart": True, "moveDuration": 0.35, "moveEase": "OutCubic",
             "targetAngle": [0, 0, 0], "moveDelay": 0.3, "animDuration": 0.12, "animEase": "InCubic",
             "m_soundName": "stapler_snap", "m_soundDelay": 0.05}]},
        trigger(-3.6, extra=[{"type": "AnimationTrigger"}]),
        {"id": "target", "name": "Target", "position": [0.2, 0, 0]},
        {"id": "body", "name": "Body", "layer": OBSTACLE_LAYER, "position": [3.2, 0, 0], "components": [
            {"type": "Rigidbody", "m_isKinematic": True},
            {"type": "BoxCollider", "m_size": [2.4, 0.28, 0.62], "m_center": [0, 0.14, 0]}]},
        {"id": "base", "name": "Base", "parent": "body", "position": [0, 0.1, 0],
         "components": mesh("RoundedBox", m_size=[2.4, 0.2, 0.62], m_radius=0.08) + renderer(mat["staplerBase"])},
        {"id": "anvil", "name": "Anvil", "parent": "body", "position": [-0.85, 0.205, 0],
         "components": shape("Box", [0.5, 0.02, 0.3]) + renderer(mat["metal"])},
        {"id": "hinge", "name": "Hinge", "parent": "body", "position": [1.0, 0.33, 0], "rotation": [90, 0, 0],
         "components": shape("Cylinder", [0.2, 0.5, 0.2], 16) + renderer(mat["metal"])},
        {"id": "arm", "name": "Arm", "parent": "body", "layer": OBSTACLE_LAYER, "position": [1.0, 0.33, 0], "rotation": [0, 0, -24],
         "components": [{"type": "BoxCollider", "m_size": [2.2, 0.3, 0.56], "m_center": [-1.0, 0.1, 0]}]},
        {"id": "top", "name": "Top", "parent": "arm", "position": [-1.0, 0.12, 0],
         "components": mesh("RoundedBox", m_size=[2.25, 0.26, 0.54], m_radius=0.11) + renderer(mat["staplerTop"])},
        {"id": "plate", "name": "Plate", "parent": "arm", "position": [-1.05, -0.02, 0],
         "components": shape("Box", [1.9, 0.05, 0.42]) + renderer(mat["metal"])},
        {"id": "cap", "name": "Cap", "parent": "arm", "position": [-2.05, 0.1, 0],
         "components": mesh("RoundedBox", m_size=[0.2, 0.3, 0.56], m_radius=0.09) + renderer(mat["staplerBase"])},
    ]})

# ---------------------------------------------------------------- the rotating ruler
ruler_objects = [
    {"id": "root", "name": "Rotating Ruler", "components": [
        {"type": "RotatingObject", "trigger": {"ref": "trigger"}, "movingTransform": {"ref": "spinner"}, "speed": 140,
         "isPlaying": False}]},
    trigger(-3.8, extra=[{"type": "AnimationTrigger"}]),
    {"id": "post", "name": "Post", "layer": OBSTACLE_LAYER, "position": [0, 0.22, 0],
     "components": shape("Cylinder", [0.22, 0.44, 0.22], 20) + renderer(mat["metal"]) +
     [{"type": "CapsuleCollider", "m_radius": 0.11, "m_height": 0.44}]},
    {"id": "spinner", "name": "Spinner", "layer": OBSTACLE_LAYER, "position": [0, 0.46, 0], "components": [
        {"type": "Rigidbody", "m_isKinematic": True},
        {"type": "BoxCollider", "m_size": [3.6, 0.1, 0.42]}]},
    {"id": "ruler", "name": "Ruler", "parent": "spinner",
     "components": mesh("RoundedBox", m_size=[3.6, 0.08, 0.42], m_radius=0.03) + renderer(mat["ruler"])},
    {"id": "pin", "name": "Pin", "parent": "spinner", "position": [0, 0.05, 0],
     "components": shape("Cylinder", [0.14, 0.04, 0.14], 16) + renderer(mat["metal"])},
]
for i in range(-16, 17):
    if i == 0:
        continue
    long = i % 5 == 0
    ruler_objects.append({"id": "tick%d" % (i + 16), "name": "Tick", "parent": "spinner",
                          "position": [round(i * 0.1, 3), 0.042, 0.21 - (0.08 if long else 0.05)],
                          "components": shape("Box", [0.018, 0.006, 0.16 if long else 0.1]) + renderer(mat["rulerTicks"])})
ruler = asset("Obstacles/RotatingRuler", "rotating_ruler.json", "template", {
    "$comment": "A ruler on a pin that starts sweeping round when the pencils reach it.", "objects": ruler_objects})

# ---------------------------------------------------------------- the cactus
pot_profile = [[0, 0], [0.36, 0], [0.42, 0.46], [0.5, 0.48], [0.5, 0.6], [0.44, 0.6], [0.41, 0.5], [0, 0.5]]
cactus = asset("Obstacles/Cactus", "cactus.json", "template", {
    "$comment": "A pot that grows a cactus in three stages when the pencils reach it: a column, an arm, another arm and a flower.",
    "objects": [
        {"id": "root", "name": "Cactus", "components": [
            {"type": "CactusBlendshapesAnimation", "trigger": {"ref": "trigger"},
             "skinnedMeshRenderers": [{"ref": "stage1"}, {"ref": "stage2"}, {"ref": "stage3"}], "speedList": [200, 100, 50],
             "m_soundName": "cactus_grow"}]},
        trigger(-3.0, extra=[{"type": "AnimationTrigger"}]),
        {"id": "pot", "name": "Pot", "layer": OBSTACLE_LAYER,
         "components": mesh("Lathe", m_profile=pot_profile, m_segments=36) + renderer(mat["pot"]) +
         [{"type": "BoxCollider", "m_size": [1.3, 1.9, 0.8], "m_center": [0, 0.95, 0]}]},
        {"id": "soil", "name": "Soil", "parent": "pot",
         "components": mesh("Lathe", m_profile=[[0, 0.52], [0.43, 0.52]], m_segments=36) + renderer(mat["soil"])},
    ] + [{"id": "stage%d" % (k + 1), "name": "Stage %d" % (k + 1), "position": [0, 0.5, 0],
          "components": [{"type": "MeshFilter"}, {"type": "ProceduralMesh", "m_shape": "CactusStage", "m_stage": k},
                         {"type": "SkinnedMeshRenderer", "m_materials": [mat["cactus"], mat["flower"]]}]} for k in range(3)]})

# ---------------------------------------------------------------- the bobbing eraser
eraser = asset("Obstacles/BobbingEraser", "bobbing_eraser.json", "template", {
    "$comment": "An eraser bouncing up and down over the track on its own: pass under it while it is up.",
    "objects": [
        {"id": "root", "name": "Bobbing Eraser", "components": [
            {"type": "MovingObject", "movingTransform": {"ref": "eraser"}, "cycleDuration": 0.7, "maxHeight": 1.5,
             "easeType": "InOutSine"}]},
        {"id": "eraser", "name": "Eraser", "layer": OBSTACLE_LAYER, "position": [0, 0.3, 0], "components": [
            {"type": "Rigidbody", "m_isKinematic": True},
            {"type": "BoxCollider", "m_size": [1.5, 0.55, 0.8]}]},
        {"id": "rubber", "name": "Rubber", "parent": "eraser",
         "components": mesh("RoundedBox", m_size=[1.5, 0.55, 0.8], m_radius=0.14) + renderer(mat["eraser"])},
        {"id": "sleeve", "name": "Sleeve", "parent": "eraser", "position": [0.25, 0, 0],
         "components": mesh("RoundedBox", m_size=[0.85, 0.59, 0.84], m_radius=0.06) + renderer(mat["sleeve"])},
    ]})

# ---------------------------------------------------------------- the sounds
SOUNDS = ["book_fall", "cup_spill", "stapler_snap", "cactus_grow"]
sound_entries = [(key("Sounds/" + n), "Sounds/" + n, "runner/obstacles/sounds/%s.ogg" % n, "audio") for n in SOUNDS]
database_path = os.path.join(ASSETS, "sounds", "audio_database.json")
database = json.load(open(database_path))
names = {clip["audioClipName"] for clip in database["audioClips"]}
added = [{"audioClipName": n, "audioClip": key("Sounds/" + n), "volume": 1.0} for n in SOUNDS if n not in names]
if added:
    database["audioClips"].extend(added)
    with open(database_path, "w") as f:
        f.write(json.dumps(database, indent=2) + "\n")

# ---------------------------------------------------------------- the catalogue
catalog_path = os.path.join(ASSETS, "catalog.json")
text = open(catalog_path).read()
known = set(re.findall(r'"key": "([0-9a-f]{32})"', text))
lines = []
for k, name, path, kind in entries + sound_entries:
    if k in known:
        continue
    labels = ["Audio"] if kind == "audio" else LABELS
    lines.append('    {"key": "%s", "name": "%s", "path": "%s", "type": "%s", "labels": %s}'
                 % (k, name, path, kind, json.dumps(labels)))
if lines:
    end = text.rstrip().rfind("]")
    body = text[:end].rstrip()
    text = body + ",\n" + ",\n".join(lines) + "\n  " + text[end:]
    open(catalog_path, "w").write(text)
print("%d obstacle assets, %d added to the catalogue" % (len(entries), len(lines)))
