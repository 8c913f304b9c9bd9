#!/usr/bin/env python3
"""Writes the result screen's panel templates under assets/meta_modules/result_screen/ (run from
the repository root): the result panel (title, level, coin payout with the x3 video offer), the
lose panel (revive for a video against a countdown) and the restart panel. Same house style as
tools/meta_room/make_hud_template.py: a 1080 x 1920 portrait canvas, content inside the safe area,
rounded cards with a shadow, big legible text, one big green button per choice."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from panel_shapes import *  # noqa: E402,F401,F403

INK = "#3B2F63"
MUTED = "#8A84A3"
PURPLE, PURPLE_DARK = "#7B5CFF", "#5A3FD6"
GREEN, GREEN_DARK = "#34C759", "#23964A"
RED, RED_DARK = "#FF5A5F", "#C9373C"
GOLD, GOLD_DARK, GOLD_LIGHT = "#FFC83D", "#C8811A", "#FFF1C9"
SHADOW = "#1B103F55"
DIM = "#140A33B8"
OUT = os.path.join("assets", "meta_modules", "result_screen")












def animated():
    """What a panel or widget animator needs on its full-size element."""
    return [{"type": "CanvasGroup"}, {"type": "Animator", "m_timeMode": "Unscaled"}]


def scale_pop(ref, delay=0.0):
    return {"m_animator": {"ref": ref}, "m_showConfig": {"m_useScale": True, "m_delay": delay},
            "m_hideConfig": {"m_useScale": True}}


def fade(ref):
    return {"m_animator": {"ref": ref}, "m_showConfig": {}, "m_hideConfig": {}}




def button(objects, id_, name, parent, size, pos, color, dark, label, key, label_size=84, active=True):
    """A big button: a darker copy under it as its shadow, a shine, a label. Returns the label's id."""
    w, h = size
    holder = id_ + "_holder"
    objects.append(obj(holder, name + "Holder", parent, [rect(size=size, pos=pos)], active))
    objects.append(obj(id_ + "_shadow", "Shadow", holder,
                       [rect((0, 0), (1, 1), (0, 0), (0, -14)), image(dark, h / 2)]))
    objects.append(obj(id_, name, holder,
                       [stretch(), image(color, h / 2, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]))
    objects.append(obj(id_ + "_shine", "Shine", id_,
                       [rect((0, 1), (1, 1), (-h * 0.6, h * 0.26), (0, -h * 0.16)), image("#FFFFFF30", h * 0.13)]))
    objects.append(obj(id_ + "_label", "Label", id_,
                       [rect((0, 0), (1, 1), (-60, -20), (0, 4))] + text(label, label_size, key=key)))
    return id_ + "_label"


def text_button(objects, id_, name, parent, size, pos, label, key, active=True):
    """A quiet choice: an ink label on a light lilac pill, readable on the white card."""
    objects.append(obj(id_, name, parent,
                       [rect(size=size, pos=pos), image("#3B2F631F", size[1] / 2, raycast=True),
                        {"type": "Button", "m_colors": {"pressedColor": "#B0B0B0", "fadeDuration": 0.05}}],
                       active))
    objects.append(obj(id_ + "_label", "Label", id_, [stretch()] + text(label, 60, INK, key=key)))




def video_badge(objects, id_, parent, pos):
    """A white badge with a film camera: this choice plays a video."""
    objects.append(obj(id_, "VideoBadge", parent, [rect((0, 0.5), (0, 0.5), (112, 112), pos), image("#FFFFFF", 56)]))
    objects.append(obj(id_ + "_body", "CameraBody", id_, [rect(size=(50, 38), pos=(-9, 0)), image(GREEN_DARK, 9)]))
    objects.append(obj(id_ + "_lens", "CameraLens", id_, [rect(size=(20, 28), pos=(25, 0)), image(GREEN_DARK, 5)]))
    objects.append(obj(id_ + "_reel", "Reel", id_, [rect(size=(18, 18), pos=(-9, 0)), image("#FFFFFF", 9)]))


def dim_and_window(objects, root_name, root_component):
    objects.append(obj("root", root_name, None, [stretch(), root_component]))
    objects.append(obj("dim", "Dim", "root", [stretch(), image(DIM, 0, raycast=True)] + animated()))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))
    objects.append(obj("window", "Window", "safe", [stretch()] + animated()))


def ribbon(objects, id_, name, parent, color, dark, label, key, active=True):
    holder = card(objects, id_, name, parent, rect((0.5, 1), (0.5, 1), (820, 170), (0, -56), (0.5, 1)),
                  color, 85, dark, 12, active)
    objects.append(obj(id_ + "_text", "Text", id_, [rect((0, 0), (1, 1), (-60, -10), (0, 4))] +
                       text(label, 84, key=key)))
    return holder


