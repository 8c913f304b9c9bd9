#!/usr/bin/env python3
"""Builds the runner's templates and the level templates from the designers' level files.

A designer writes assets/levels/design/<sublevel>.json (see docs/levels.md): the track length
or its curve, the start colours, and the items along the track. This script turns each into the
template the game loads (assets/levels/<sublevel>.json), writes the runner, pencil and camera
rig templates and the materials under assets/runner/, and lists them all in assets/catalog.json
under the label "Runner" (levels under "Levels"). Run it after changing a design file:

    python3 tools/levels/build_levels.py
"""
import hashlib, json, math, os, sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

def key(name):
    return hashlib.md5(("skrivo/" + name).encode()).hexdigest()

MATERIALS = {
    "Runner/Materials/Pencil": {"shader": "Pencil", "properties": {"_Color": "#ffffff", "_FresnelPower": 3.0, "_FresnelColor": "#ffffff50", "_WorldScale": 1.0}},
    "Runner/Materials/Trail": {"shader": "Trail", "properties": {"_Color": "#ffffff"}},
    "Runner/Materials/Track": {"shader": "Lit", "properties": {"_Color": "#f6f1e6"}},
    "Runner/Materials/Border": {"shader": "Lit", "properties": {"_Color": "#ff8fa3"}},
    "Runner/Materials/Desk": {"shader": "Lit", "properties": {"_Color": "#b98a5e"}},
    "Runner/Materials/Coin": {"shader": "Lit", "properties": {"_Color": "#ffc61a"}},
    "Runner/Materials/CoinRim": {"shader": "Lit", "properties": {"_Color": "#e09a00"}},
    "Runner/Materials/Key": {"shader": "Lit", "properties": {"_Color": "#ffd54f"}},
    "Runner/Materials/FinishDark": {"shader": "Lit", "properties": {"_Color": "#2e2a40"}},
    "Runner/Materials/FinishLight": {"shader": "Lit", "properties": {"_Color": "#ffffff"}},
    "Runner/Materials/Pedestal": {"shader": "Lit", "properties": {"_Color": "#7e57c2"}},
}
M = {n.split("/")[-1]: key(n) for n in MATERIALS}

PENCIL = "Runner/Pencil"; RUNNER = "Runner/Runner"; RIG = "Runner/CameraRig"; EPIC_MODEL = "Runner/EpicPencilModel"

def pencil_model_objects(parent, trail=True, prefix=""):
    objs = [{"id": prefix + "model", "name": "Model", "parent": parent,
             "components": [{"type": "PencilModel", "m_renderers": [{"ref": prefix + "body"}],
                             "m_trails": [{"ref": prefix + "trail"}] if trail else []}]},
            {"id": prefix + "body", "name": "Body", "parent": prefix + "model",
             "components": [{"type": "MeshFilter", "m_shape": "DrawingPencil", "m_size": [0.24, 1.1, 0.24]},
                            {"type": "SkinnedMeshRenderer", "m_materials": [M["Pencil"], M["Pencil"]]}]}]
    if trail:
        objs.append({"id": prefix + "trail", "name": "Line", "parent": prefix + "model", "position": [0, 0.02, 0],
                     "rotation": [90, 0, 0],
                     "components": [{"type": "TrailRenderer", "m_time": 4.0, "m_minVertexDistance": 0.1,
                                     "m_startWidth": 0.2, "m_endWidth": 0.16, "m_alignment": "TransformZ",
                                     "m_emitting": False, "m_materials": [M["Trail"]]}]})
    return objs

# Every pencil, carried from the start or lying on the track, has the same values and the same
# trigger (switched on while it is carried: it catches lying pencils and meets obstacles).
PENCIL_FIELDS = {"m_drawingTime": 5.0, "m_fallForce": [1.2, 1.5, 0], "m_fallTorque": [0, 0, -4]}
PENCIL_TRIGGER = {"name": "Trigger", "layer": 6, "tag": "Pencil",
                  "components": [{"type": "CapsuleCollider", "m_isTrigger": True, "m_center": [0, 0.55, 0], "m_radius": 0.14, "m_height": 1.1}]}

def pencil_template():
    return {"$comment": "A pencil: upright, point down; the line it draws; its trigger (on while carried) and its solid body (used when it falls).",
            "objects": [
                {"id": "root", "name": "Pencil", "layer": 6, "tag": "Pencil",
                 "components": [
                     dict(PENCIL_FIELDS, **{"type": "Pencil", "m_defaultPencilModel": {"ref": "model"}, "m_pencilModelRoot": {"ref": "modelRoot"},
                      "m_triggerCollider": {"ref": "trigger"}, "m_rigidbodyCollider": {"ref": "root"}, "m_fxUpgrade": {"ref": "upgrade"}}),
                     {"type": "Rigidbody", "m_mass": 0.2, "m_isKinematic": True},
                     {"type": "BoxCollider", "m_center": [0, 0.55, 0], "m_size": [0.2, 1.1, 0.2]}]},
                dict(PENCIL_TRIGGER, id="trigger"),
                {"id": "modelRoot", "name": "ModelRoot"},
                {"id": "upgrade", "name": "UpgradeFx", "active": False, "position": [0, 1.25, 0],
                 "components": [{"type": "MeshFilter", "m_shape": "Sphere", "m_size": [0.18, 0.18, 0.18]},
                                {"type": "MeshRenderer", "m_materials": [M["Key"]]}]},
            ] + pencil_model_objects("modelRoot")}

