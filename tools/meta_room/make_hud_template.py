#!/usr/bin/env python3
"""Writes the HUD template assets/meta_room/hud/hud_panel.json (run from the repository root).
Same house style as tools/ui/make_popup_templates.py: a 1080 x 1920 portrait canvas, content
inside the safe area, rounded cards with a shadow, big legible text, one big green button."""

import json
import os

INK = "#3B2F63"
PURPLE, PURPLE_DARK = "#7B5CFF", "#5A3FD6"
GREEN, GREEN_DARK = "#34C759", "#23964A"
GOLD, GOLD_DARK, GOLD_LIGHT = "#FFC83D", "#C8811A", "#FFE08A"
SHADOW = "#1B103F55"
MAX_KEY_PARTS = 3


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, radius=0, raycast=False):
    return {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align="MiddleCenter", key=None):
    components = [{"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align,
                   "m_raycastTarget": False, "m_bestFit": True, "m_minFontSize": size // 2,
                   "m_maxFontSize": size}]
    if key:
        components.append({"type": "LocalizedText", "m_key": key})
    return components


def obj(id_, name, parent, components, active=True):
    o = {"id": id_, "name": name}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o["components"] = components
    return o


def card(objects, id_, name, parent, r, color, radius, shadow=SHADOW, drop=10, active=True):
    """A rounded card with a darker copy under it; its children go under `id_`."""
    holder = id_ + "_holder"
    objects.append(obj(holder, name, parent, [r], active))
    objects.append(obj(id_ + "_shadow", "Shadow", holder,
                       [rect((0, 0), (1, 1), (0, 0), (0, -drop)), image(shadow, radius)]))
    objects.append(obj(id_, "Card", holder, [stretch(), image(color, radius)]))
    return holder


def coin(objects, id_, parent, r, size):
    objects.append(obj(id_, "Coin", parent, [r, image("#F5A623", size / 2)]))
    objects.append(obj(id_ + "_face", "Face", id_, [rect(size=(size * 0.82, size * 0.82), pos=(0, 3)),
                                                    image(GOLD, size * 0.41)]))
    objects.append(obj(id_ + "_mark", "Mark", id_ + "_face", [stretch()] + text("$", int(size * 0.5), GOLD_DARK)))


