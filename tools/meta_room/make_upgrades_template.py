#!/usr/bin/env python3
"""Writes the upgrade panel template assets/meta_room/upgrades/upgrade_params_panel.json (run from
the repository root): three upgrade tiles above the big play button, the settings button at the
top left and the more-games button (shown on one channel only). The coins counter is a panel of
its own, shown beside this one."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from panel_shapes import *  # noqa: E402,F401,F403

ORANGE, ORANGE_DARK = "#FF8A3D", "#D0621B"
PINK = "#FF9FB8"
GREY = "#B9B3CC"
TILE_W, TILE_H = 320, 500
PENCIL_COLOURS = [("#FF5A5F", "#C2373C"), ("#3D9BFF", "#1F6FCC"), ("#FFC83D", "#C8811A")]

# (type, title, title key, description, description key)
UPGRADES = [
    ("StartCount", "Pencils", "upgrade_count", "More at the start", "upgrade_count_hint"),
    ("GrindingTime", "Strength", "upgrade_strength", "Pencils last longer", "upgrade_strength_hint"),
    ("ColoringChance", "Paint", "upgrade_paint", "Colour more per pencil", "upgrade_paint_hint"),
]


def pencil(objects, id_, parent, x, y, colour, dark, height=150, width=44, rotation=0):
    """A pencil standing up: pink eraser, ferrule, coloured body with a darker stripe, wooden tip."""
    o = obj(id_, "Pencil", parent, [rect(size=(width, height), pos=(x, y)), image("#00000000")])
    if rotation:
        o["rotation"] = [0, 0, rotation]
    objects.append(o)
    body_h = height * 0.62
    objects.append(obj(id_ + "_eraser", "Eraser", id_,
                       [rect((0.5, 1), (0.5, 1), (width, height * 0.14), (0, 0), (0.5, 1)), image(PINK, 10)]))
    objects.append(obj(id_ + "_ferrule", "Ferrule", id_,
                       [rect((0.5, 1), (0.5, 1), (width, height * 0.07), (0, -height * 0.13), (0.5, 1)),
                        image("#D7D2E6", 2)]))
    objects.append(obj(id_ + "_body", "Body", id_,
                       [rect((0.5, 1), (0.5, 1), (width, body_h), (0, -height * 0.2), (0.5, 1)), image(colour, 4)]))
    objects.append(obj(id_ + "_stripe", "Stripe", id_ + "_body",
                       [rect((0, 0), (0, 1), (width * 0.28, 0), (width * 0.22, 0)), image(dark, 2)]))
    objects.append(obj(id_ + "_wood", "Wood", id_,
                       [rect((0.5, 0), (0.5, 0), (width * 0.78, height * 0.16), (0, height * 0.04), (0.5, 0)),
                        image("#F4C98B", width * 0.3)]))
    objects.append(obj(id_ + "_lead", "Lead", id_,
                       [rect((0.5, 0), (0.5, 0), (width * 0.3, height * 0.07), (0, 0), (0.5, 0)),
                        image(dark, width * 0.15)]))


def icon_count(objects, parent):
    for i, (colour, dark) in enumerate(PENCIL_COLOURS):
        pencil(objects, "%s_p%d" % (parent, i), parent, -62 + i * 62, (-8 if i == 1 else 0), colour, dark)
    objects.append(obj(parent + "_plus", "Plus", parent, [rect(size=(70, 70), pos=(92, 62)), image(GREEN, 35)]))
    objects.append(obj(parent + "_plus_text", "Text", parent + "_plus", [stretch()] + text("+", 64)))


def icon_strength(objects, parent):
    # A pencil that lasts: a clock beside it.
    pencil(objects, parent + "_pencil", parent, 60, 6, "#3D9BFF", "#1F6FCC", 160, 48, rotation=-35)
    objects.append(obj(parent + "_clock", "Clock", parent, [rect(size=(84, 84), pos=(-70, 34)), image(INK, 42)]))
    objects.append(obj(parent + "_clock_face", "Face", parent + "_clock",
                       [rect(size=(66, 66)), image("#FFFFFF", 33)]))
    objects.append(obj(parent + "_hand_h", "Hand", parent + "_clock_face",
                       [rect(size=(8, 28), pos=(0, 10)), image(INK, 4)]))
    objects.append(obj(parent + "_hand_m", "Hand", parent + "_clock_face",
                       [rect(size=(24, 8), pos=(10, 0)), image(INK, 4)]))


def icon_paint(objects, parent):
    # A palette with blobs of colour.
    objects.append(obj(parent + "_palette", "Palette", parent,
                       [rect(size=(190, 150), pos=(0, -4)), image("#E9C48F", 75)]))
    objects.append(obj(parent + "_hole", "Hole", parent + "_palette",
                       [rect(size=(40, 40), pos=(46, -30)), image("#FFFFFF", 20)]))
    for i, (x, y, colour) in enumerate([(-56, 26, "#FF5A5F"), (-6, 46, "#FFC83D"), (46, 26, "#34C759"),
                                        (-50, -30, "#3D9BFF"), (2, -4, "#B45CFF")]):
        objects.append(obj("%s_blob%d" % (parent, i), "Blob", parent + "_palette",
                           [rect(size=(40, 40), pos=(x, y)), image(colour, 20)]))


ICONS = {"StartCount": icon_count, "GrindingTime": icon_strength, "ColoringChance": icon_paint}


def buy_button(objects, id_, name, parent, colour, dark, active=True):
    """A pill-shaped button at the bottom of a tile: its root is what the tile shows or hides."""
    objects.append(obj(id_ + "_root", name + "Root", parent,
                       [rect((0.5, 0), (0.5, 0), (280, 128), (0, 30), (0.5, 0))], active))
    objects.append(obj(id_ + "_shadow", "Shadow", id_ + "_root",
                       [rect((0, 0), (1, 1), (0, 0), (0, -10)), image(dark, 40)]))
    objects.append(obj(id_, name, id_ + "_root",
                       [stretch(), image(colour, 40, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    return id_


def tile(objects, index, type_, title, title_key, hint, hint_key):
    id_ = "tile%d" % index
    x = (index - 1) * (TILE_W + 30)
    card(objects, id_, type_ + "Upgrade", "tiles", rect((0.5, 0), (0.5, 0), (TILE_W, TILE_H), (x, 0), (0.5, 0)),
         "#FFFFFF", 48, SHADOW, 14)
    objects.append(obj(id_ + "_title", "Title", id_,
                       [rect((0, 1), (1, 1), (-30, 70), (0, -26), (0.5, 1))] + text(title, 56, INK, key=title_key)))
    objects.append(obj(id_ + "_hint", "Hint", id_,
                       [rect((0, 1), (1, 1), (-24, 88), (0, -88), (0.5, 1))] + text(hint, 40, INK, key=hint_key)))
    objects.append(obj(id_ + "_icon", "Icon", id_, [rect((0.5, 1), (0.5, 1), (220, 150), (0, -254), (0.5, 0.5))]))
    ICONS[type_](objects, id_ + "_icon")
    objects.append(obj(id_ + "_level_bg", "LevelBadge", id_,
                       [rect((0.5, 0), (0.5, 0), (200, 56), (0, 176), (0.5, 0)), image("#EFEAFF", 28)]))
    objects.append(obj(id_ + "_level", "Level", id_ + "_level_bg",
                       [rect((0, 0), (1, 1), (-16, -4), (0, 1))] + text("Level 1", 38, PURPLE)))

    coins = buy_button(objects, id_ + "_coins", "BuyForCoinsButton", id_, GREEN, GREEN_DARK)
    coin(objects, id_ + "_coins_icon", coins, rect((0, 0.5), (0, 0.5), (70, 70), (52, 2)), 70)
    objects.append(obj(id_ + "_price", "Price", coins,
                       [rect((0, 0), (1, 1), (-110, -16), (40, 2))] + text("100", 56, align="MiddleCenter")))

    ads = buy_button(objects, id_ + "_ads", "BuyForAdsButton", id_, ORANGE, ORANGE_DARK, active=False)
    # A film camera: body and lens.
    objects.append(obj(id_ + "_ads_cam", "Camera", ads, [rect((0, 0.5), (0, 0.5), (64, 46), (52, 2)),
                                                        image("#FFFFFF", 10)]))
    objects.append(obj(id_ + "_ads_lens", "Lens", id_ + "_ads_cam",
                       [rect((1, 0.5), (1, 0.5), (24, 30), (14, 0)), image("#FFFFFF", 6)]))
    objects.append(obj(id_ + "_ads_dot", "Dot", id_ + "_ads_cam", [rect(size=(20, 20)), image(ORANGE, 10)]))
    objects.append(obj(id_ + "_ads_text", "Text", ads,
                       [rect((0, 0), (1, 1), (-110, -16), (44, 2))] + text("FREE", 52, key="upgrade_free")))

    objects.append(obj(id_ + "_max", "MaxLevel", id_,
                       [rect((0.5, 0), (0.5, 0), (280, 128), (0, 30), (0.5, 0)), image(GREY, 40)], active=False))
    objects.append(obj(id_ + "_max_text", "Text", id_ + "_max",
                       [rect((0, 0), (1, 1), (-20, -16), (0, 2))] + text("MAX", 60, key="upgrade_max")))

    objects[[o["id"] for o in objects].index(id_)]["components"].append({
        "type": "UpgradeParamButton", "m_type": type_,
        "m_levelLabel": {"ref": id_ + "_level"}, "m_currencyLabel": {"ref": id_ + "_price"},
        "m_buyForAdsRoot": {"ref": id_ + "_ads_root"}, "m_buyForCurrencyRoot": {"ref": id_ + "_coins_root"},
        "m_maxLevelRoot": {"ref": id_ + "_max"},
        "m_buyForCurrencyButton": {"ref": id_ + "_coins"}, "m_buyForAdsButton": {"ref": id_ + "_ads"}})
    return id_


def round_button(objects, id_, name, parent, r):
    objects.append(obj(id_ + "_shadow", name + "Shadow", parent,
                       [dict(r, m_anchoredPosition=[r["m_anchoredPosition"][0], r["m_anchoredPosition"][1] - 8]),
                        image(SHADOW, 62)]))
    objects.append(obj(id_, name, parent, [r, image("#2B1D5CE6", 62, raycast=True),
                                           {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0",
                                                                           "fadeDuration": 0.05}}]))


def panel():
    objects = [obj("root", "UpgradeParamsPanel", None, [stretch(), {
        "type": "UpgradeParamsPanel", "m_layerOrder": 2,
        "m_animators": [
            {"m_animator": {"ref": "top"}, "m_showConfig": {"m_verticalAlign": "Top"},
             "m_hideConfig": {"m_verticalAlign": "Top"}},
            {"m_animator": {"ref": "bottom"}, "m_showConfig": {"m_verticalAlign": "Bottom"},
             "m_hideConfig": {"m_verticalAlign": "Bottom"}}],
        "m_buttons": [{"ref": "tile%d" % i} for i in range(len(UPGRADES))],
        "m_coinsAnchoredPosition": [-36, -40],
        "m_gengduo": {"ref": "more_games_root"}, "m_gengduoButton": {"ref": "more_games"},
        "m_closeButton": {"ref": "play"}, "m_settingsButton": {"ref": "settings"}}])]
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))

    # Top: the settings cog and, on one channel, the more-games button.
    objects.append(obj("top", "TopBar", "safe", [stretch(), {"type": "CanvasGroup"},
                                                {"type": "Animator", "m_timeMode": "Unscaled"}]))
    round_button(objects, "settings", "SettingsButton", "top", rect((0, 1), (0, 1), (124, 124), (36, -40), (0, 1)))
    for i, (w, h) in enumerate([(26, 86), (86, 26)]):
        objects.append(obj("settings_teeth_%d" % i, "Teeth", "settings", [rect(size=(w, h)), image("#FFFFFF", 6)]))
    objects.append(obj("settings_wheel", "Wheel", "settings", [rect(size=(62, 62)), image("#FFFFFF", 31)]))
    objects.append(obj("settings_hole", "Hole", "settings", [rect(size=(26, 26)), image(PURPLE_DARK, 13)]))
    objects.append(obj("more_games_root", "MoreGames", "top",
                       [rect((0, 1), (0, 1), (124, 124), (36, -190), (0, 1))], active=False))
    round_button(objects, "more_games", "MoreGamesButton", "more_games_root", stretch())
    for i in range(4):
        objects.append(obj("more_games_cell%d" % i, "Cell", "more_games",
                           [rect(size=(36, 36), pos=(-21 + 42 * (i % 2), 21 - 42 * (i // 2))),
                            image([GOLD, GREEN, "#3D9BFF", "#FF5A5F"][i], 10)]))

    # Bottom: the title, the three tiles and the play button.
    objects.append(obj("bottom", "Bottom", "safe", [stretch(), {"type": "CanvasGroup"},
                                                    {"type": "Animator", "m_timeMode": "Unscaled"}]))
    card(objects, "title", "Title", "bottom", rect((0.5, 0), (0.5, 0), (620, 120), (0, 1090), (0.5, 0)),
         PURPLE, 60, PURPLE_DARK)
    objects.append(obj("title_text", "Text", "title", [rect((0, 0), (1, 1), (-40, -10), (0, 2))] +
                       text("Upgrades", 70, key="upgrade_title")))
    objects.append(obj("tiles", "Tiles", "bottom", [rect((0.5, 0), (0.5, 0), (1020, TILE_H), (0, 560), (0.5, 0))]))
    for i, upgrade in enumerate(UPGRADES):
        tile(objects, i, *upgrade)

    objects.append(obj("play_shadow", "PlayButtonShadow", "bottom",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 270)), image(GREEN_DARK, 115)]))
    objects.append(obj("play", "PlayButton", "bottom",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 286)), image(GREEN, 115, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    objects.append(obj("play_shine", "Shine", "play",
                       [rect((0, 1), (1, 1), (-90, 60), (0, -30)), image("#FFFFFF33", 30)]))
    objects.append(obj("play_label", "Label", "play",
                       [rect((0, 0), (1, 1), (-60, -20), (0, 4))] + text("PLAY", 110, key="upgrade_play")))
    return objects


write(os.path.join("assets", "meta_room", "upgrades", "upgrade_params_panel.json"), panel(),
      "The upgrade panel before a run: three upgrade tiles, the play button, the settings "
      "(tools/meta_room/make_upgrades_template.py).")