def epic_model_template():
    t = {"$comment": "The epic skin's model: the pencil with a golden crown.", "objects": [
        {"id": "root", "name": "EpicModel", "components": [{"type": "PencilModel", "m_renderers": [{"ref": "body"}], "m_trails": [{"ref": "trail"}]}]},
        {"id": "body", "name": "Body", "components": [{"type": "MeshFilter", "m_shape": "DrawingPencil", "m_size": [0.26, 1.1, 0.26]},
                                                      {"type": "SkinnedMeshRenderer", "m_materials": [M["Pencil"], M["Pencil"]]}]},
        {"id": "crown", "name": "Crown", "parent": "body", "position": [0, 1.16, 0],
         "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.3, 0.12, 0.3]}, {"type": "MeshRenderer", "m_materials": [M["Key"]]}]},
        {"id": "trail", "name": "Line", "position": [0, 0.02, 0], "rotation": [90, 0, 0],
         "components": [{"type": "TrailRenderer", "m_time": 4.0, "m_minVertexDistance": 0.1, "m_startWidth": 0.24, "m_endWidth": 0.18,
                         "m_alignment": "TransformZ", "m_emitting": False, "m_materials": [M["Trail"]]}]}]}
    return t

def runner_template():
    return {"$comment": "The runner: rows of pencils under a moving root; the camera point ahead of it.",
            "objects": [
                {"id": "root", "name": "Runner", "components": [{
                    "type": "PlayerController", "m_cameraPoint": {"ref": "cam"}, "m_movingRoot": {"ref": "moving"},
                    "m_layoutPrototype": {"ref": "proto"}, "m_layoutOffset": -0.34, "m_inactiveLayoutsHeightOffset": 0.3,
                    "m_delayForLayoutRecalculation": 1.0, "m_maxAngle": 20, "m_unitToAngle": 5, "m_pushPencilForce": 3,
                    "m_sensitivityCoefficient": 1, "_sharpness": 0.08, "m_timeToIncreaseSpeed": 1.0,
                    "m_increaseSpeedCurve": {"keys": [{"time": 0, "value": 0.2, "outTangent": 0.8}, {"time": 1, "value": 1, "inTangent": 0.8}]},
                    "m_movementType": "Linear"}]},
                {"id": "moving", "name": "MovingRoot"},
                {"id": "rows", "name": "Rows", "parent": "moving"},
                {"id": "proto", "name": "Prototype", "parent": "rows",
                 "components": [{"type": "PencilsLayout", "m_itemsCount": 5, "m_itemSize": 0.34,
                                 "m_flyPencilCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}}]},
                {"id": "cam", "name": "CameraPoint", "position": [0, 0, 4.0]}]}

def rig_template():
    return {"$comment": "The level's camera rig: the real camera driven by a mixing camera of the runner and colouring cameras; the sun and the sky.",
            "objects": [
                {"id": "root", "name": "CameraRig", "components": [
                    {"type": "CameraManager", "m_mixingCamera": {"ref": "mixing"}, "m_camera": {"ref": "main"},
                     "m_defaultCamera": {"ref": "runnerCam"}, "m_defaultFov": 40, "m_fovForEachPencil": 0.5, "m_fovBlendTime": 0.2},
                    {"type": "SceneEnvironment", "m_ambient": "#8d8a9c", "m_skyTop": "#86c5f2", "m_skyBottom": "#fbf3e4"},
                    # A soft haze far down the track and the game's warm grade (tools/rendering/make_lut.py).
                    {"type": "LightSettings", "screenSpaceFog": True, "fogTopColor": "#d8ecfbc0", "fogBottomColor": "#fbf3e4a0",
                     "fogStart": 16, "fogLength": 40, "lut": "1542d5ccd9aea5b1d828ea4367c336f5", "lutIntensity": 0.65, "lutColors": 32}]},
                {"id": "main", "name": "Main Camera", "tag": "MainCamera", "position": [0, 7, -7], "rotation": [32, 0, 0],
                 "components": [{"type": "Camera", "m_fieldOfView": 40, "m_nearClipPlane": 0.3, "m_farClipPlane": 160, "m_clearFlags": "Sky"},
                                {"type": "CameraBrain", "m_defaultBlendTime": 0},
                                {"type": "VignetteRenderer", "tint": "#2a1f3a", "width": 0.16, "transparency": 0.35}]},
                {"id": "mixing", "name": "Mixing", "components": [{"type": "MixingCamera"}]},
                {"id": "runnerCam", "name": "runner", "parent": "mixing", "position": [0, 7, -7], "rotation": [32, 0, 0],
                 "components": [{"type": "VirtualCamera", "m_followOffset": [0, 7.0, -11.0], "m_offsetSpace": "Target",
                                 "m_lookAtOffset": [0, 0, 0], "m_fieldOfView": 40, "m_positionDamping": 0.12}]},
                {"id": "coloringCam", "name": "coloring", "parent": "mixing", "position": [0, 12, -4], "rotation": [60, 0, 0],
                 "components": [{"type": "VirtualCamera", "m_followOffset": [0, 10, -4], "m_offsetSpace": "Target", "m_fieldOfView": 45}]},
                {"id": "sun", "name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light", "m_color": "#fff4e6", "m_intensity": 1.0}]}]}

# ---- levels -------------------------------------------------------------------------------

class Level:
    def __init__(self, name):
        self.name = name; self.objects = []; self.n = 0; self.glasses = []
    def add(self, obj):
        self.n += 1; obj.setdefault("id", "o%d" % self.n); self.objects.append(obj); return obj["id"]

def yaw_deg(dx, dz):
    return math.degrees(math.atan2(dx, dz))

def catmull_rom(points, samples=12):
    """Centripetal Catmull-Rom through the points (ends duplicated), as the engine's spline."""
    pts = [points[0]] + points + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        def tj(ti, a, b):
            d = math.dist(a, b); return ti + max(d, 1e-4) ** 0.5
        t0 = 0; t1 = tj(t0, p0, p1); t2 = tj(t1, p1, p2); t3 = tj(t2, p2, p3)
        for s in range(samples):
            t = t1 + (t2 - t1) * s / samples
            def lerp(a, b, ta, tb):
                return [(tb - t) / (tb - ta) * a[k] + (t - ta) / (tb - ta) * b[k] for k in range(3)]
            a1 = lerp(p0, p1, t0, t1); a2 = lerp(p1, p2, t1, t2); a3 = lerp(p2, p3, t2, t3)
            b1 = lerp(a1, a2, t0, t2); b2 = lerp(a2, a3, t1, t3)
            out.append(lerp(b1, b2, t1, t2))
    out.append(list(points[-1]))
    return out

def track_piece(lv, parent, centre, yaw, length, width=3.6):
    pid = lv.add({"name": "TrackPiece", "parent": parent, "position": centre, "rotation": [0, yaw, 0]})
    lv.add({"name": "Surface", "parent": pid, "position": [0, -0.15, 0],
            "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [width, 0.3, length]},
                           {"type": "MeshRenderer", "m_materials": [M["Track"]]},
                           {"type": "BoxCollider", "m_size": [width, 0.3, length]}]})
    for side in (-1, 1):
        lv.add({"name": "Border", "parent": pid, "layer": 7, "tag": "Borders", "position": [side * (width / 2 + 0.1), 0.1, 0],
                "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [0.2, 0.4, length]},
                               {"type": "MeshRenderer", "m_materials": [M["Border"]]},
                               {"type": "BoxCollider", "m_size": [0.2, 0.4, length]}]})