def hud():
    objects = [obj("root", "HudPanel", None, [stretch(), {
        "type": "HudPanel", "m_layerOrder": 1,
        "m_animators": [
            {"m_animator": {"ref": "top"}, "m_showConfig": {"m_verticalAlign": "Top"},
             "m_hideConfig": {"m_verticalAlign": "Top"}},
            {"m_animator": {"ref": "bottom"}, "m_showConfig": {"m_useScale": True, "m_delay": 0.1},
             "m_hideConfig": {"m_useScale": True}}],
        "m_playButtonRoot": {"ref": "play_root"}, "m_playButton": {"ref": "play"},
        "m_tapToPlayRoot": {"ref": "tap_hint_holder"}, "m_completedFx": {"ref": "reward_holder"},
        "m_rewardText": {"ref": "reward_value"},
        "m_keyViewParts": [{"ref": "key_part_%d" % i} for i in range(MAX_KEY_PARTS)],
        "m_keyCollectedBackground": {"ref": "key_glow"},
        "m_levelText": {"ref": "level_text"}, "m_coinsText": {"ref": "coins_value"},
        "m_settingsButton": {"ref": "settings"}}])]
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))

    # Top bar: key parts on the left, the level in the middle, the coins on the right.
    objects.append(obj("top", "TopBar", "safe", [stretch(), {"type": "CanvasGroup"},
                                                {"type": "Animator", "m_timeMode": "Unscaled"}]))
    level = card(objects, "level", "Level", "top", rect((0.5, 1), (0.5, 1), (400, 124), (0, -150), (0.5, 1)),
                 PURPLE, 62, PURPLE_DARK)
    objects.append(obj("level_text", "Text", "level", [rect((0, 0), (1, 1), (-40, -10), (0, 2))] +
                       text("Level 1", 70)))

    keys = card(objects, "keys", "KeyParts", "top", rect((0, 1), (0, 1), (300, 124), (36, -40), (0, 1)),
                "#2B1D5CE6", 62)
    objects.append(obj("key_glow", "KeyCompleteBackground", keys,
                       [rect((0, 0), (1, 1), (24, 24), (0, 0)), image("#FFE08A99", 74)], active=False))
    # The glow goes under the card's shadow.
    glow = objects.pop()
    objects.insert([o["id"] for o in objects].index("keys_shadow"), glow)
    for i in range(MAX_KEY_PARTS):
        x = 60 + i * 90
        objects.append(obj("key_slot_%d" % i, "Slot%d" % i, "keys",
                           [rect((0, 0.5), (0, 0.5), (76, 76), (x, 0)), image("#FFFFFF33", 22)]))
        objects.append(obj("key_part_%d" % i, "Part%d" % i, "key_slot_%d" % i,
                           [stretch(), image(GOLD_DARK, 22)], active=False))
        objects.append(obj("key_part_%d_face" % i, "Face", "key_part_%d" % i,
                           [rect(size=(64, 64), pos=(0, 3)), image(GOLD, 18)]))
        objects.append(obj("key_part_%d_hole" % i, "Hole", "key_part_%d_face" % i,
                           [rect(size=(22, 22), pos=(0, 6)), image(GOLD_DARK, 11)]))

    coins = card(objects, "coins", "Coins", "top", rect((1, 1), (1, 1), (320, 124), (-36, -40), (1, 1)),
                 "#2B1D5CE6", 62)
    coin(objects, "coins_icon", "coins", rect((0, 0.5), (0, 0.5), (100, 100), (62, 0)), 100)
    objects.append(obj("coins_value", "Value", "coins",
                       [rect((0, 0), (1, 1), (-150, -10), (50, 0))] + text("0", 66, align="MiddleRight")))

    objects.append(obj("settings_shadow", "SettingsShadow", "top",
                       [rect((0, 1), (0, 1), (124, 124), (36, -182), (0, 1)), image(SHADOW, 62)]))
    objects.append(obj("settings", "SettingsButton", "top",
                       [rect((0, 1), (0, 1), (124, 124), (36, -174), (0, 1)), image("#2B1D5CE6", 62, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    # A cog drawn from rounded shapes: four teeth, the wheel and its hole.
    for i, (w, h) in enumerate([(26, 86), (86, 26)]):
        objects.append(obj("settings_teeth_%d" % i, "Teeth", "settings", [rect(size=(w, h)), image("#FFFFFF", 6)]))
    objects.append(obj("settings_wheel", "Wheel", "settings", [rect(size=(62, 62)), image("#FFFFFF", 31)]))
    objects.append(obj("settings_hole", "Hole", "settings", [rect(size=(26, 26)), image(PURPLE_DARK, 13)]))

    # Bottom: the play button before the run, the tap hint while colouring, the reward card.
    objects.append(obj("bottom", "Bottom", "safe", [stretch(), {"type": "CanvasGroup"},
                                                    {"type": "Animator", "m_timeMode": "Unscaled"}]))
    objects.append(obj("play_root", "Play", "bottom", [stretch()]))
    hint = card(objects, "steer", "SteerHint", "play_root", rect((0.5, 0), (0.5, 0), (820, 110), (0, 580)),
                "#2B1D5CCC", 55, "#1B103F33", 6)
    objects.append(obj("steer_hint", "Text", "steer", [rect((0, 0), (1, 1), (-60, -10), (0, 2))] +
                       text("Hold and swipe to steer", 54, key="hud_steer_hint")))
    objects.append(obj("play_shadow", "PlayButtonShadow", "play_root",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 270)), image(GREEN_DARK, 115)]))
    objects.append(obj("play", "PlayButton", "play_root",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 286)), image(GREEN, 115, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    objects.append(obj("play_shine", "Shine", "play",
                       [rect((0, 1), (1, 1), (-90, 60), (0, -30)), image("#FFFFFF33", 30)]))
    objects.append(obj("play_label", "Label", "play",
                       [rect((0, 0), (1, 1), (-60, -20), (0, 4))] + text("TAP TO PLAY", 100, key="hud_tap_to_play")))

    hint = card(objects, "tap_hint", "TapHint", "bottom", rect((0.5, 0), (0.5, 0), (760, 170), (0, 110)),
                GOLD, 85, GOLD_DARK, 12, active=False)
    objects.append(obj("tap_hint_text", "Text", "tap_hint",
                       [rect((0, 0), (1, 1), (-60, -20), (0, 2))] + text("Tap to colour!", 84, INK,
                                                                          key="hud_tap_to_colour")))

    reward = card(objects, "reward", "Reward", "bottom", rect((0.5, 0.5), (0.5, 0.5), (680, 300), (0, 380)),
                  "#FFFFFF", 60, SHADOW, 14, active=False)
    objects.append(obj("reward_title", "Title", "reward",
                       [rect((0, 1), (1, 1), (-60, 120), (0, -80))] + text("Picture done!", 76, PURPLE,
                                                                            key="hud_picture_done")))
    coin(objects, "reward_icon", "reward", rect((0.5, 0), (0.5, 0), (100, 100), (-110, 90)), 100)
    objects.append(obj("reward_value", "Value", "reward",
                       [rect((0.5, 0), (0.5, 0), (260, 110), (60, 90))] + text("+0", 84, GREEN_DARK,
                                                                             align="MiddleLeft")))
    return objects


def switch(objects, id_, parent, y, label, key):
    """A row with a label and an on/off switch (a Toggle whose graphic is the green 'on' face)."""
    objects.append(obj(id_ + "_row", "Row", parent, [rect((0.5, 1), (0.5, 1), (760, 150), (0, y), (0.5, 1))]))
    objects.append(obj(id_ + "_label", "Label", id_ + "_row",
                       [rect((0, 0), (0.6, 1), (0, 0), (0, 0))] + text(label, 64, INK, "MiddleLeft", key)))
    objects.append(obj(id_, "Switch", id_ + "_row",
                       [rect((1, 0.5), (1, 0.5), (260, 120), (-130, 0)), image("#C9C3DD", 60, raycast=True),
                        {"type": "Toggle", "m_isOn": True, "m_graphic": {"ref": id_ + "_on"}}]))
    objects.append(obj(id_ + "_off_text", "Off", id_, [rect((0, 0), (1, 1), (-20, 0), (10, 0))] +
                       text("OFF", 48, "#FFFFFF", key="settings_off")))
    objects.append(obj(id_ + "_on", "On", id_, [stretch(), image(GREEN, 60)]))
    objects.append(obj(id_ + "_on_text", "Text", id_ + "_on", [rect((0, 0), (1, 1), (-20, 0), (-10, 0))] +
                       text("ON", 48, key="settings_on")))


def settings():
    objects = [obj("root", "SettingsPanel", None, [stretch(), {
        "type": "SettingsPanel", "m_layerOrder": 8,
        "m_animators": [{"m_animator": {"ref": "dim"}, "m_showConfig": {}, "m_hideConfig": {}},
                        {"m_animator": {"ref": "window"}, "m_showConfig": {"m_useScale": True, "m_delay": 0.05},
                         "m_hideConfig": {"m_useScale": True}}],
        "m_audioToggle": {"ref": "audio"}, "m_vibroToggle": {"ref": "vibro"}, "m_closeButton": {"ref": "close"}}])]
    objects.append(obj("dim", "Dim", "root", [stretch(), image("#140A33A6", 0, raycast=True), {"type": "CanvasGroup"},
                                              {"type": "Animator", "m_timeMode": "Unscaled"}]))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))
    objects.append(obj("window", "Window", "safe", [stretch(), {"type": "CanvasGroup"},
                                                    {"type": "Animator", "m_timeMode": "Unscaled"}]))
    card(objects, "card", "Card", "window", rect(size=(900, 820), pos=(0, 40)), "#FFFFFF", 64, SHADOW, 20)
    objects.append(obj("header", "Header", "card",
                       [rect((0.5, 1), (0.5, 1), (800, 150), (0, -44), (0.5, 1)), image(PURPLE, 44)]))
    objects.append(obj("title", "Title", "header", [rect((0, 0), (1, 1), (-40, -8), (0, 4))] +
                       text("Settings", 70, key="settings_title")))
    switch(objects, "audio", "card", -250, "Sound", "settings_sound")
    switch(objects, "vibro", "card", -420, "Vibration", "settings_vibration")
    objects.append(obj("close_shadow", "CloseShadow", "card",
                       [rect((0.5, 0), (0.5, 0), (520, 160), (0, 48)), image(GREEN_DARK, 46)]))
    objects.append(obj("close", "CloseButton", "card",
                       [rect((0.5, 0), (0.5, 0), (520, 160), (0, 62)), image(GREEN, 46, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    objects.append(obj("close_label", "Label", "close", [rect((0, 0), (1, 1), (-20, -6), (0, 3))] +
                       text("Continue", 70, key="settings_continue")))
    return objects


def write(path, objects, comment):
    lines = ['{', '  "$comment": ' + json.dumps(comment) + ',', '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o, separators=(", ", ": ")) for o in objects))
    lines += ['  ]', '}']
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


write(os.path.join("assets", "meta_room", "hud", "hud_panel.json"), hud(),
      "The in-level HUD: play button, level, key parts, coins, colouring hint and reward "
      "(tools/meta_room/make_hud_template.py).")
write(os.path.join("assets", "meta_room", "hud", "settings_panel.json"), settings(),
      "The settings: sound and vibration switches; open during a level it pauses it "
      "(tools/meta_room/make_hud_template.py).")
