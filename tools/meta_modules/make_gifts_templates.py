#!/usr/bin/env python3
"""Writes the gifts and rate-us templates and the gift box, button and reward animators:
assets/meta_modules/gifts/*.json and assets/meta_modules/rate_us/*.json. The game's gifts panel is the one
shown under UIPanels::GiftsPanel; the framework's plain gifts panel ("UI/FrameworkGiftsPanel") is there for
a game that wants only that.

The gifts panel is portrait, 1080 wide: a title, the gift box (a body with a ribbon, a lid with
a bow) over a soft glow, the reward that comes out of it (a pencil in the skin's colours or a
stack of coins with its amount), and one row of buttons at the bottom: open (free, with a key
or after a video), continue, the two conversions, "no, thanks" and a close cross in the corner.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "meta_modules")
GIFTS_PANEL_KEY = "3448d6e2511b841458b44b37a2e719bd"
BOX_ANIMATOR_KEY = "7d1e5b0c2a9f4e83b6c4d2a1f0e9b871"
BUTTON_ANIMATOR_KEY = "a2c94e1f7b3d4c5a9e8f1b2c3d4e5f60"
REWARD_ANIMATOR_KEY = "c5e8a1d2b3f44c6d8e9f0a1b2c3d4e71"

INK = "#3B2F63"
WHITE = "#FFFFFF"


def rect(anchor=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_pivot": [0.5, 0.5],
                "m_sizeDelta": [size[0], size[1]], "m_anchoredPosition": [pos[0], pos[1]]}
    return {"type": "RectTransform", "m_anchorMin": list(anchor), "m_anchorMax": list(anchor), "m_pivot": list(pivot),
            "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def image(color, radius=0, raycast=False):
    return {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": raycast}


def text(value, size, color=WHITE, align="MiddleCenter", key=None):
    parts = [{"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align,
              "m_raycastTarget": False, "m_bestFit": True, "m_minFontSize": size // 2, "m_maxFontSize": size}]
    if key:
        parts.append({"type": "LocalizedText", "m_key": key})
    return parts


class Tree:
    def __init__(self):
        self.objects = []

    def add(self, oid, name, parent, components, active=True, scale=None):
        entry = {"id": oid, "name": name, "components": components}
        if parent:
            entry["parent"] = parent
        if not active:
            entry["active"] = False
        if scale is not None:
            entry["scale"] = scale
        self.objects.append(entry)
        return oid

    def button(self, oid, name, parent, label, color, shadow, pos, size=(660, 170), key=None, badge=False,
               label_id=None):
        """A button whose object is its (darker) shadow, the hit target; the face and label lie on it. Its name
        tells the bot what it does (a video, progress or a refusal)."""
        self.add(oid, name, parent,
                 [rect((0.5, 0), size, pos), image(shadow, size[1] // 3, True),
                  {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}},
                  {"type": "Animator", "m_timeMode": "Unscaled"}])
        self.add(oid + "_face", "Face", oid, [rect(stretch=True, size=(0, -14), pos=(0, 7)), image(color, size[1] // 3)])
        label_size = (-170, -10) if badge else (-40, -10)
        label_pos = (50, 4) if badge else (0, 4)
        self.add(label_id or oid + "_label", "Label", oid + "_face", [rect(stretch=True, size=label_size, pos=label_pos)] +
                 text(label, 66, key=key))
        if badge:
            self.add(oid + "_badge", "AdBadge", oid + "_face", [rect((0, 0.5), (120, 84), (86, 0)), image(WHITE, 24)])
            self.add(oid + "_badge_text", "Label", oid + "_badge", [rect(stretch=True)] + text("AD", 44, color))
        return oid


def gifts_panel(game):
    """The game's panel (SkrivoGiftsPanel) or, without `game`, the framework's GiftsPanel: the same box and
    reward with only the open buttons and the close cross."""
    panel_class = "SkrivoGiftsPanel" if game else "GiftsPanel"
    t = Tree()
    t.add("root", panel_class, None, [rect(stretch=True), {"type": panel_class}])
    t.add("dim", "Dim", "root", [rect(stretch=True), image("#140A33F0", 0, True), {"type": "CanvasGroup"},
                                 {"type": "Animator", "m_timeMode": "Unscaled"}])
    t.add("safe", "SafeArea", "root", [rect(stretch=True), {"type": "SafeArea"}])
    t.add("window", "Window", "safe", [rect(stretch=True), {"type": "CanvasGroup"},
                                       {"type": "Animator", "m_timeMode": "Unscaled"}])
    t.add("title", "Title", "window", [rect((0.5, 1), (900, 130), (0, -190), (0.5, 1))] +
          text("Your gift!", 104, key="gifts_title"))

    # The stage: glow, box and reward, a little above the middle.
    t.add("stage", "Stage", "window", [rect((0.5, 0.5), (900, 900), (0, 60))])
    t.add("glow_outer", "Glow", "stage", [rect(size=(820, 820)), image("#FFD54F33", 410)])

    t.add("gift", "Gift", "stage", [rect(size=(600, 600))])
    t.add("box", "Box", "gift", [rect(size=(600, 600)), {"type": "Animator", "m_timeMode": "Unscaled"},
                                  {"type": "GiftAnimatorEventListener"}])
    t.add("body", "Body", "box", [rect(size=(440, 320), pos=(0, -110)), {"type": "CanvasGroup"}])
    t.add("body_shadow", "Shadow", "body", [rect(stretch=True, pos=(0, -16)), image("#4A2FB0", 44)])
    t.add("body_fill", "Fill", "body", [rect(stretch=True), image("#7B5CFF", 44)])
    t.add("body_shade", "Shade", "body", [rect((0.5, 0), (440, 70), (0, 35)), image("#6A4BEF", 30)])
    t.add("body_ribbon", "Ribbon", "body", [rect(size=(90, 320)), image("#FFD54F", 0)])
    # The hint goes with the box when it opens; it sits between the title and the glow.
    t.add("subtitle", "Subtitle", "box", [rect(size=(960, 90), pos=(0, 540)), {"type": "CanvasGroup"}] +
          text("Open the box to see what is inside", 64, WHITE, key="gifts_subtitle"))
    t.add("lid", "Lid", "box", [rect(size=(500, 130), pos=(0, 110)), {"type": "CanvasGroup"}])
    t.add("lid_shadow", "Shadow", "lid", [rect(stretch=True, pos=(0, -12)), image("#4A2FB0", 36)])
    t.add("lid_fill", "Fill", "lid", [rect(stretch=True), image("#9575FF", 36)])
    t.add("lid_ribbon", "Ribbon", "lid", [rect(size=(100, 130)), image("#FFC107", 0)])
    t.add("bow_left", "BowLeft", "lid", [rect(size=(150, 110), pos=(-70, 110)), image("#FFC107", 55)])
    t.add("bow_right", "BowRight", "lid", [rect(size=(150, 110), pos=(70, 110)), image("#FFC107", 55)])
    t.add("bow_knot", "Knot", "lid", [rect(size=(80, 80), pos=(0, 100)), image("#FFB300", 40)])

    # The reward, hidden until the box has opened.
    # Hidden from the first frame (scale 0, no burst): the box must show before the reward animator runs.
    t.add("reward", "Reward", "stage", [rect(size=(700, 500), pos=(0, 0)),
                                         {"type": "Animator", "m_timeMode": "Unscaled"},
                                         {"type": "GiftRewardDisplay", "m_pencil": {"ref": "pencil"},
                                          "m_pencilBody": {"ref": "pencil_body"}, "m_pencilBand": {"ref": "pencil_band"},
                                          "m_pencilTip": {"ref": "pencil_lead"}, "m_coins": {"ref": "coins"}}],
          scale=[0, 0, 1])
    t.add("burst", "Burst", "reward", [rect(size=(560, 560)), image("#FFF3C4", 280), {"type": "CanvasGroup", "m_alpha": 0}])
    t.add("pencil", "Pencil", "reward", [rect(size=(640, 130))], active=False)
    t.add("pencil_wood", "Wood", "pencil", [rect((0, 0.5), (150, 100), (90, 0)), image("#F3D9A4", 50)])
    t.add("pencil_lead", "Lead", "pencil", [rect((0, 0.5), (56, 56), (28, 0)), image("#3B2F63", 28)])
    t.add("pencil_body", "Body", "pencil", [rect((0, 0.5), (420, 130), (340, 0)), image("#d32f2f", 22)])
    t.add("pencil_band", "Band", "pencil", [rect((0, 0.5), (420, 40), (340, 0)), image("#ffcdd2", 10)])
    t.add("pencil_ferrule", "Ferrule", "pencil", [rect((0, 0.5), (50, 130), (565, 0)), image("#B0BEC5", 8)])
    t.add("pencil_eraser", "Eraser", "pencil", [rect((0, 0.5), (60, 120), (615, 0)), image("#F48FB1", 26)])
    t.add("coins", "Coins", "reward", [rect(size=(500, 400), pos=(0, 40))], active=False)
    for index, (x, y) in enumerate([(-120, -40), (120, -40), (0, 60)]):
        t.add("coin_%d" % index, "Coin", "coins", [rect(size=(230, 230), pos=(x, y)), image("#E0A000", 115)])
        t.add("coin_face_%d" % index, "Face", "coin_%d" % index, [rect(size=(180, 180)), image("#FFC107", 90)])
        t.add("coin_mark_%d" % index, "Mark", "coin_face_%d" % index, [rect(size=(60, 100)), image("#FFE082", 24)])
    if game:
        t.add("coins_amount", "Amount", "stage", [rect((0.5, 0.5), (700, 130), (0, -300))] + text("50", 110, "#FFD54F"),
              active=False)

    # The buttons, bottom up: "no, thanks", the main button, and the close cross in the corner.
    bottom = "window"
    t.button("open", "WatchVideoOpenButton", bottom, "OPEN", "#FF9F1C", "#C46F00", (0, 330), key="gifts_open", badge=True)
    t.button("open_again", "WatchVideoOneMoreButton", bottom, "ONE MORE", "#FF9F1C", "#C46F00", (0, 330), key="gifts_one_more", badge=True)
    t.button("open_free", "OpenButton", bottom, "OPEN", "#34C759", "#23964A", (0, 330), label_id="open_free_text")
    if game:
        t.button("open_for_key", "OpenWithKeyButton", bottom, "OPEN WITH KEY", "#FFC107", "#C79100", (0, 330), key="gifts_open_with_key")
        t.button("continue", "ContinueButton", bottom, "CONTINUE", "#34C759", "#23964A", (0, 330), key="gifts_continue")
        t.button("convert_pencil", "WatchVideoEpicButton", bottom, "MAKE IT EPIC", "#9C27B0", "#6A1B7A", (0, 330), key="gifts_make_epic",
                 badge=True)
        t.button("convert_coins", "WatchVideoConvertButton", bottom, "CONVERT TO 1000", "#FF9F1C", "#C46F00", (0, 330),
                 size=(800, 170), badge=True,
                 label_id="epic_coins_text")
        t.button("cancel_convert_coins", "NoThanksButton", bottom, "No, thanks", "#5B4A9B", "#3B2F63", (0, 150), size=(460, 120),
                 key="gifts_no_thanks")
    # The cross in the top left corner: the coin counter takes the top right.
    t.add("close", "CloseButton", "window", [rect((0, 1), (140, 140), (100, -100)), image("#3B2F63", 70, True),
                                             {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0"}},
                                             {"type": "Animator", "m_timeMode": "Unscaled"}])
    t.add("close_face", "Face", "close", [rect(stretch=True, size=(0, -10), pos=(0, 5)), image("#FFFFFF", 70)])
    t.add("close_label", "Label", "close_face", [rect(stretch=True, pos=(0, 2))] + text("X", 72, INK))
    t.add("coins_spawner", "CoinsSpawner", "stage", [rect(size=(10, 10), pos=(0, 0))])

    panel = t.objects[0]["components"][1]
    ref = lambda oid: {"ref": oid}
    panel.update({
        "m_layerOrder": 6,
        "m_animators": [{"m_animator": ref("dim"), "m_showConfig": {}, "m_hideConfig": {}},
                        {"m_animator": ref("window"), "m_showConfig": {"m_useScale": True, "m_delay": 0.05},
                         "m_hideConfig": {"m_useScale": True}}],
        "m_hideWindowDelay": 0.75,
        "m_giftRewardAnimator": ref("reward"),
        "m_firstGift": {"animator": ref("box"), "eventListener": ref("box"), "reward3DObject": ref("reward"),
                        "box": ref("gift"), "view": ref("stage"),
                        "scaleCurve": {"keys": [{"time": 0, "value": 0.6}, {"time": 0.35, "value": 1.08},
                                                {"time": 0.6, "value": 0.98}, {"time": 1, "value": 1},
                                                {"time": 2, "value": 1}]}},
        "m_openButton": ref("open"), "m_openButtonAnimator": ref("open"),
        "m_openAgainButton": ref("open_again"), "m_openAgainButtonAnimator": ref("open_again"),
        "m_openFreeButton": ref("open_free"), "m_openFreeButtonAnimator": ref("open_free"),
        "m_openFreeButtonText": ref("open_free_text"),
        "m_closeBtnShowDelay": 1.5, "m_closeButton": ref("close"), "m_closeButtonAnimator": ref("close"),
        "m_coinsSpawner": ref("coins_spawner"), "m_showGiftDelay": 1.0,
        "m_coinsPanelAnchorPosition": [-36, -40, 0],
        "m_boxAnimatorController": BOX_ANIMATOR_KEY, "m_buttonAnimatorController": BUTTON_ANIMATOR_KEY,
        "m_rewardAnimatorController": REWARD_ANIMATOR_KEY,
    })
    if game:
        panel.update({
            "m_openForKeyButton": ref("open_for_key"), "m_openForKeyButtonAnimator": ref("open_for_key"),
            "m_continueButton": ref("continue"), "m_continueButtonAnimator": ref("continue"),
            "m_convertPencilButton": ref("convert_pencil"), "m_convertPencilButtonAnimator": ref("convert_pencil"),
            "m_convertCoinsButton": ref("convert_coins"), "m_convertCoinsButtonAnimator": ref("convert_coins"),
            "m_cancelConvertCoinsButton": ref("cancel_convert_coins"),
            "m_cancelConvertCoinsButtonAnimator": ref("cancel_convert_coins"),
            "m_coinsRewardCount": ref("coins_amount"), "m_epicCoinsRewardCount": ref("epic_coins_text"),
        })
    return {"$comment": "Written by tools/meta_modules/make_gifts_templates.py.", "objects": t.objects}


def clip(name, length, tracks, wrap="Once"):
    return {"name": name, "length": length, "wrap": wrap,
            "tracks": [dict({"interpolation": "Smooth"}, **track) for track in tracks]}


def track(prop, keys, path=None):
    entry = {"property": prop, "keys": [{"time": k, "value": v} for k, v in keys]}
    if path:
        entry["path"] = path
    return entry


def box_animator():
    return {
        "$comment": "The gift box: idle, open (the lid flies off, the box bursts) and opened. Triggers reset, forceIdle, open.",
        "parameters": [{"name": n, "type": "Trigger"} for n in ("reset", "forceIdle", "open")],
        "clips": [
            clip("idle", 1.2, [track("RectTransform.anchoredPosition", [(0, [0, 110]), (0.6, [0, 124]), (1.2, [0, 110])], "Lid"),
                               track("CanvasGroup.alpha", [(0, 1)], "Lid"), track("localScale", [(0, [1, 1, 1])], "Body"),
                               track("CanvasGroup.alpha", [(0, 1)], "Body"), track("CanvasGroup.alpha", [(0, 1)], "Subtitle")], "Loop"),
            clip("open", 0.7, [track("RectTransform.anchoredPosition", [(0, [0, 110]), (0.15, [0, 90]), (0.5, [0, 460])], "Lid"),
                               track("CanvasGroup.alpha", [(0, 1), (0.35, 1), (0.6, 0)], "Lid"),
                               track("localScale", [(0, [1, 1, 1]), (0.15, [1.12, 0.86, 1]), (0.4, [0.9, 1.1, 1]), (0.7, [0.2, 0.2, 1])], "Body"),
                               track("CanvasGroup.alpha", [(0, 1), (0.45, 1), (0.7, 0)], "Body"),
                               track("CanvasGroup.alpha", [(0, 1), (0.3, 0)], "Subtitle")]),
            clip("opened", 0.01, [track("CanvasGroup.alpha", [(0, 0)], "Lid"), track("CanvasGroup.alpha", [(0, 0)], "Body"),
                                  track("CanvasGroup.alpha", [(0, 0)], "Subtitle")]),
        ],
        "layers": [{"name": "Base", "defaultState": "idle", "states": [
            {"name": "idle", "clip": "idle", "transitions": [{"to": "open", "conditions": [{"parameter": "open", "mode": "If"}]}]},
            {"name": "open", "clip": "open", "transitions": [{"to": "opened", "hasExitTime": True, "exitTime": 1.0}]},
            {"name": "opened", "clip": "opened"}],
            "anyState": [{"to": "idle", "conditions": [{"parameter": "reset", "mode": "If"}]},
                         {"to": "idle", "conditions": [{"parameter": "forceIdle", "mode": "If"}]}]}],
    }


def button_animator():
    return {
        "$comment": "A gifts panel button: pops in on reset, then stands still or beats gently while active, and shrinks away when it stops being active (it was tapped, or the panel closes). Trigger reset, bools active and isUp.",
        "parameters": [{"name": "reset", "type": "Trigger"}, {"name": "active", "type": "Bool"}, {"name": "isUp", "type": "Bool"}],
        "clips": [clip("appear", 0.2, [track("localScale", [(0, [0, 0, 1]), (0.14, [1.08, 1.08, 1]), (0.2, [1, 1, 1])])]),
                  clip("still", 0.01, [track("localScale", [(0, [1, 1, 1])])]),
                  clip("active", 1.0, [track("localScale", [(0, [1, 1, 1]), (0.5, [1.06, 1.06, 1]), (1.0, [1, 1, 1])])], "Loop"),
                  clip("leave", 0.15, [track("localScale", [(0, [1, 1, 1]), (0.15, [0, 0, 1])])])],
        "layers": [{"name": "Base", "defaultState": "still", "states": [
            {"name": "appear", "clip": "appear", "transitions": [{"to": "still", "hasExitTime": True, "exitTime": 1.0}]},
            {"name": "still", "clip": "still", "transitions": [{"to": "active", "conditions": [{"parameter": "active", "mode": "If"}]}]},
            {"name": "active", "clip": "active", "transitions": [{"to": "leave", "conditions": [{"parameter": "active", "mode": "IfNot"}]}]},
            {"name": "leave", "clip": "leave"}],
            "anyState": [{"to": "appear", "conditions": [{"parameter": "reset", "mode": "If"}]}]}],
    }


def reward_animator():
    return {
        "$comment": "The reward out of the box: hidden, popping in with a burst of light, shown, going. Triggers reset, show, hide.",
        "parameters": [{"name": n, "type": "Trigger"} for n in ("reset", "show", "hide")],
        "clips": [clip("hidden", 0.01, [track("localScale", [(0, [0, 0, 1])]), track("CanvasGroup.alpha", [(0, 0)], "Burst")]),
                  clip("show", 0.5, [track("localScale", [(0, [0.2, 0.2, 1]), (0.25, [1.15, 1.15, 1]), (0.4, [1, 1, 1])]),
                                     track("localScale", [(0, [0.3, 0.3, 1]), (0.5, [1.5, 1.5, 1])], "Burst"),
                                     track("CanvasGroup.alpha", [(0, 0.9), (0.5, 0)], "Burst")]),
                  clip("shown", 1.6, [track("localScale", [(0, [1, 1, 1]), (0.8, [1.04, 1.04, 1]), (1.6, [1, 1, 1])]),
                                      track("CanvasGroup.alpha", [(0, 0)], "Burst")], "Loop"),
                  clip("hide", 0.25, [track("localScale", [(0, [1, 1, 1]), (0.25, [0, 0, 1])]),
                                      track("CanvasGroup.alpha", [(0, 0)], "Burst")])],
        "layers": [{"name": "Base", "defaultState": "hidden", "states": [
            {"name": "hidden", "clip": "hidden"},
            {"name": "show", "clip": "show", "transitions": [{"to": "shown", "hasExitTime": True, "exitTime": 1.0}]},
            {"name": "shown", "clip": "shown"},
            {"name": "hide", "clip": "hide", "transitions": [{"to": "hidden", "hasExitTime": True, "exitTime": 1.0}]}],
            "anyState": [{"to": "hidden", "conditions": [{"parameter": "reset", "mode": "If"}]},
                         {"to": "show", "conditions": [{"parameter": "show", "mode": "If"}]},
                         {"to": "hide", "conditions": [{"parameter": "hide", "mode": "If"}]}]}],
    }


def module(name, parts):
    return {"$comment": "Written by tools/meta_modules/make_gifts_templates.py.",
            "objects": [{"id": "root", "name": name, "components": [{"type": "PrefabModuleInstaller"}] + parts}]}


def write(folder, name, data):
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("gifts", "skrivo_gifts_panel.json", gifts_panel(True))
    write("gifts", "gifts_panel.json", gifts_panel(False))
    write("gifts", "gift_box_animator.json", box_animator())
    write("gifts", "gift_button_animator.json", button_animator())
    write("gifts", "gift_reward_animator.json", reward_animator())
    write("gifts", "gifts_module.json", module("GiftsModule", [
        {"type": "GiftsModule"}, {"type": "GiftsModuleUi", "m_startPanelRef": GIFTS_PANEL_KEY}]))
    write("rate_us", "rate_us_module.json", module("RateUsModule", [{"type": "RateUsModule"}, {"type": "RateUsModuleUi"}]))