def catalogue_path(name):
    with open(os.path.join(ASSETS, "catalog.json")) as f:
        for e in json.load(f)["assets"]:
            if e["name"] == name:
                return e["path"]
    sys.exit("no template named '%s' in assets/catalog.json" % name)

def prefixed_refs(value, prefix):
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            return {"ref": prefix + value["ref"]}
        return {k: prefixed_refs(v, prefix) for k, v in value.items()}
    if isinstance(value, list):
        return [prefixed_refs(v, prefix) for v in value]
    return value

def place_obstacle(lv, parent, item, pos, yaw):
    """Copies every object of the obstacle's template (the engine has no nested templates):
    ids get a prefix of their own, the template's root stands at the item's place (keeping its
    own height) and every Glass found is listed in the level's m_glasses."""
    with open(os.path.join(ASSETS, catalogue_path(item["template"]))) as f:
        objects = json.load(f)["objects"]
    lv.n += 1
    prefix = "ob%d_" % lv.n
    root_id = objects[0]["id"]
    for i, source in enumerate(objects):
        obj = prefixed_refs({k: v for k, v in source.items() if not k.startswith("$")}, prefix)
        obj["id"] = prefix + source["id"]
        if i == 0:
            obj["parent"] = parent
            own = source.get("position", [0, 0, 0])
            obj["position"] = [pos[0] + own[0], own[1], pos[2] + own[2]]
            obj["rotation"] = [0, yaw + item.get("turn", 0), 0]
        else:
            obj["parent"] = prefix + source.get("parent", root_id)
        for component in obj.get("components", []):
            component.update(item.get("fields", {}).get(component["type"], {}))
        if any(c["type"] == "Glass" for c in obj.get("components", [])):
            lv.glasses.append({"ref": obj["id"]})
        lv.objects.append(obj)

