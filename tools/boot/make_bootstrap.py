#!/usr/bin/env python3
"""Writes the bootstrap scene (assets/boot/bootstrap.json) and its splash animation
(assets/boot/splash_animator.json): the splash of coloured pencils with the game's name, and the
loading screen with its icon, bar and percent text, on a 1080x1920 portrait canvas.

Run from the repository root: python3 tools/boot/make_bootstrap.py
"""
import json

INDIGO = "#2B1D5C"
CREAM = "#FFF6E4"
PENCILS = ["#E8413C", "#FF9F1C", "#FFD23F", "#3BB273", "#2F7FE0", "#8E5BD6"]
SPLASH_ANIMATOR_KEY = "5e0a7c2d9b3f4e61a8d2c4b6f0e1a3d5"


def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(position)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def centred(size, position=(0, 0)):
    return rect((0.5, 0.5), (0.5, 0.5), size, position)


def image(color, radius=0):
    return {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": False}


def text(value, size, color, alignment="MiddleCenter"):
    return {"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": alignment,
            "m_raycastTarget": False}


objects = []


def add(id_, name, parent, components, active=True, rotation=None):
    obj = {"id": id_, "name": name, "components": components}
    if parent:
        obj["parent"] = parent
    if not active:
        obj["active"] = False
    if rotation is not None:
        obj["rotation"] = rotation
    objects.append(obj)


def pencil_fan(parent, prefix, width, length, spread, y):
    """Six pencils fanned out like a hand of cards: body, wooden cone and lead."""
    count = len(PENCILS)
    for i, color in enumerate(PENCILS):
        angle = (i - (count - 1) / 2) * spread
        pid = f"{prefix}{i}"
        # Pivot at the butt: every pencil turns about the same point at the bottom of the fan.
        add(pid, f"Pencil{i}", parent, [rect((0.5, 0.5), (0.5, 0.5), (width, length), (0, y - length / 2), (0.5, 0)),
                                        image(color, width * 0.18)], rotation=[0, 0, -angle])
        add(pid + "w", "Wood", pid, [rect((0.5, 1), (0.5, 1), (width * 0.72, width * 0.72), (0, -width * 0.08)),
                                     image("#F4C58E", width * 0.1)], rotation=[0, 0, 45])
        add(pid + "l", "Lead", pid, [rect((0.5, 1), (0.5, 1), (width * 0.3, width * 0.3), (0, width * 0.14)),
                                     image(color, width * 0.05)], rotation=[0, 0, 45])
        add(pid + "s", "Shine", pid, [rect((0, 0), (0, 1), (width * 0.16, -width * 0.9), (width * 0.22, -width * 0.2)),
                                      image("#FFFFFF44", width * 0.08)])


add("root", "Bootstrap", None, [
    {"type": "LoadingController", "m_camera": {"ref": "camera"}, "m_useHalvexLoadings": True,
     "m_splashScreenController": {"ref": "splash"}, "m_loadingScreenController": {"ref": "loading"}}])
add("camera", "BootstrapCamera", "root", [
    {"type": "Camera", "m_clearFlags": "SolidColor", "m_backgroundColor": INDIGO, "m_depth": -100}])
add("canvas", "Canvas", "root", [{"type": "Canvas", "m_sortingOrder": 100}, {"type": "CanvasScaler"}])

# The splash: pencils fanning out over the name, played once by its animator. It is up from
# the scene's first frame with its logo still transparent over the camera's indigo, so that
# first frame is only a clear: the interface's shader compiles on the frames after, while the
# logo fades in.
add("splash", "Splash", "canvas", [full(),
                                   {"type": "SplashScreenController", "m_screenTime": 2.5,
                                    "m_animator": {"ref": "splashGroup"}, "m_animation": SPLASH_ANIMATOR_KEY}])
add("splashGroup", "Logo", "splash", [full(), {"type": "CanvasGroup", "m_alpha": 0},
                                      {"type": "Animator", "m_timeMode": "Unscaled"}])
pencil_fan("splashGroup", "sp", 92, 560, 11, 170)
add("splashTitle", "Title", "splashGroup", [centred((1000, 220), (0, -330)), text("Skrivo", 190, CREAM)])
add("splashLine", "Tagline", "splashGroup", [centred((1000, 90), (0, -480)),
                                             text("draw the road, colour the picture", 50, "#C9BCF2")])

# The loading screen: the game's icon, its name, a bar and the percent.
add("loading", "LoadingScreen", "canvas", [full(), image(INDIGO),
                                           {"type": "LoadingScreenController", "m_progressBar": {"ref": "bar"},
                                            "m_usePercents": True, "m_percent": {"ref": "percent"}, "m_speed": 4.0,
                                            "m_gameIcon": {"ref": "icon"}}], active=False)
add("icon", "GameIcon", "loading", [centred((420, 420), (0, 330)), image("#4B3A8C", 96)])
pencil_fan("icon", "ic", 52, 300, 12, -20)
add("loadingTitle", "Title", "loading", [centred((1000, 180), (0, -10)), text("Skrivo", 150, CREAM)])
add("bar", "ProgressBar", "loading", [centred((760, 64), (0, -300)),
                                      {"type": "Slider", "m_interactable": False, "m_fillRect": {"ref": "fill"},
                                       "m_minValue": 0, "m_maxValue": 1, "m_value": 0}])
add("barBack", "Background", "bar", [full(), image("#1A1140", 32)])
add("fillArea", "FillArea", "bar", [rect((0, 0), (1, 1), (-16, -16)), ])
add("fill", "Fill", "fillArea", [rect((0, 0), (0, 1), (0, 0)), image("#FFD23F", 24)])
add("percent", "Percent", "loading", [centred((600, 90), (0, -400)), text("0%", 56, CREAM)])
add("hint", "Hint", "loading", [centred((1000, 80), (0, -760)), text("sharpening the pencils...", 44, "#9C8FD0")])

bootstrap = {"$comment": "The bootstrap scene: loading controller, splash and loading screen "
                         "(tools/boot/make_bootstrap.py).", "objects": objects}

# The splash plays once: "show" fades the logo in with a small rise and holds it; back in
# "default" the splash is over. The loading controller stretches it to m_screenTime seconds.
clip = {"name": "splash", "length": 1.0, "wrap": "Once", "tracks": [
    {"property": "CanvasGroup.alpha", "interpolation": "Smooth",
     "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}, {"time": 0.85, "value": 1}, {"time": 1.0, "value": 0}]},
    {"property": "localScale", "interpolation": "Smooth",
     "keys": [{"time": 0, "value": [0.86, 0.86, 1]}, {"time": 0.35, "value": [1, 1, 1]}, {"time": 1.0, "value": [1.04, 1.04, 1]}]},
    {"property": "RectTransform.anchoredPosition", "interpolation": "Smooth",
     "keys": [{"time": 0, "value": [0, -60]}, {"time": 0.35, "value": [0, 0]}, {"time": 1.0, "value": [0, 0]}]}]}
idle = {"name": "idle", "length": 0.01, "wrap": "Once", "tracks": [
    {"property": "CanvasGroup.alpha", "interpolation": "Smooth", "keys": [{"time": 0, "value": 0}]}]}
animator = {"$comment": "The splash animation (tools/boot/make_bootstrap.py).",
            "parameters": [{"name": "show", "type": "Trigger"}],
            "clips": [idle, clip],
            "layers": [{"name": "Base", "defaultState": "default", "states": [
                {"name": "default", "clip": "idle",
                 "transitions": [{"to": "show", "duration": 0, "conditions": [{"parameter": "show", "mode": "If"}]}]},
                {"name": "show", "clip": "splash",
                 "transitions": [{"to": "default", "duration": 0, "hasExitTime": True, "exitTime": 1.0}]}]}]}

with open("assets/boot/bootstrap.json", "w") as f:
    json.dump(bootstrap, f, indent=1)
    f.write("\n")
with open("assets/boot/splash_animator.json", "w") as f:
    json.dump(animator, f, indent=1)
    f.write("\n")