def result_panel():
    objects = []
    dim_and_window(objects, "ResultPanel", {
        "type": "ResultPanel", "m_layerOrder": 5,
        "m_animators": [fade("dim"), scale_pop("window", 0.05)],
        "m_rays": {"ref": "rays"},
        # A widget that takes part ends its queue (only the accuracy bar lets the next one start):
        # one queue per widget shown together.
        "m_resultWidgetQueues": [
            {"m_resultWidgetItems": [{"ref": "title"}]},
            {"m_resultWidgetItems": [{"ref": "level"}]},
            # The next button takes over when the payout takes no part (its flag cleared).
            {"m_resultWidgetItems": [{"ref": "money"}, {"ref": "next"}]}]})
    # Behind the card: a warm glow with a few sparkles.
    objects.append(obj("rays", "Rays", "window", [rect(size=(1080, 1080), pos=(0, 420))], active=False))
    for i, (size, color) in enumerate([(1040, "#FFE08A22"), (820, "#FFE08A33"), (600, "#FFE08A44")]):
        objects.append(obj("rays_%d" % i, "Glow", "rays", [rect(size=(size, size)), image(color, size / 2)]))
    for i, (x, y, s) in enumerate([(-420, 120, 36), (400, 200, 28), (-300, 420, 22), (330, -120, 30), (-60, 500, 26)]):
        objects.append(obj("spark_%d" % i, "Sparkle", "rays", [rect(size=(s, s), pos=(x, y)), image("#FFFFFFCC", s / 2)]))

    body = card(objects, "card", "Card", "window", rect(size=(940, 1200), pos=(0, -60)), "#FFFFFF", 70, SHADOW, 22)

    # The title and the level.
    objects.append(obj("title", "TitleWidget", "card", [stretch()] + animated() + [{
        "type": "ResultTitleWidget", "m_winGroup": {"ref": "win_holder"}, "m_loseGroup": {"ref": "lose_holder"},
        "m_uiPanelAnimator": scale_pop("title", 0.1)}]))
    ribbon(objects, "win", "WinGroup", "title", GREEN, GREEN_DARK, "Level complete!", "result_level_complete")
    ribbon(objects, "lose", "LoseGroup", "title", RED, RED_DARK, "Level failed", "result_level_failed", active=False)
    objects.append(obj("level", "LevelWidget", "card", [stretch()] + animated() + [{
        "type": "ResultLevelWidget", "m_levelText": {"ref": "level_text"}, "m_levelTextFormat": "level",
        "m_uiPanelAnimator": fade("level")}]))
    objects.append(obj("level_text", "LevelText", "level",
                       [rect((0.5, 1), (0.5, 1), (700, 100), (0, -270), (0.5, 1))] + text("Level 1", 70, INK)))

    # The payout.
    objects.append(obj("money", "MoneyProfitWidget", "card", [stretch()] + animated() + [{
        "type": "MoneyProfitWidget", "m_uiPanelAnimator": scale_pop("money", 0.2),
        "m_moneyProfitRow": {"ref": "profit"}, "m_moneyProfitText": {"ref": "profit_value"},
        "m_NoThanksButton": {"ref": "no_thanks"},
        "m_multiplierGroup": {"ref": "offer"}, "m_multiplierYesButton": {"ref": "yes"},
        "m_multiplierYesTitleText": {"ref": "yes_title"},
        "m_noMultiplierGroup": {"ref": "plain"}, "m_isShortNoMultiplier": False,
        "m_noMultiplierContinue": {"ref": "continue"}, "m_noMultiplierContinueShort": {"ref": "continue_short"},
        "m_isReplayButton": True,
        "m_noMultiplierReplay": {"ref": "retry"}, "m_noMultiplierReplayShort": {"ref": "retry_short"},
        "m_coinsPanelAnchorPosition": [-36, -40, 0]}]))
    objects.append(obj("profit", "ProfitRow", "money", [rect(size=(760, 230), pos=(0, 70)), image(GOLD_LIGHT, 115)]))
    coin(objects, "profit_coin", "profit", rect((0, 0.5), (0, 0.5), (150, 150), (150, 0)), 150)
    objects.append(obj("profit_value", "ProfitValue", "profit",
                       [rect((0, 0), (1, 1), (-280, -20), (110, 0))] + text("0", 130, GOLD_DARK, "MiddleLeft")))

    objects.append(obj("offer", "MultiplierOffer", "money", [stretch()], active=False))
    yes = button(objects, "yes", "MultiplierVideoButton", "offer", (760, 220), (0, -165), GREEN, GREEN_DARK,
                 "x3", None, 130)
    # The title names the factor; the badge says it costs a video.
    objects[[o["id"] for o in objects].index(yes)]["components"][0] = rect((0, 0), (1, 1), (-200, -20), (40, 4))
    objects[[o["id"] for o in objects].index(yes)]["id"] = "yes_title"
    video_badge(objects, "yes_badge", "yes", (110, 0))
    objects.append(obj("offer_hint", "Hint", "offer",
                       [rect(size=(760, 70), pos=(0, -325))] + text("Watch a video to multiply your coins", 44,
                                                                    MUTED, key="result_multiply_hint")))
    objects.append(obj("plain", "NoOffer", "money", [stretch()]))
    button(objects, "continue", "ContinueButton", "plain", (760, 210), (0, -165), GREEN, GREEN_DARK,
           "Continue", "result_continue")
    button(objects, "continue_short", "ContinueButtonShort", "plain", (440, 210), (-150, -165), GREEN, GREEN_DARK,
           "Continue", "result_continue", 70, active=False)
    button(objects, "retry", "RetryButton", "plain", (760, 160), (0, -370), PURPLE, PURPLE_DARK,
           "Retry", "result_retry", 70)
    button(objects, "retry_short", "RetryButtonShort", "plain", (280, 210), (250, -165), PURPLE, PURPLE_DARK,
           "Retry", "result_retry", 64, active=False)
    text_button(objects, "no_thanks", "NoThanksButton", "money", (520, 120), (0, -520), "No thanks",
                "result_no_thanks", active=False)

    # Inactive until its queue reaches it: only then can a finger find its button.
    objects.append(obj("next", "NextButtonWidget", "card", [stretch()] + animated() + [{
        "type": "ResultNextButtonWidget", "m_nextButton": {"ref": "next_button"},
        "m_uiPanelAnimator": scale_pop("next", 0.2)}], active=False))
    button(objects, "next_button", "NextButton", "next", (760, 210), (0, -165), GREEN, GREEN_DARK,
           "Continue", "result_continue")
    return objects