def place(lv, parent, item, pos, yaw, pencil_key):
    kind = item["type"]
    if kind == "pencil":
        lv.n += 1
        base = "p%d" % lv.n
        lv.objects.append({"id": base, "name": "TrackPencil", "parent": parent, "layer": 6, "tag": "Pencil",
                           "position": [pos[0], 0.12, pos[2]], "rotation": [90, yaw, 0],
                           "components": [
                               dict(PENCIL_FIELDS, **{"type": "Pencil", "m_defaultPencilModel": {"ref": base + "_model"},
                                "m_pencilModelRoot": {"ref": base + "_root"}, "m_rigidbodyCollider": {"ref": base},
                                "m_triggerCollider": {"ref": base + "_trigger"}}),
                               {"type": "ApplyColorLevelItem", "m_color": item["color"]},
                               {"type": "Rigidbody", "m_mass": 0.2, "m_isKinematic": True},
                               {"type": "BoxCollider", "m_center": [0, 0.55, 0], "m_size": [0.3, 1.1, 0.3]}]})
        lv.objects.append(dict(PENCIL_TRIGGER, id=base + "_trigger", parent=base))
        lv.objects.append({"id": base + "_root", "name": "ModelRoot", "parent": base})
        lv.objects += pencil_model_objects(base + "_root", prefix=base + "_")
    elif kind == "coin":
        cid = lv.add({"name": "Coin", "parent": parent, "position": [pos[0], 0.55, pos[2]], "rotation": [0, yaw, 0],
                      "components": [{"type": "CoinLevelItem", "m_moneyCount": item.get("money", 5),
                                      "m_scaleOnCollectCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": -0.2}, {"time": 1, "value": 1}]}},
                                     {"type": "SphereCollider", "m_isTrigger": True, "m_radius": 0.4}]})
        lv.add({"name": "Face", "parent": cid, "rotation": [90, 0, 0],
                "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.55, 0.09, 0.55], "m_segments": 28},
                               {"type": "MeshRenderer", "m_materials": [M["Coin"]]}]})
        lv.add({"name": "Mark", "parent": cid, "position": [0, 0, -0.05],
                "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [0.1, 0.3, 0.02]},
                               {"type": "MeshRenderer", "m_materials": [M["CoinRim"]]}]})
    elif kind == "key":
        kid = lv.add({"name": "KeyPart", "parent": parent, "position": [pos[0], 0.6, pos[2]], "rotation": [0, yaw, 0],
                      "components": [{"type": "KeyLevelItem", "m_parts": []}, {"type": "BoxCollider", "m_isTrigger": True, "m_size": [0.8, 0.8, 0.8]}]})
        parts = []
        shapes = [("Bow", "Cylinder", [0.5, 0.1, 0.5], [90, 0, 0], [0, 0.15, 0]),
                  ("Shaft", "Box", [0.12, 0.7, 0.08], [0, 0, 0], [0, -0.1, 0]),
                  ("Bit", "Box", [0.3, 0.12, 0.08], [0, 0, 0], [0.12, -0.4, 0])]
        for i, (nm, shape, size, rot, p) in enumerate(shapes):
            parts.append({"ref": lv.add({"name": "Part%d_%s" % (i, nm), "parent": kid, "position": p, "rotation": rot,
                                         "components": [{"type": "MeshFilter", "m_shape": shape, "m_size": size},
                                                        {"type": "MeshRenderer", "m_materials": [M["Key"]]}]})})
        next(o for o in lv.objects if o["id"] == kid)["components"][0]["m_parts"] = parts
    elif kind == "bonus":
        bid = lv.add({"name": "BonusPencil", "parent": parent, "position": [pos[0], 0, pos[2]], "rotation": [0, yaw, 0],
                      "components": [{"type": "BonusPencilLevelItem", "m_colorType": item["color"], "m_pencilPrefab": key(PENCIL)},
                                     {"type": "SphereCollider", "m_isTrigger": True, "m_center": [0, 0.6, 0], "m_radius": 0.45}]})
        lv.add({"name": "Pedestal", "parent": bid, "position": [0, 0.05, 0],
                "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.7, 0.1, 0.7]}, {"type": "MeshRenderer", "m_materials": [M["Pedestal"]]}]})
        root = lv.add({"name": "ModelRoot", "parent": bid, "position": [0, 0.1, 0]})
        next(o for o in lv.objects if o["id"] == bid)["components"][0]["m_pencilModelRoot"] = {"ref": root}
    elif kind == "obstacle":
        place_obstacle(lv, parent, item, pos, yaw)
    else:
        sys.exit("%s: unknown item type '%s'" % (lv.name, kind))

def coloring_stage(lv, fp, fyaw):
    """The colouring at the finish: the manager, the picture root 4.5 units beyond the
    runner's finish point (the "coloring" camera follows it) and the confetti of a completed
    picture. Pictures come from the picture list (colouring's assets)."""
    r = math.radians(fyaw)
    lv.add({"id": "coloring", "name": "Coloring", "position": [fp[0] + 4.5 * math.sin(r), 0.02, fp[2] + 4.5 * math.cos(r)],
            "rotation": [0, fyaw, 0],
            "components": [{"type": "ColoringManager", "m_root": {"ref": "pictureRoot"}, "m_winParticleSystem": {"ref": "coloringWinFx"},
                            "m_pencilGunComponents": {"ref": "pencilGun"}}]})
    # The pencil gun (shown in pencil-gun mode only) between the runner and the picture, its
    # aim marker and the glow of the last free mask parts.
    lv.add({"id": "pencilGun", "name": "PencilGun", "parent": "coloring", "position": [0, 0, -3.0],
            "components": [{"type": "PencilGunComponentsStorage", "m_pencilGun": {"ref": "gun"}, "m_aim": {"ref": "aim"},
                            "m_shootingTrigger": {"ref": "pencilGun"}, "m_illuminationFx": "6b7356ee323e8e6b52753b39d18a960e",
                            "m_illuminationRoot": {"ref": "pencilGun"}},
                           {"type": "PencilGunShootingTrigger", "m_shootingFrequency": 0.12}]})
    lv.add({"id": "gun", "name": "Gun", "parent": "pencilGun",
            "components": [{"type": "PencilGun", "m_gunRoot": {"ref": "gunRoot"}, "m_gunMovable": {"ref": "barrel"},
                            "m_pencilsPosition": {"ref": "mouth"}, "m_pencilsScale": [0.6, 0.6, 0.6], "m_shootPower": 1.2,
                            "m_shootDuration": 0.4, "m_pencilsJumpDuration": 0.6, "m_addPencilsFX": {"ref": "gunLoadFx"},
                            "m_shootFx": {"ref": "gunShootFx"}}]})
    lv.add({"id": "gunRoot", "name": "GunRoot", "parent": "gun",
            "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.9, 0.35, 0.9]},
                           {"type": "MeshRenderer", "m_materials": ["2cfdd73ee78a59ea032a96f9036598b7"]}]})
    lv.add({"id": "barrel", "name": "Barrel", "parent": "gunRoot", "position": [0, 0.45, 0], "rotation": [-30, 0, 0]})
    lv.add({"name": "BarrelBody", "parent": "barrel", "position": [0, 0, 0.35], "rotation": [90, 0, 0],
            "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.38, 0.9, 0.38]},
                           {"type": "MeshRenderer", "m_materials": ["8343d672f1ca0a1e8970d0e3587172bf"]}]})
    lv.add({"name": "Housing", "parent": "barrel", "position": [0, 0, -0.05],
            "components": [{"type": "MeshFilter", "m_shape": "Sphere", "m_size": [0.6, 0.6, 0.6]},
                           {"type": "MeshRenderer", "m_materials": ["2cfdd73ee78a59ea032a96f9036598b7"]}]})
    lv.add({"id": "mouth", "name": "Mouth", "parent": "barrel", "position": [0, 0, 0.85]})
    for fx_id, count in (("gunLoadFx", 6), ("gunShootFx", 12)):
        lv.add({"id": fx_id, "name": fx_id, "parent": "mouth",
                "components": [{"type": "ParticleSystem", "m_materials": ["7f59ab27fab62361b4c22d63e81d7b78"],
                                "m_settings": {"duration": 0.3, "looping": fx_id == "gunLoadFx", "playOnAwake": False,
                                               "startLifetime": {"min": 0.2, "max": 0.4}, "startSpeed": {"min": 1.0, "max": 2.5},
                                               "startSize": {"min": 0.05, "max": 0.1}, "startColor": "#ffffff", "rateOverTime": 0,
                                               "bursts": [{"time": 0, "count": count}], "shape": "Sphere", "radius": 0.05}}]})
    # The pencil case at the picture's corner: offered when the pencils run out.
    lv.add({"id": "pencilCase", "name": "PencilCase", "parent": "coloring", "position": [1.55, 0, -2.45], "rotation": [0, -15, 0],
            "components": [{"type": "PencilCaseItem", "m_fakePencilsRoot": {"ref": "caseFake"}, "m_createdPencilsRoot": {"ref": "caseOut"},
                            "m_getPencilsFx": {"ref": "caseFx"}, "m_idleFx": {"ref": "caseIdleFx"}, "m_pencilPrefab": key(PENCIL),
                            "m_movingRoot": {"ref": "caseBody"}, "m_centerPoint": {"ref": "caseCenter"}, "m_timeToMove": 0.5}]})
    lv.add({"id": "caseCenter", "name": "CaseCenter", "parent": "coloring", "position": [0, 0.6, -1.2]})
    lv.add({"id": "caseOut", "name": "CaseOut", "parent": "pencilCase", "position": [0, 0.45, 0]})
    lv.add({"id": "caseBody", "name": "CaseBody", "parent": "pencilCase", "layer": 8,
            "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [0.9, 0.3, 0.5]},
                           {"type": "MeshRenderer", "m_materials": ["2cfdd73ee78a59ea032a96f9036598b7"]},
                           {"type": "BoxCollider", "m_size": [0.95, 0.45, 0.55], "m_center": [0, 0.1, 0]}]})
    lv.add({"name": "CaseLid", "parent": "caseBody", "position": [0, 0.19, 0],
            "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [0.94, 0.08, 0.54]},
                           {"type": "MeshRenderer", "m_materials": ["8343d672f1ca0a1e8970d0e3587172bf"]}]})
    lv.add({"id": "caseFake", "name": "FakePencils", "parent": "caseBody", "position": [0, 0.27, 0]})
    for i, mat in enumerate(["7cc1869bce1f6645307f649dd662a4e0", "2cfdd73ee78a59ea032a96f9036598b7", "7cc1869bce1f6645307f649dd662a4e0"]):
        lv.add({"name": "FakePencil", "parent": "caseFake", "position": [0, 0, -0.12 + i * 0.12], "rotation": [0, 0, 90],
                "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.07, 0.7, 0.07]},
                               {"type": "MeshRenderer", "m_materials": [mat]}]})
    for fx_id, looping in (("caseFx", False), ("caseIdleFx", True)):
        lv.add({"id": fx_id, "name": fx_id, "parent": "caseBody", "position": [0, 0.3, 0],
                "components": [{"type": "ParticleSystem", "m_materials": ["7f59ab27fab62361b4c22d63e81d7b78"],
                                "m_settings": {"duration": 0.6, "looping": looping, "playOnAwake": False,
                                               "startLifetime": {"min": 0.3, "max": 0.7}, "startSpeed": {"min": 0.5, "max": 2.0},
                                               "startSize": {"min": 0.05, "max": 0.12}, "startColor": "#fff59d",
                                               "rateOverTime": 12 if looping else 0,
                                               "bursts": [] if looping else [{"time": 0, "count": 40}], "shape": "Sphere", "radius": 0.2}}]})
    lv.add({"id": "aim", "name": "Aim", "parent": "pencilGun", "active": False,
            "components": [{"type": "PencilsGunAim", "m_aimRadius": 0.5, "m_sensitivity": 0.012},
                           {"type": "MeshFilter", "m_shape": "Quad", "m_size": [0.5, 0.5, 1]},
                           {"type": "MeshRenderer", "m_materials": ["7cc1869bce1f6645307f649dd662a4e0"]}]})
    lv.add({"id": "pictureRoot", "name": "PictureRoot", "parent": "coloring", "scale": 0.9})
    lv.add({"id": "coloringWinFx", "name": "WinFx", "parent": "coloring", "position": [0, 0.6, 1.0],
            "components": [{"type": "ParticleSystem", "m_materials": ["7f59ab27fab62361b4c22d63e81d7b78"],
                            "m_settings": {"duration": 1.0, "looping": False, "playOnAwake": False,
                                           "startLifetime": {"min": 0.8, "max": 1.6}, "startSpeed": {"min": 3.0, "max": 6.0},
                                           "startSize": {"min": 0.08, "max": 0.18}, "startColor": "#ffd54f", "startColorMax": "#f06292",
                                           "randomStartColor": True, "gravityModifier": 0.6, "rateOverTime": 0,
                                           "bursts": [{"time": 0, "count": 90}], "shape": "Sphere", "radius": 0.3}}]})

