#!/usr/bin/env python3
"""Writes the HUD template assets/meta_room/hud/hud_panel.json and the settings template
assets/meta_room/hud/settings_panel.json (run from the repository root)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from panel_shapes import *  # noqa: E402,F401,F403

MAX_KEY_PARTS = 3
COMPLETED_FX_ANIMATOR = "d41e8c07b5a94f2e9c6a1b3f7e2d5a90"


def hud():
    objects = [obj("root", "HudPanel", None, [stretch(), {
        "type": "HudPanel", "m_layerOrder": 1,
        "m_animators": [
            {"m_animator": {"ref": "top"}, "m_showConfig": {"m_verticalAlign": "Top"},
             "m_hideConfig": {"m_verticalAlign": "Top"}},
            {"m_animator": {"ref": "bottom"}, "m_showConfig": {"m_useScale": True, "m_delay": 0.1},
             "m_hideConfig": {"m_useScale": True}}],
        "m_playButtonRoot": {"ref": "play_root"}, "m_playButton": {"ref": "play"},
        "m_gengduo": {"ref": "more_games_root"}, "m_gengduoButton": {"ref": "more_games"},
        "m_tapToPlayRoot": {"ref": "tap_hint_holder"}, "m_tapHintLabel": {"ref": "tap_hint_text"}, "m_completedFx": {"ref": "reward_holder"},
        "m_rewardText": {"ref": "reward_value"},
        "m_keyViewParts": [{"ref": "key_part_%d" % i} for i in range(MAX_KEY_PARTS)],
        "m_keyTag": {"ref": "keys_holder"}, "m_keyPartFlyTime": 0.8,
        "m_partScaleCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 1.2},
                                      {"time": 1, "value": 1}]},
        "m_keyCollectedBackground": {"ref": "key_glow"},
        "m_nextItemOffset": 1300, "m_moveItemsTime": 0.8,
        "m_tutorialWidget": {"ref": "tutorial"},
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
    more_games(objects, "top", rect((0, 1), (0, 1), (124, 124), (36, -320), (0, 1)))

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
    coin(objects, "reward_icon", "reward", rect((0.5, 0), (0.5, 0), (100, 100), (-130, 90)), 100)
    objects.append(obj("reward_plus", "Plus", "reward",
                       [rect((0.5, 0), (0.5, 0), (60, 110), (-40, 90))] + text("+", 84, GREEN_DARK)))
    objects.append(obj("reward_value", "Value", "reward",
                       [rect((0.5, 0), (0.5, 0), (240, 110), (110, 90))] + text("0", 84, GREEN_DARK,
                                                                              align="MiddleLeft")))
    # The celebration: one of the animator's states, drawn at random, plays on the card.
    holder = objects[[o["id"] for o in objects].index("reward_holder")]
    holder["components"] += [
        {"type": "Animator", "m_timeMode": "Unscaled"},
        {"type": "UIAnimatedWidget", "m_uiPanelAnimator": {"m_animator": {"ref": "reward_holder"},
                                                           "m_controller": COMPLETED_FX_ANIMATOR}},
        {"type": "ColoringCompletedFx", "m_animation": {"ref": "reward_holder"},
         "m_counts": [{"ref": "reward_value"}]}]

    tutorial(objects, "safe")
    return objects


def more_games(objects, parent, r):
    """The more-games button (shown on one channel only): a grid of four coloured tiles."""
    objects.append(obj("more_games_root", "MoreGames", parent, [r], active=False))
    objects.append(obj("more_games_shadow", "MoreGamesShadow", "more_games_root",
                       [rect((0, 0), (1, 1), (0, 0), (0, -8)), image(SHADOW, 62)]))
    objects.append(obj("more_games", "MoreGamesButton", "more_games_root",
                       [stretch(), image("#2B1D5CE6", 62, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    for i in range(4):
        objects.append(obj("more_games_cell%d" % i, "Cell", "more_games",
                           [rect(size=(36, 36), pos=(-21 + 42 * (i % 2), 21 - 42 * (i // 2))),
                            image([GOLD, GREEN, "#3D9BFF", "#FF5A5F"][i], 10)]))


# Gesture, amplitude [x, y] and period of every tutorial hand.
HANDS = [("Infinity", [170, 140], 2.4), ("LeftRightSwap", [200, 0], 1.6), ("Tap", [0, 120], 1.1),
         ("VerticalSwipe", [0, 160], 1.6), ("SwapBottomTop", [0, 170], 1.4)]
SKIN, SKIN_SHADE, SLEEVE = "#FFE0C2", "#F2BE96", "#7B5CFF"


def hand(objects, id_, parent, gesture, amplitude, period):
    """A pointing hand drawn from rounded shapes, its fingertip at the element's centre: an ink
    outline under every piece, then the skin, the folded fingers' knuckles and the sleeve."""
    objects.append(obj(id_, gesture + "Hand", parent,
                       [rect(size=(1, 1)), {"type": "TutorialHandMotion", "m_gesture": gesture,
                                            "m_amplitude": amplitude, "m_period": period}], active=False))
    if gesture == "Tap":
        objects.append(obj(id_ + "_ring", "Ring", id_, [rect(size=(120, 120)), image("#FFFFFF66", 60)]))
        objects.append(obj(id_ + "_ring_in", "RingIn", id_ + "_ring", [rect(size=(80, 80)), image("#FFFFFF55", 40)]))
    # (name, size, position, radius) of the pieces, fingertip at (0, 0).
    pieces = [("Finger", (52, 150), (0, -62), 26), ("Thumb", (46, 96), (-70, -150), 23),
              ("Palm", (150, 140), (22, -190), 44), ("Cuff", (156, 64), (24, -278), 18)]
    for name, size, pos, radius in pieces:
        objects.append(obj("%s_%s_line" % (id_, name.lower()), name + "Outline", id_,
                           [rect(size=(size[0] + 14, size[1] + 14), pos=pos), image(INK, radius + 7)]))
    for name, size, pos, radius in pieces:
        colour = SLEEVE if name == "Cuff" else SKIN
        objects.append(obj("%s_%s" % (id_, name.lower()), name, id_, [rect(size=size, pos=pos), image(colour, radius)]))
    for i in range(3):
        objects.append(obj("%s_knuckle%d" % (id_, i), "Knuckle", id_,
                           [rect(size=(40, 52), pos=(36 + 40 * i - 40, -128)),
                            image(SKIN_SHADE, 20)]))
    objects.append(obj(id_ + "_nail", "Nail", id_, [rect(size=(30, 34), pos=(0, -28)), image("#FFF4EA", 14)]))
    objects.append(obj(id_ + "_cuff_band", "Band", id_, [rect(size=(156, 14), pos=(24, -254)), image("#FFFFFF66", 7)]))