def lose_panel(restart):
    name = "RestartPanel" if restart else "LosePanel"
    objects = []
    dim_and_window(objects, name, {
        "type": name, "m_layerOrder": 5, "m_animators": [fade("dim"), scale_pop("window", 0.05)],
        "m_isReviveButtonSmall": False, "m_reviveSmallButton": {"ref": "revive_small"},
        "m_reviveDefaultButton": {"ref": "revive"}, "m_noThanksButton": {"ref": "no_thanks"},
        "m_timerWidget": {"ref": "timer"}})
    card(objects, "card", "Card", "window", rect(size=(900, 1080), pos=(0, -20)), "#FFFFFF", 70, SHADOW, 22)
    if restart:
        ribbon(objects, "head", "Title", "card", PURPLE, PURPLE_DARK, "Try again?", "result_try_again")
        question, key = "Start the level again from the beginning", "result_restart_question"
    else:
        ribbon(objects, "head", "Title", "card", RED, RED_DARK, "Out of pencils!", "result_out_of_pencils")
        question, key = "Watch a video to revive and play again", "result_revive_question"
    objects.append(obj("question", "Question", "card",
                       [rect((0.5, 1), (0.5, 1), (800, 130), (0, -244), (0.5, 1))] + text(question, 50, INK, key=key)))

    # The countdown: a ring that empties and the seconds left.
    objects.append(obj("timer", "TimerWidget", "card", [stretch()] + animated() + [{
        "type": "TimerWidget", "m_timeText": {"ref": "timer_text"}, "m_progressImage": {"ref": "timer_fill"},
        "m_uiPanelAnimator": fade("timer")}]))
    objects.append(obj("timer_back", "Ring", "timer", [rect(size=(280, 280), pos=(0, -10)), image("#EDE9F7", 140)]))
    objects.append(obj("timer_fill", "Fill", "timer_back",
                       [stretch(), dict(image(PURPLE, 150), m_type="Filled", m_fillMethod="Radial360")]))
    objects.append(obj("timer_hole", "Hole", "timer_back", [rect(size=(214, 214)), image("#FFFFFF", 107)]))
    objects.append(obj("timer_text", "Seconds", "timer_hole", [stretch()] + text("5", 130, INK)))

    if restart:
        button(objects, "revive", "RestartButton", "card", (720, 210), (0, -290), GREEN, GREEN_DARK,
               "Restart", "result_restart")
        button(objects, "revive_small", "RestartButtonSmall", "card", (460, 180), (0, -290), GREEN, GREEN_DARK,
               "Restart", "result_restart", 70, active=False)
    else:
        label = button(objects, "revive", "ReviveVideoButton", "card", (720, 210), (0, -290), GREEN, GREEN_DARK,
                       "Revive", "result_revive")
        objects[[o["id"] for o in objects].index(label)]["components"][0] = rect((0, 0), (1, 1), (-200, -20), (50, 4))
        video_badge(objects, "revive_badge", "revive", (105, 0))
        button(objects, "revive_small", "ReviveVideoButtonSmall", "card", (460, 180), (0, -290), GREEN, GREEN_DARK,
               "Revive", "result_revive", 70, active=False)
    text_button(objects, "no_thanks", "NoThanksButton", "card", (520, 110), (0, -472), "No thanks", "result_no_thanks")
    return objects




write(os.path.join(OUT, "result_panel.json"), result_panel(),
      "The result panel: the title and level in one queue, the coin payout with its x3 video offer in the "
      "other (tools/meta_modules/make_result_templates.py).")
write(os.path.join(OUT, "lose_panel.json"), lose_panel(False),
      "The lose panel: revive for a video before the countdown ends, or no thanks "
      "(tools/meta_modules/make_result_templates.py).")
write(os.path.join(OUT, "restart_panel.json"), lose_panel(True),
      "The restart panel: start the level again while restarts are left, or no thanks "
      "(tools/meta_modules/make_result_templates.py).")