# The colliders each kind of item gets above (half sizes in its own frame: x across the track,
# y up, z along it; z0..z1 along the track from the item's place). A lying pencil reaches 1.1 m
# ahead of its place.
ITEM_BOUNDS = {"pencil": ((0.15, 0.12, 0.15), 0.0, 1.1), "coin": ((0.4, 0.55, 0.4), -0.4, 0.4),
               "key": ((0.4, 0.6, 0.4), -0.4, 0.4), "bonus": ((0.45, 0.6, 0.45), -0.45, 0.45)}

def item_box(kind, pos, yaw):
    """World box (min, max) of an item's collider, or None for kinds that are meant to be hit."""
    if kind not in ITEM_BOUNDS:
        return None
    (hx, cy, hy), z0, z1 = ITEM_BOUNDS[kind][0], ITEM_BOUNDS[kind][1], ITEM_BOUNDS[kind][2]
    r = math.radians(yaw)
    corners = [(pos[0] + x * math.cos(r) + z * math.sin(r), pos[2] - x * math.sin(r) + z * math.cos(r))
               for x in (-hx, hx) for z in (z0, z1)]
    xs, zs = [c[0] for c in corners], [c[1] for c in corners]
    return (min(xs), cy - hy, min(zs)), (max(xs), cy + hy, max(zs))

