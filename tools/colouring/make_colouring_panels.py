#!/usr/bin/env python3
"""Writes the colouring's panel templates (run from the repository root): the pencil-case offer
assets/colouring/pencil_case_panel.json and the pencil gun's count badge
assets/colouring/pencil_gun_count_panel.json. House style of tools/ui/make_popup_templates.py:
1080 x 1920 portrait canvas, content inside the safe area, rounded cards with a shadow, big
legible text. The middle of the screen stays clear of the offer: the case itself moves there in
the level while it is shown."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from panel_shapes import *  # noqa: E402,F401,F403

INK = "#3B2F63"
PURPLE, PURPLE_DARK = "#7B5CFF", "#5A3FD6"
GREEN, GREEN_DARK = "#34C759", "#23964A"
GOLD, GOLD_DARK = "#FFC83D", "#C8811A"
SHADOW = "#1B103F55"
# The colours of the pencils drawn on the card (as the runner's pencils read).
PENCILS = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]














def button(objects, id_, name, parent, r_shadow, r_face, color, shadow, radius):
    objects.append(obj(id_ + "_shadow", name + "Shadow", parent, [r_shadow, image(shadow, radius)]))
    objects.append(obj(id_, name, parent,
                       [r_face, image(color, radius, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))


def pencil(objects, id_, parent, x, color, height=150):
    """An upright pencil: coloured body, wooden tip, coloured lead."""
    objects.append(obj(id_, "Pencil", parent, [rect((0.5, 0), (0.5, 0), (40, height), (x, height / 2 + 20)),
                                               image(color, 8)]))
    objects.append(obj(id_ + "_wood", "Wood", id_, [rect((0.5, 1), (0.5, 1), (28, 30), (0, 12)),
                                                   image("#F3D2A2", 10)]))
    objects.append(obj(id_ + "_lead", "Lead", id_ + "_wood", [rect((0.5, 1), (0.5, 1), (12, 14), (0, 4)),
                                                             image(color, 6)]))


def panel():
    objects = [obj("root", "PencilCasePanel", None, [stretch(), {
        "type": "PencilCasePanel", "m_layerOrder": 5,
        "m_animators": [
            {"m_animator": {"ref": "dim"}, "m_showConfig": {}, "m_hideConfig": {}},
            {"m_animator": {"ref": "top"}, "m_showConfig": {"m_verticalAlign": "Top"},
             "m_hideConfig": {"m_verticalAlign": "Top"}},
            {"m_animator": {"ref": "bottom"}, "m_showConfig": {"m_useScale": True, "m_delay": 0.1},
             "m_hideConfig": {"m_useScale": True}}],
        "m_noThanksTransform": {"ref": "no_thanks_root"}, "m_noThanksDelay": 1.0,
        "m_videoButton": {"ref": "video"}, "m_noThanksButton": {"ref": "no_thanks"},
        "m_pencilsCountText": {"ref": "count_text"}}])]
    # A light veil: the case stays visible in the middle, the level underneath takes no taps.
    objects.append(obj("dim", "Dim", "root", [stretch(), image("#140A3366", 0, raycast=True),
                                              {"type": "CanvasGroup"}, {"type": "Animator", "m_timeMode": "Unscaled"}]))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))

    # Top: what the case holds.
    objects.append(obj("top", "Top", "safe", [stretch(), {"type": "CanvasGroup"},
                                              {"type": "Animator", "m_timeMode": "Unscaled"}]))
    card(objects, "offer", "Offer", "top", rect((0.5, 1), (0.5, 1), (920, 560), (0, -110), (0.5, 1)),
         "#FFFFFF", 64, SHADOW, 18)
    objects.append(obj("header", "Header", "offer",
                       [rect((0.5, 1), (0.5, 1), (820, 150), (0, -40), (0.5, 1)), image(PURPLE, 44)]))
    objects.append(obj("title", "Title", "header", [rect((0, 0), (1, 1), (-40, -8), (0, 4))] +
                       text("Pencil case!", 80, key="pencil_case_title")))
    # The pencils that spill out, fanned behind a gold count badge.
    objects.append(obj("pencils", "Pencils", "offer", [rect((0.5, 0), (0.5, 0), (560, 220), (-120, 230))]))
    for i, color in enumerate(PENCILS):
        pencil(objects, "pencil_%d" % i, "pencils", -150 + i * 60, color, 130 + (i % 3) * 20)
    objects.append(obj("box", "Box", "pencils", [rect((0.5, 0), (0.5, 0), (420, 110), (0, 55)),
                                                 image("#FF8FB8", 24)]))
    objects.append(obj("box_band", "Band", "box", [rect((0, 0.5), (1, 0.5), (0, 26), (0, 0)),
                                                   image("#E8679A", 0)]))
    card(objects, "count", "Count", "offer", rect((0.5, 0), (0.5, 0), (260, 160), (250, 240)),
         GOLD, 80, GOLD_DARK, 10)
    objects.append(obj("count_text", "Value", "count", [rect((0, 0), (1, 1), (-30, -10), (0, 2))] +
                       text("+20", 96, INK)))
    objects.append(obj("subtitle", "Subtitle", "offer", [rect((0.5, 0), (0.5, 0), (840, 90), (0, 70))] +
                       text("Watch a video to open it", 54, INK, key="pencil_case_watch")))

    # Bottom: open it for a video, or no thanks (above the HUD's colouring hint).
    objects.append(obj("bottom", "Bottom", "safe", [stretch(), {"type": "CanvasGroup"},
                                                    {"type": "Animator", "m_timeMode": "Unscaled"}]))
    button(objects, "video", "WatchVideoButton", "bottom",
           rect((0.5, 0), (0.5, 0), (800, 230), (0, 504)), rect((0.5, 0), (0.5, 0), (800, 230), (0, 520)),
           GREEN, GREEN_DARK, 115)
    objects.append(obj("video_shine", "Shine", "video", [rect((0, 1), (1, 1), (-90, 60), (0, -30)),
                                                         image("#FFFFFF33", 30)]))
    # A small screen with a play mark: the video this button asks for.
    objects.append(obj("video_icon", "VideoIcon", "video", [rect((0, 0.5), (0, 0.5), (130, 100), (120, 0)),
                                                           image("#FFFFFF", 22)]))
    objects.append(obj("video_icon_play", "Play", "video_icon", [rect(size=(44, 44)), image(GREEN_DARK, 22)]))
    objects.append(obj("video_label", "Label", "video", [rect((0, 0), (1, 1), (-260, -20), (70, 4))] +
                       text("OPEN", 100, key="pencil_case_open")))
    objects.append(obj("no_thanks_root", "NoThanks", "bottom", [rect((0.5, 0), (0.5, 0), (560, 130), (0, 320))]))
    objects.append(obj("no_thanks", "NoThanksButton", "no_thanks_root",
                       [stretch(), image("#2B1D5C99", 65, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    objects.append(obj("no_thanks_label", "Label", "no_thanks", [rect((0, 0), (1, 1), (-40, -10), (0, 2))] +
                       text("No, thanks", 64, key="pencil_case_no_thanks")))
    return objects


def gun_count():
    """A round-ended badge with a pencil and the count; the panel moves it over the gun."""
    objects = [obj("root", "PencilGunCountPanel", None, [stretch(), {
        "type": "PencilGunCountPanel", "m_layerOrder": 0,
        "m_animators": [{"m_animator": {"ref": "fade"}, "m_showConfig": {"m_useScale": True},
                         "m_hideConfig": {}}],
        "m_badge": {"ref": "badge"}, "m_countText": {"ref": "count"}, "m_screenOffset": [0, 190]}])]
    objects.append(obj("fade", "Fade", "root", [stretch(), {"type": "CanvasGroup"},
                                                {"type": "Animator", "m_timeMode": "Unscaled"}]))
    objects.append(obj("badge", "Badge", "fade", [rect((0, 0), (0, 0), (240, 110), (540, 700))]))
    objects.append(obj("badge_shadow", "Shadow", "badge", [rect((0, 0), (1, 1), (0, 0), (0, -8)),
                                                           image(SHADOW, 55)]))
    objects.append(obj("badge_card", "Card", "badge", [stretch(), image("#FFFFFF", 55)]))
    objects.append(obj("badge_icon", "Icon", "badge_card", [rect((0, 0.5), (0, 0.5), (40, 80), (52, -4)),
                                                           image(PENCILS[0], 8)]))
    objects.append(obj("badge_icon_wood", "Wood", "badge_icon", [rect((0.5, 1), (0.5, 1), (28, 24), (0, 10)),
                                                                image("#F3D2A2", 10)]))
    objects.append(obj("count", "Count", "badge_card", [rect((0, 0), (1, 1), (-100, -10), (40, 2))] +
                       text("0", 76, INK)))
    return objects




write(os.path.join("assets", "colouring", "pencil_case_panel.json"), panel(),
      "The pencil case's offer: open it for a rewarded video, or no thanks "
      "(tools/colouring/make_colouring_panels.py).")
write(os.path.join("assets", "colouring", "pencil_gun_count_panel.json"), gun_count(),
      "How many pencils the pencil gun holds, on a badge that follows the gun "
      "(tools/colouring/make_colouring_panels.py).")