def tutorial(objects, parent):
    """The tutorial hint: a full-screen holder with the TutorialWidget, the sliding panel the
    widget lays out and moves, its content and one hand per gesture."""
    objects.append(obj("tutorial", "TutorialHint", parent, [stretch(), {
        "type": "TutorialWidget", "rootPanel": {"ref": "tutorial_root"}, "childPanel": {"ref": "tutorial_child"},
        "delayBeforeHide": 1.0, "hiddenTimeWithoutInput": 2.5, "panelAppearanceDuration": 0.35,
        "tutorialHandsContainer": {"m_hands": {"keyData": [g for g, _, _ in HANDS],
                                               "valueData": [{"ref": "hand_%s" % g.lower()} for g, _, _ in HANDS]}}}]))
    objects.append(obj("tutorial_root", "Panel", "tutorial", [rect(size=(100, 100))]))
    objects.append(obj("tutorial_child", "Content", "tutorial_root", [stretch()]))
    for gesture, amplitude, period in HANDS:
        hand(objects, "hand_%s" % gesture.lower(), "tutorial_child", gesture, amplitude, period)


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
        "m_audioToggle": {"ref": "audio"}, "m_vibroToggle": {"ref": "vibro"}, "m_closeButton": {"ref": "close"},
        "m_help": {"ref": "help_holder"}}])]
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
    # The controls, under the card; shown on the channels that ask for help.
    card(objects, "help", "Help", "window", rect(size=(900, 190), pos=(0, -545)), "#FFFFFFE6", 48, SHADOW, 12,
         active=False)
    objects.append(obj("help_text", "Text", "help", [rect((0, 0), (1, 1), (-70, -30), (0, 0))] +
                       text("Hold and swipe to steer. Tap the picture to colour it!", 46, INK,
                            key="settings_help")))
    return objects


write(os.path.join("assets", "meta_room", "hud", "hud_panel.json"), hud(),
      "The in-level HUD: play button, level, key parts, coins, colouring hint and reward "
      "(tools/meta_room/make_hud_template.py).")
write(os.path.join("assets", "meta_room", "hud", "settings_panel.json"), settings(),
      "The settings: sound and vibration switches; open during a level it pauses it "
      "(tools/meta_room/make_hud_template.py).")