def touching_items(name, placed):
    """Items whose colliders overlap where the level loads. A key part reacts to every pencil,
    the lying ones too, so a key against a track pencil is collected before the run starts,
    and so does the epic pencil; pickups on top of each other are a design slip as well. Coins
    wait for a carried pencil, so lying pencils may touch them (and each other)."""
    problems = []
    boxes = [(i, item, item_box(item["type"], pos, yaw)) for i, item, pos, yaw in placed]
    boxes = [b for b in boxes if b[2] is not None]
    for a in range(len(boxes)):
        for b in range(a + 1, len(boxes)):
            (i, first, (lo1, hi1)), (j, second, (lo2, hi2)) = boxes[a], boxes[b]
            kinds = {first["type"], second["type"]}
            if "pencil" in kinds and not kinds & {"key", "bonus"}:
                continue
            if all(lo1[k] < hi2[k] and lo2[k] < hi1[k] for k in range(3)):
                problems.append("%s: items[%d] (%s at %s m, x %s) touches items[%d] (%s at %s m, x %s) when the level loads"
                                % (name, i, first["type"], first["at"], first.get("x", 0),
                                   j, second["type"], second["at"], second.get("x", 0)))
    return problems

def build_level(name, d, problems):
    lv = Level(name)
    root_components = [{"type": "SkrivoLevelInfo", "m_startPlayerPoint": {"ref": "start"}, "m_finishPlayerPoint": {"ref": "finishPoint"},
                        "m_playerPrefab": key(RUNNER), "m_pencilPrefab": key(PENCIL), "m_startPencils": d.get("startPencils", []),
                        "m_coloringManager": {"ref": "coloring"}, "m_changeCameraTime": 1.0}]
    lv.objects.append({"id": "root", "name": name, "components": root_components})
    lv.add({"id": "desk", "name": "Desk", "position": [0, -0.6, 40],
            "components": [{"type": "MeshFilter", "m_shape": "Plane", "m_size": [160, 1, 200]}, {"type": "MeshRenderer", "m_materials": [M["Desk"]]}]})
    track = lv.add({"id": "track", "name": "Track"})
    items = lv.add({"id": "items", "name": "Items"})
    if "curve" in d:
        pts = [list(p) for p in d["curve"]]
        lv.add({"id": "curve", "name": "Curve", "components": [{"type": "SplinePath", "m_points": pts}]})
        root_components[0]["m_movingCurve"] = {"ref": "curve"}
        poly = catmull_rom(pts)
        cum = [0.0]
        for a, b in zip(poly, poly[1:]): cum.append(cum[-1] + math.dist(a, b))
        for a, b in zip(poly, poly[1:]):
            L = math.dist(a, b)
            track_piece(lv, track, [(a[0] + b[0]) / 2, 0, (a[2] + b[2]) / 2], yaw_deg(b[0] - a[0], b[2] - a[2]), L + 0.25)
        def at(s):
            s = max(0, min(s, cum[-1] - 1e-3))
            i = max(j for j in range(len(cum)) if cum[j] <= s)
            a, b = poly[i], poly[min(i + 1, len(poly) - 1)]
            f = (s - cum[i]) / max(cum[i + 1] - cum[i], 1e-6) if i + 1 < len(cum) else 0
            p = [a[k] + (b[k] - a[k]) * f for k in range(3)]
            return p, yaw_deg(b[0] - a[0], b[2] - a[2])
        length = cum[-1]
        start, start_yaw = at(0)
        end, end_yaw = at(length - 2.0)
    else:
        length = float(d["length"])
        track_piece(lv, track, [0, 0, length / 2 - 2], 0, length + 4)
        def at(s):
            return [0, 0, s], 0.0
        start, start_yaw = [0, 0, 0], 0.0
        end, end_yaw = [0, 0, length - 2.0], 0.0
    lv.add({"id": "start", "name": "StartPoint", "position": start, "rotation": [0, start_yaw, 0]})
    placed = []
    for i, item in enumerate(d.get("items", [])):
        p, yaw = at(float(item["at"]))
        x = float(item.get("x", 0))
        r = math.radians(yaw)
        pos = [p[0] + x * math.cos(r), 0, p[2] - x * math.sin(r)]
        place(lv, items, item, pos, yaw, key(PENCIL))
        placed.append((i, item, pos, yaw))
    problems += touching_items(name, placed)
    fin = lv.add({"id": "finish", "name": "FinishLine", "position": end, "rotation": [0, end_yaw, 0], "components": [{"type": "FinishTrigger"}]})
    for i in range(9):
        for row in range(2):
            lv.add({"name": "Check", "parent": fin, "position": [-1.6 + i * 0.4, 0.006, row * 0.4],
                    "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [0.4, 0.012, 0.4]},
                                   {"type": "MeshRenderer", "m_materials": [M["FinishDark"] if (i + row) % 2 == 0 else M["FinishLight"]]}]})
    for side in (-1, 1):
        lv.add({"name": "Post", "parent": fin, "position": [side * 1.95, 0.8, 0],
                "components": [{"type": "MeshFilter", "m_shape": "Cylinder", "m_size": [0.16, 1.6, 0.16]}, {"type": "MeshRenderer", "m_materials": [M["FinishDark"]]}]})
    lv.add({"name": "Banner", "parent": fin, "position": [0, 1.6, 0],
            "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [4.0, 0.3, 0.06]}, {"type": "MeshRenderer", "m_materials": [M["FinishLight"]]}]})
    fp, fyaw = (end[0], 0, end[2]), end_yaw
    r = math.radians(fyaw)
    lv.add({"id": "finishPoint", "name": "FinishPoint", "position": [fp[0] + 2.5 * math.sin(r), 0, fp[2] + 2.5 * math.cos(r)], "rotation": [0, fyaw, 0]})
    coloring_stage(lv, fp, fyaw)
    if lv.glasses:
        root_components[0]["m_glasses"] = lv.glasses
    return {"$comment": "Built by tools/levels/build_levels.py from levels/design/%s.json; edit that file, not this one." % name, "objects": lv.objects}

def write(path, data):
    with open(os.path.join(ASSETS, path), "w") as f:
        json.dump(data, f, indent=1); f.write("\n")

def level_order(file):
    """level_2_a before level_10_a: by the level's number, then by the sub-level's letter."""
    parts = file[:-5].split("_")
    return (int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0, file)

def write_addressable(level_entries):
    """Every sub-level id with its template, in level order (assets/configs/levels_config_addressable.json)."""
    data = {"Levels": [e["key"] for e in level_entries],
            "LevelInfos": [{"Name": e["name"][len("Levels/"):], "NeedInstantiate": True} for e in level_entries]}
    with open(os.path.join(ASSETS, "configs", "levels_config_addressable.json"), "w") as f:
        json.dump(data, f, indent=2); f.write("\n")

def main():
    entries = []
    for name, mat in MATERIALS.items():
        path = "runner/materials/%s.json" % name.split("/")[-1].lower()
        write(path, mat); entries.append({"key": key(name), "name": name, "path": path, "type": "material", "labels": ["Runner"]})
    for name, data, path in [(PENCIL, pencil_template(), "runner/pencil.json"), (RUNNER, runner_template(), "runner/runner.json"),
                             (RIG, rig_template(), "runner/camera_rig.json"), (EPIC_MODEL, epic_model_template(), "runner/epic_pencil_model.json")]:
        write(path, data); entries.append({"key": key(name), "name": name, "path": path, "type": "template", "labels": ["Runner"]})
    design = os.path.join(ASSETS, "levels", "design")
    levels, built, problems = [], {}, []
    for file in sorted(os.listdir(design), key=level_order):
        if file.endswith(".json"):
            name = file[:-5]
            with open(os.path.join(design, file)) as f:
                built[name] = build_level(name, json.load(f), problems)
            levels.append(name)
    if problems:
        sys.exit("\n".join(["levels/design/" + p for p in problems] + ["no level written: move those items apart"]))
    for name in levels:
        write("levels/%s.json" % name, built[name])
    catalog_path = os.path.join(ASSETS, "catalog.json")
    with open(catalog_path) as f:
        catalog = json.load(f)
    # A level keeps the key it was first listed under; a new one gets a key from its name.
    level_keys = {e["name"]: e["key"] for e in catalog["assets"]}
    for name in levels:
        entry_name = "Levels/" + name
        entries.append({"key": level_keys.get(entry_name, key(entry_name)), "name": entry_name,
                        "path": "levels/%s.json" % name, "type": "template", "labels": ["Levels"]})
    write_addressable([e for e in entries if e["name"].startswith("Levels/")])
    known = {e["key"] for e in catalog["assets"]}
    lines = open(catalog_path).read().rstrip().rstrip("}").rstrip().rstrip("]").rstrip().rstrip(",")
    added = [e for e in entries if e["key"] not in known]
    if added:
        lines += ",\n" + ",\n".join("    " + json.dumps(e) for e in added)
    with open(catalog_path, "w") as f:
        f.write(lines + "\n  ]\n}\n")
    print("built %d runner assets (%d new in the catalogue)" % (len(entries), len(added)))

if __name__ == "__main__":
    main()
