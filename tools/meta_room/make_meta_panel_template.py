#!/usr/bin/env python3
"""The meta panel over the gallery (written by make_room_templates.py): the HUD's house style,
a big green play button, the room arrows and the edit button above it, the income button
under the coins, the edit mode's floating buttons and the tutorial pointer."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hud_template import GOLD, GOLD_DARK, GREEN, GREEN_DARK, INK, PURPLE, PURPLE_DARK, SHADOW  # noqa: E402
from make_hud_template import card, image, obj, rect, stretch, text  # noqa: E402

# One floating edit button per item a room may hold (the rooms' frames and decorations).
FRAMES = 12
EDIT_IDS = ["picture_%d" % i for i in range(FRAMES)] + ["plants", "columns"]
BUTTON = {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}


def round_button(objects, id_, name, parent, r, color, dark, label, size, key=None, radius=None, active=True):
    radius = radius if radius is not None else r["m_sizeDelta"][1] / 2
    shadow = dict(r, m_anchoredPosition=[r["m_anchoredPosition"][0], r["m_anchoredPosition"][1] - 12])
    objects.append(obj(id_ + "_shadow", name + "Shadow", parent, [shadow, image(dark, radius)], active))
    objects.append(obj(id_, name, parent, [r, image(color, radius, raycast=True), dict(BUTTON)], active))
    objects.append(obj(id_ + "_label", "Label", id_, [rect((0, 0), (1, 1), (-30, -10), (0, 4))] +
                       text(label, size, key=key)))


def panel():
    objects = [obj("root", "MetaGamePanel", None, [stretch(), {
        "type": "MetaGamePanel", "m_layerOrder": 1,
        "m_animators": [{"m_animator": {"ref": "content"}, "m_showConfig": {"m_verticalAlign": "Bottom"},
                         "m_hideConfig": {"m_verticalAlign": "Bottom"}}],
        "m_gengduo": {"ref": "more_games"},
        "m_startGameButton": {"ref": "play_root"}, "m_editButton": {"ref": "edit_root"},
        "m_nextRoom": {"ref": "next_root"}, "m_prevRoom": {"ref": "prev_root"},
        "m_tutorView": {"ref": "tutor"}, "m_menuGroup": {"ref": "menu"}, "m_editGroup": {"ref": "edit"},
        "m_viewTime": 0.5, "m_passiveIncomeButtonRoot": {"ref": "income_root"},
        "m_passiveIncomeText": {"ref": "income_value"},
        "m_editButtons": [{"ref": "edit_" + i} for i in EDIT_IDS],
        "m_startButtonComponent": {"ref": "play"}, "m_editButtonComponent": {"ref": "edit_button"},
        "m_hideEditButton": {"ref": "done"}, "m_nextRoomButton": {"ref": "next"}, "m_prevRoomButton": {"ref": "prev"},
        "m_settingsButton": {"ref": "settings"}, "m_passiveIncomeButton": {"ref": "income"},
        "m_moreGamesButton": {"ref": "more_games_button"}, "m_tutorButton": {"ref": "tutor_button"}}])]
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))
    objects.append(obj("content", "Content", "safe", [stretch(), {"type": "CanvasGroup"},
                                                      {"type": "Animator", "m_timeMode": "Unscaled"}]))
    # Menu mode.
    objects.append(obj("menu", "Menu", "content", [stretch(), {"type": "CanvasGroup"}]))
    objects.append(obj("play_root", "Start", "menu", [stretch()]))
    objects.append(obj("play_shadow", "StartButtonShadow", "play_root",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 150)), image(GREEN_DARK, 115)]))
    objects.append(obj("play", "StartButton", "play_root",
                       [rect((0.5, 0), (0.5, 0), (780, 230), (0, 166)), image(GREEN, 115, raycast=True), dict(BUTTON)]))
    objects.append(obj("play_shine", "Shine", "play", [rect((0, 1), (1, 1), (-90, 60), (0, -30)), image("#FFFFFF33", 30)]))
    objects.append(obj("play_label", "Label", "play", [rect((0, 0), (1, 1), (-60, -20), (0, 4))] +
                       text("PLAY", 110, key="meta_play")))
    objects.append(obj("edit_root", "Edit", "menu", [stretch()]))
    round_button(objects, "edit_button", "EditButton", "edit_root", rect((0.5, 0), (0.5, 0), (300, 120), (0, 440)),
                 PURPLE, PURPLE_DARK, "Edit", 60, key="meta_edit")
    objects.append(obj("prev_root", "PrevRoom", "menu", [stretch()]))
    round_button(objects, "prev", "RoomLeftButton", "prev_root", rect((0, 0), (0, 0), (150, 150), (150, 440)),
                 GOLD, GOLD_DARK, "<", 90)
    objects.append(obj("next_root", "NextRoom", "menu", [stretch()]))
    round_button(objects, "next", "RoomRightButton", "next_root", rect((1, 0), (1, 0), (150, 150), (-150, 440)),
                 GOLD, GOLD_DARK, ">", 90)
    objects.append(obj("income_root", "PassiveIncome", "menu", [stretch()], active=False))
    round_button(objects, "income", "CollectIncomeButton", "income_root", rect((0.5, 1), (0.5, 1), (420, 130), (0, -230)),
                 GOLD, GOLD_DARK, "", 60)
    objects.append(obj("income_value", "Value", "income", [rect((0, 0), (1, 1), (-40, -10), (0, 4))] +
                       text("+0$", 62, INK)))
    objects.append(obj("more_games", "MoreGames", "menu", [stretch()], active=False))
    round_button(objects, "more_games_button", "MoreGamesButton", "more_games",
                 rect((1, 1), (1, 1), (124, 124), (-36, -174)), PURPLE, PURPLE_DARK, "+", 70)
    objects.append(obj("settings_shadow", "SettingsShadow", "menu",
                       [rect((0, 1), (0, 1), (124, 124), (36, -182), (0, 1)), image(SHADOW, 62)]))
    objects.append(obj("settings", "SettingsButton", "menu",
                       [rect((0, 1), (0, 1), (124, 124), (36, -174), (0, 1)), image("#2B1D5CE6", 62, raycast=True),
                        dict(BUTTON)]))
    for i, (w, h) in enumerate([(26, 86), (86, 26)]):
        objects.append(obj("settings_teeth_%d" % i, "Teeth", "settings", [rect(size=(w, h)), image("#FFFFFF", 6)]))
    objects.append(obj("settings_wheel", "Wheel", "settings", [rect(size=(62, 62)), image("#FFFFFF", 31)]))
    objects.append(obj("settings_hole", "Hole", "settings", [rect(size=(26, 26)), image(PURPLE_DARK, 13)]))
    # Edit mode: a floating button over every editable item, and Done.
    objects.append(obj("edit", "EditMode", "content", [stretch(), {"type": "CanvasGroup"}]))
    for ui_id in EDIT_IDS:
        bid = "edit_" + ui_id
        objects.append(obj(bid, "EditItem_" + ui_id, "edit",
                           [rect(size=(120, 120)), image(GOLD, 60, raycast=True), dict(BUTTON),
                            {"type": "MetaGameEditItem", "m_uiId": ui_id, "m_button": {"ref": bid}}], active=False))
        objects.append(obj(bid + "_ring", "Ring", bid, [rect(size=(96, 96)), image("#FFFFFF", 48)]))
        objects.append(obj(bid + "_brush", "Brush", bid + "_ring", [rect(size=(18, 58), pos=(0, 8)), image(PURPLE, 8)]))
        objects.append(obj(bid + "_tip", "Tip", bid + "_ring", [rect(size=(30, 22), pos=(0, -28)), image(GOLD_DARK, 10)]))
    round_button(objects, "done", "DoneButton", "edit", rect((0.5, 0), (0.5, 0), (420, 150), (0, 190)),
                 GREEN, GREEN_DARK, "Done", 70, key="meta_done")
    # The tutorial pointer over the frame waiting to be uncovered.
    objects.append(obj("tutor", "TutorialPointer", "content", [rect(size=(360, 360))], active=False))
    objects.append(obj("tutor_button", "TapUncoverButton", "tutor",
                       [stretch(), image("#FFFFFF00", 180, raycast=True), dict(BUTTON)]))
    objects.append(obj("tutor_ring", "Ring", "tutor", [rect(size=(300, 300)), image("#FFC83D66", 150)]))
    objects.append(obj("tutor_core", "Core", "tutor", [rect(size=(170, 170)), image("#FFC83DAA", 85)]))
    hint = card(objects, "tutor_hint", "Hint", "tutor", rect((0.5, 0), (0.5, 0), (560, 120), (0, -110)),
                PURPLE, 60, PURPLE_DARK, 8)
    objects.append(obj("tutor_text", "Text", "tutor_hint", [rect((0, 0), (1, 1), (-40, -10), (0, 2))] +
                       text("Tap to uncover!", 56, key="meta_tap_to_uncover")))
    return {"$comment": "Made by tools/meta_room/make_meta_panel_template.py.", "objects": objects}
